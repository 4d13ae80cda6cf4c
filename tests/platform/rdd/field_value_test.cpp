// Field values written and read back: what each type stores, what is refused.
#include "rdd_fixture.h"

#include <cstring>

namespace rdd::testing {
namespace {

// Writes one value into a field of a one-row table, then checks three things: whether it was
// accepted, which bytes the file holds, and what a newly opened table reads back. A refused value
// must leave the field as it was and set a status. A second test goes the other way, patching
// bytes into the file that the engine would not write itself and reading them through the table.
struct PutCase {
    const char* name;
    DbField field;
    rt::Value value;
    bool accepted;
    std::string stored;    // the field's bytes after the write
    rt::Value readBack;    // what FieldGet gives then
};

// GoogleTest finds this overload by its argument's namespace, so it must stay beside the struct;
// without it a failure would print the case as raw bytes.
void PrintTo(const PutCase& c, std::ostream* os) { *os << c.name; }

class FieldValues : public TableDir, public ::testing::WithParamInterface<PutCase> {};

TEST_P(FieldValues, StoreAsTheFileKeepsThem) {
    const PutCase& c = GetParam();
    // A field in front puts the tested one at position 2 and away from the start of the row, so a
    // wrong offset shows.
    DbField keep{"KEEP", 'C', 3, 0};
    Make("T.DBF", {keep, c.field}, 1);
    {
        DBSERVER t("T", false);
        ASSERT_EQ(t.Status(), nullptr);
        rt::Value before = t.FieldGet(2);
        EXPECT_EQ(t.FieldPut(c.field.name, c.value), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(t.FieldGet(2), before);  // unchanged
            ASSERT_NE(t.Status(), nullptr);
            EXPECT_EQ(t.Status()->Description(), "The value does not fit field " + c.field.name + " of T.DBF");
        }
        // The change must be in the file before its bytes are read directly below.
        ASSERT_TRUE(t.Commit());
    }
    std::string bytes = ReadBytes("T.DBF");
    // A DBF header is 32 bytes, 32 more for each field and one end byte: 97 here. The row then
    // starts with its deletion mark and the three bytes of KEEP, so the tested field begins at
    // 101.
    size_t header = 32 + 2 * 32 + 1;
    EXPECT_EQ(bytes.substr(header + 1 + 3, c.field.length), c.stored);
    DBSERVER t("T");
    EXPECT_EQ(t.FieldGet(c.field.name), c.readBack);
    // Blank only while no value has taken the field's bytes: a stored 0 is not.
    EXPECT_EQ(t.FieldBlank(c.field.name), c.stored.find_first_not_of(' ') == std::string::npos);
    if (c.readBack.IsNumber()) {
        // The decimals come from the field, not from the value written: a whole 12 put into AMT
        // reads back with two.
        EXPECT_EQ(t.FieldGet(c.field.name).Decimals(), c.field.decimals);
    }
}

// The length counts the sign, the point and the decimals. AMT therefore ends at 99999.99, eight
// characters, and 100000 would need nine; IDNO takes -12 but not -100.
const DbField C5{"NAME", 'C', 5, 0}, N3{"IDNO", 'N', 3, 0}, N82{"AMT", 'N', 8, 2},
    D8{"DTE", 'D', 8, 0}, L1{"FLAG", 'L', 1, 0};
const rt::Date kDay = rt::Date::FromYmd(2001, 9, 30);

// 2.675 has no exact binary form and is held slightly below that value, so rounding the bare
// double would give 2.67; the expected 2.68 needs decimal rounding.
INSTANTIATE_TEST_SUITE_P(Types, FieldValues, ::testing::Values(
    PutCase{"TextPaddedFullWidth", C5, rt::Value("AB"), true, "AB   ", rt::Value("AB   ")},
    PutCase{"TextCutToWidth", C5, rt::Value("ABCDEFG"), true, "ABCDE", rt::Value("ABCDE")},
    PutCase{"TextKeeps1252Bytes", C5, rt::Value("Jos\xE9"), true, "Jos\xE9 ", rt::Value("Jos\xE9 ")},
    PutCase{"NumberIntoText", C5, rt::Value(5), false, "     ", rt::Value("     ")},
    PutCase{"WholeNumber", N3, rt::Value(999), true, "999", rt::Value(999)},
    PutCase{"NegativeNumber", N3, rt::Value(-12), true, "-12", rt::Value(-12)},
    PutCase{"NumberTooWide", N3, rt::Value(1000), false, "   ", rt::Value(0)},
    PutCase{"NegativeTooWide", N3, rt::Value(-100), false, "   ", rt::Value(0)},
    PutCase{"TextIntoNumber", N3, rt::Value("12"), false, "   ", rt::Value(0)},
    PutCase{"DecimalsRounded", N82, rt::Value::Decimal(2.675, 3), true, "    2.68", rt::Value::Decimal(2.68, 2)},
    PutCase{"ZeroAmount", N82, rt::Value(0), true, "    0.00", rt::Value::Decimal(0, 2)},
    PutCase{"WholeIntoDecimals", N82, rt::Value(12), true, "   12.00", rt::Value::Decimal(12, 2)},
    PutCase{"LargestAmount", N82, rt::Value::Decimal(99999.99, 2), true, "99999.99", rt::Value::Decimal(99999.99, 2)},
    PutCase{"AmountTooWide", N82, rt::Value(100000), false, "        ", rt::Value::Decimal(0, 2)},
    PutCase{"Date", D8, rt::Value(kDay), true, "20010930", rt::Value(kDay)},
    PutCase{"EmptyDate", D8, rt::Value(rt::Date()), true, "        ", rt::Value(rt::Date())},
    PutCase{"TextIntoDate", D8, rt::Value("20010930"), false, "        ", rt::Value(rt::Date())},
    PutCase{"True", L1, rt::Value(true), true, "T", rt::Value(true)},
    PutCase{"False", L1, rt::Value(false), true, "F", rt::Value(false)},
    PutCase{"NilIntoLogic", L1, rt::Value(), false, " ", rt::Value(false)}),
    [](const auto& info) { return std::string(info.param.name); });

class ForeignValues : public TableDir {};

TEST_F(ForeignValues, OddBytesFromOtherWritersReadAsBlankOrTheirValue) {
    Make("T.DBF", {{"N", 'N', 6, 2}, {"D", 'D', 8, 0}, {"L", 'L', 1, 0}}, 4);
    std::string bytes = ReadBytes("T.DBF");
    size_t header = 32 + 3 * 32 + 1, len = 1 + 6 + 8 + 1;
    auto row = [&](int i, const std::string& n, const std::string& d, char l) {
        // The three texts must total exactly 15 bytes (6 + 8 + 1), or every later row would shift.
        // Row 2 starts at 129 + 16 = 145, and the 1 added steps over its deletion mark.
        bytes.replace(header + (i - 1) * len + 1, 15, n + d + l);
    };
    row(1, "  1.50", "20240229", 't');
    row(2, "******", "2024XX01", '?');
    row(3, "1.5   ", "00000000", 'Y');
    row(4, "      ", "20230229", 'F');  // no such day
    WriteBytes("T.DBF", bytes);
    DBSERVER t("T");
    struct Want { double n; rt::Date d; bool l; };
    // One entry for each row in record order, as no index is set. 1.5 is exact in binary, so
    // comparing doubles with equality holds.
    for (const Want& w : {Want{1.5, rt::Date::FromYmd(2024, 2, 29), true}, Want{0, {}, false},
                          Want{1.5, {}, true}, Want{0, {}, false}}) {
        EXPECT_EQ(t.FieldGet("N").AsNumber(), w.n) << t.RecNo();
        EXPECT_EQ(t.FieldGet("D").AsDate(), w.d) << t.RecNo();
        EXPECT_EQ(t.FieldGet("L").AsLogic(), w.l) << t.RecNo();
        t.Skip(1);
    }
}

}  // namespace
}  // namespace rdd::testing
