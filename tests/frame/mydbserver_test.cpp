// Calculated fields of a table object: found by name in any case, a name
// with blanks, the first of two registrations, field numbers reading the
// stored field, and a block that reads the stored fields.
#include "programfolder.h"

#include "frame/mydbserver.h"

namespace {

class MyDbServerTest : public frametest::ProgramFolder {
protected:
    void SetUp() override {
        ASSERT_TRUE(rdd::DBSERVER::Create("PRICES.DBF", {{"ITEM", 'C', 10, 0}, {"AMT", 'N', 8, 2}}));
        rdd::DBSERVER t("PRICES", false);
        t.Append();
        t.FieldPut("ITEM", rt::Value("WAX"));
        t.FieldPut("AMT", rt::Value::Decimal(12.5, 2));
        t.Commit();
    }
};

TEST_F(MyDbServerTest, CalculatedAndStoredFields) {
    frame::MYDBSERVER table("PRICES", true);
    ASSERT_EQ(table.Status(), nullptr);
    table.ADDCALCULATEDFIELD("  Double Amt ", [](const frame::MYDBSERVER& t) {
        return rt::Value::Decimal(t.FIELDGET("AMT").AsNumber() * 2, 2);
    });
    table.ADDCALCULATEDFIELD("item", [](const frame::MYDBSERVER&) { return rt::Value("CALCULATED"); });
    table.ADDCALCULATEDFIELD("ITEM", [](const frame::MYDBSERVER&) { return rt::Value("SECOND"); });
    ASSERT_EQ(table.ACALCFIELDS().size(), 3u);
    EXPECT_EQ(table.ACALCFIELDS().front().first, "DOUBLE AMT");

    struct Case {
        const char* name;
        rt::Value expected;
    };
    const Case cases[] = {
        {"DOUBLE AMT", rt::Value::Decimal(25, 2)},
        {"double amt", rt::Value::Decimal(25, 2)},
        {"Double Amt ", rt::Value()},  // the asked name is not trimmed: no such field
        {"Item", rt::Value("CALCULATED")},  // the first registration answers
        {"AMT", rt::Value::Decimal(12.5, 2)},
        {"NONE", rt::Value()},
    };
    for (const Case& c : cases) EXPECT_EQ(table.FIELDGET(c.name), c.expected) << c.name;
    // By number, always the stored field; through the table server's own
    // reading by name, the calculated one.
    EXPECT_EQ(table.FIELDGET(1), rt::Value("WAX       "));
    EXPECT_EQ(table.FieldGet(1), rt::Value("WAX       "));
    const rdd::DBSERVER& server = table;
    EXPECT_EQ(server.FieldGet("item"), rt::Value("CALCULATED"));
}

TEST_F(MyDbServerTest, WithoutCalculatedFieldsEveryNameReadsTheTable) {
    frame::MYDBSERVER table("PRICES", true);
    EXPECT_EQ(table.FIELDGET("item"), rt::Value("WAX       "));
    EXPECT_TRUE(table.ACALCFIELDS().empty());
}

}  // namespace
