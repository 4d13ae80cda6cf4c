// Numbers of another tool's wider fields: a count of copies outside 1 to 99
// and whole numbers or amounts past what the report holds are refused with
// a line on standard error and no file; the largest that it holds print
// exactly.
#include "runtime_fixture.h"

#include "rdd/dbserver.h"

#include <filesystem>

namespace qztruntest {
namespace {

// A case puts one count into the control table and runs report 1. The count is kept as text so
// that the refusal message can be compared with exactly what the field holds.
struct Copies {
    const char* what;
    int decimals;
    const char* count;  // as the field holds it; "" for a field never written
    int pages;          // 0: refused
};

class CopiesOfAnotherTool : public RuntimeTest, public ::testing::WithParamInterface<Copies> {};

TEST_P(CopiesOfAnotherTool, AreCountedOneToNinetyNine) {
    const Copies& c = GetParam();
    // RI_COPIES is 12 characters wide, so even the ten digits of 4294967297 fit. Its decimals come
    // from the case, because 2.5 needs a field with one decimal.
    ASSERT_TRUE(rdd::DBSERVER::Create(data_ + "/QZT_CTRL.dbf", {{"RI_NUMBER", 'N', 2, 0}, {"RI_TITLE", 'C', 40, 0},
                                                                {"RI_TABLE", 'C', 12, 0},
                                                                {"RI_COPIES", 'N', 12, c.decimals}}));
    {
        // The inner block closes the table before WriteRaw puts text into the same file.
        rdd::DBSERVER control(data_ + "/QZT_CTRL.dbf", false);
        ASSERT_TRUE(control.Append());
        control.FieldPut("RI_NUMBER", rt::Value(1L));
        control.Commit();
    }
    // An empty count leaves the field as Append made it, and the report then prints one copy.
    if (*c.count) WriteRaw("QZT_CTRL.dbf", 1, "RI_COPIES", c.count);
    AddRows("ETCH.DBF", {{.name = "SMITH", .amount = 5}});
    const Started s = RunReport(1);
    // The single SMITH row fills one page, so the pages of the PDF equal the copies: 99 copies
    // give 99 pages.
    if (c.pages) {
        ASSERT_EQ(s.status, 0) << s.err;
        ASSERT_EQ(ReportFiles().size(), 1u);
        EXPECT_EQ(PdfPages(ReportFiles()[0]), c.pages);
    } else {
        EXPECT_EQ(s.status, 1);
        // The message repeats the count unrounded and uncut: 2.5 stays 2.5, and 4294967297 does
        // not turn into 1.
        EXPECT_EQ(s.err, "QZTRUN: report 1: the control table QZT_CTRL.dbf asks for " + std::string(c.count) +
                             " copies (a report prints 1 to 99)\n");
        EXPECT_TRUE(ReportFiles().empty());
    }
}

// 99 and 100 stand on either side of the upper limit, and 0 is just below the lower one.
INSTANTIATE_TEST_SUITE_P(
    Counts, CopiesOfAnotherTool,
    ::testing::Values(Copies{"NeverWritten", 0, "", 1}, Copies{"NinetyNine", 0, "99", 99},
                      Copies{"Hundred", 0, "100", 0}, Copies{"Zero", 0, "0", 0}, Copies{"Negative", 0, "-3", 0},
                      Copies{"Fraction", 1, "2.5", 0},
                      // Its low 32 bits are 1.
                      Copies{"PastThirtyTwoBits", 0, "4294967297", 0}),
    [](const auto& info) { return std::string(info.param.what); });

struct Number {
    const char* what;
    const char* field;
    // With one value only row 1 is overwritten, and row 2 keeps what AddRows gave it.
    std::vector<const char*> values;  // the field in rows 1, 2 as written
    const char* message;              // "" when it prints
};

class NumbersOfAnotherTool : public RuntimeTest, public ::testing::WithParamInterface<Number> {};

TEST_P(NumbersOfAnotherTool, AreRefusedPastWhatTheReportHolds) {
    const Number& n = GetParam();
    // The tire table as another tool may write it, its numbers wider.
    std::filesystem::remove(data_ + "/TIRE.DBF");
    // The numeric fields are 19 characters wide, just enough for nineteen nines, which exceed the
    // largest signed 64-bit number (about 9.22e18).
    ASSERT_TRUE(rdd::DBSERVER::Create(data_ + "/TIRE.DBF", {{"DLR_ID", 'N', 19, 0}, {"APP_DTE", 'D', 8, 0},
                                                            {"NAME", 'C', 20, 0}, {"POL_NO", 'N', 19, 0},
                                                            {"TERM", 'N', 3, 0}, {"AMT_DUE", 'N', 19, 2}}));
    AddRows("TIRE.DBF", {{.name = "SMITH", .amount = 1}, {.name = "JONES", .amount = 1}});
    // Record numbers start at 1 and the vector at 0, hence row + 1.
    for (size_t row = 0; row < n.values.size(); ++row) WriteRaw("TIRE.DBF", long(row + 1), n.field, n.values[row]);
    const Started s = RunReport(11);
    if (!*n.message) {
        ASSERT_EQ(s.status, 0) << s.err;
        const std::string text = PdfText(ReportFiles().at(0));
        // The two largest amounts have opposite signs, so their sum is 0.00 and stays in range.
        for (const char* v : {"9,999,999,999,999.99", "-9,999,999,999,999.99", "0.00"})
            EXPECT_NE(text.find(v), std::string::npos) << v << " in\n" << text;
        return;
    }
    EXPECT_EQ(s.status, 1);
    EXPECT_EQ(s.err, std::string("QZTRUN: report 11: ") + n.message + "\n");
    EXPECT_TRUE(ReportFiles().empty());
}

// An amount may reach 9999999999999.99 either way. 50000000000000000 is 5e18 cents, which fits 64
// bits, yet it is refused in row 1, before a second one could bring the sum to 1e19. Two amounts
// at the limit pass singly, but their total, 19999999999999.98, is refused in row 2. The dealer
// number -999999999999999999 would fit 64 bits too, so whole numbers have a narrower range than
// that.
INSTANTIATE_TEST_SUITE_P(
    Fields, NumbersOfAnotherTool,
    ::testing::Values(
        Number{"AmountPastSixtyFourBits", "AMT_DUE", {"1.00", "9999999999999999999"},
               "amount out of range in row 2 of TIRE.DBF (AMT_DUE)"},
        Number{"NegativeAmount", "AMT_DUE", {"-999999999999999999"},
               "amount out of range in row 1 of TIRE.DBF (AMT_DUE)"},
        // Each fits 64-bit cents; their sum would not.
        Number{"AmountsWhoseSumOverflows", "AMT_DUE", {"50000000000000000", "50000000000000000"},
               "amount out of range in row 1 of TIRE.DBF (AMT_DUE)"},
        Number{"TotalPastTheRange", "AMT_DUE", {"9999999999999.99", "9999999999999.99"},
               "total out of range in row 2 of TIRE.DBF (AMT_DUE)"},
        Number{"LargestAmounts", "AMT_DUE", {"9999999999999.99", "-9999999999999.99"}, ""},
        Number{"WholeNumber", "POL_NO", {"1", "9999999999999999999"},
               "number out of range in row 2 of TIRE.DBF (POL_NO)"},
        Number{"Dealer", "DLR_ID", {"-999999999999999999"}, "number out of range in row 1 of TIRE.DBF (DLR_ID)"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace qztruntest
