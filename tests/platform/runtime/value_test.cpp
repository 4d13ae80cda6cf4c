#include "runtime/value.h"

#include <gtest/gtest.h>

using rt::Value;

TEST(Value, KindsAndTypedReads) {
    EXPECT_TRUE(Value().IsNil());
    EXPECT_EQ(Value("ab").AsText(), "ab");
    EXPECT_EQ(Value(5).AsNumber(), 5);
    EXPECT_EQ(Value::Decimal(12.5, 2).ToString(), "12.50");
    EXPECT_EQ(Value::Decimal(-0.001, 2).ToString(), "0.00");
    EXPECT_EQ(Value(true).ToString(), "T");
    // A read of another kind gives the empty value of the type.
    EXPECT_EQ(Value(3).AsText(), "");
    EXPECT_FALSE(Value("T").AsLogic());
    EXPECT_TRUE(Value(1).AsDate().IsEmpty());
    EXPECT_EQ(Value::Decimal(2.5, 1).AsInt(), 3);
    EXPECT_EQ(Value::Decimal(-2.5, 1).AsInt(), -3);
}

TEST(Value, TextHelpers) {
    EXPECT_EQ(rt::Trim("  a b  "), "a b");
    EXPECT_EQ(rt::RTrim("ab   "), "ab");
    EXPECT_EQ(rt::Upper("gap_pin\xe9"), "GAP_PIN\xc9");
    EXPECT_TRUE(rt::EqualsNoCase("Gap_Pin.dbf", "GAP_PIN.DBF"));
}
