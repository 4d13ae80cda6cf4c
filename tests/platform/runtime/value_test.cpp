#include "runtime/value.h"

#include <gtest/gtest.h>

#include <utility>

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

// Numbers without decimals, whole or not, small or past what an integer
// write covers, written as a fixed-point write with no decimals gives them.
TEST(Value, NumbersWithoutDecimals) {
    const std::pair<double, const char*> cases[] = {
        {12, "12"},     {-5, "-5"},     {0, "0"},          {-0.0, "0"},
        {0.4, "0"},     {-0.4, "0"},    {2.5, "2"},        {99999, "99999"},
        {-123456789012345, "-123456789012345"}, {1e15, "1000000000000000"}, {1e20, "100000000000000000000"},
    };
    for (const auto& [number, text] : cases) EXPECT_EQ(Value::Decimal(number, 0).ToString(), text) << number;
}

TEST(Value, TextHelpers) {
    EXPECT_EQ(rt::Trim("  a b  "), "a b");
    EXPECT_EQ(rt::Trim("\t a\r\n"), "a");
    EXPECT_EQ(rt::Trim("   "), "");
    EXPECT_EQ(rt::Trim(""), "");
    EXPECT_EQ(rt::RTrim("ab   "), "ab");
    EXPECT_EQ(rt::Upper("gap_pin\xe9"), "GAP_PIN\xc9");
    EXPECT_TRUE(rt::EqualsNoCase("Gap_Pin.dbf", "GAP_PIN.DBF"));
}
