// Each kind of table printed as the program asks for it: the title, the
// dealer, every row not deleted with its amounts, exact totals and the
// page numbers, text outside ASCII included; long batches on several
// pages; copies; the control table made on first use.
#include "runtime_fixture.h"

#include "rdd/dbserver.h"

#include <filesystem>
#include <map>
#include <sstream>

namespace qztruntest {
namespace {

const std::string kMunoz = "MU\xD1OZ";     // Windows-1252, as the tables hold it
const std::string kMunozUtf8 = "MU\xC3\x91OZ";

struct Kind {
    int number;
    const char* table;
    const char* title;
    int amountColumns;
};

class ReportKinds : public RuntimeTest, public ::testing::WithParamInterface<Kind> {};

TEST_P(ReportKinds, PrintsTheBatchWithItsTotals) {
    const Kind k = GetParam();
    AddDealer(12, "BAYSIDE AUTO");
    AddRows(k.table, {{.name = "SMITH", .amount = 199.00},
                      {.name = kMunoz, .amount = 1234.56},
                      {.name = "GONE", .amount = 50.00, .deleted = true}});
    const Started s = RunReport(k.number);
    ASSERT_EQ(s.status, 0) << s.err;
    EXPECT_EQ(s.err, "");
    const auto files = ReportFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(s.out, files[0] + "\n");
    char prefix[64];
    std::snprintf(prefix, sizeof prefix, "%02d %s ", k.number, k.title);
    EXPECT_EQ(std::filesystem::path(files[0]).filename().string().rfind(prefix, 0), 0u) << files[0];
    EXPECT_EQ(PdfPages(files[0]), 1);
    const std::string text = PdfText(files[0]);
    for (const std::string& expected :
         {std::string(k.title), std::string("Dealer 12"), std::string("BAYSIDE AUTO"), std::string("SMITH"), kMunozUtf8,
          std::string("Printed "), std::string("Total, 2 contracts"), std::string("Page 1 of 1")})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
    EXPECT_EQ(text.find("GONE"), std::string::npos) << text;
    // Every amount column lists both amounts and totals them to the cent.
    auto count = [&](const std::string& what) {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("199.00"), k.amountColumns);
    EXPECT_EQ(count("1,234.56"), k.amountColumns);
    EXPECT_EQ(count("1,433.56"), k.amountColumns);
}

INSTANTIATE_TEST_SUITE_P(
    OnePerTable, ReportKinds,
    ::testing::Values(Kind{1, "ETCH.DBF", "AFI Etch", 1}, Kind{2, "Zarvo.dbf", "American Heritage Life", 4},
                      Kind{4, "Gap.dbf", "Auto Gap", 1}, Kind{7, "Dent.dbf", "AUL Contracts", 1},
                      Kind{11, "TIRE.DBF", "Tire and Wheel", 1}, Kind{15, "Autosave.dbf", "Pro Certified", 1},
                      Kind{16, "PAINT.DBF", "Xzilon", 3}, Kind{17, "Gap_Pin.dbf", "Deversified GAP", 1},
                      Kind{19, "COOLSOURCE.DBF", "CoolSource", 4}, Kind{22, "GAP_SG.DBF", "Safe Guard", 1},
                      Kind{24, "Pre_Pay.dbf", "Multi-Shield", 1}, Kind{25, "XFIT.DBF", "Xzilon FIT", 1}),
    [](const auto& info) { return "Report" + std::to_string(info.param.number); });

TEST_F(RuntimeTest, TheDealersReportListsEveryDealerWithItsMaintenanceAccount) {
    AddDealer(12, "BAYSIDE AUTO");
    AddDealer(13, kMunoz + " MOTORS");
    const Started s = RunReport(6);
    ASSERT_EQ(s.status, 0) << s.err;
    const std::string text = PdfText(ReportFiles().at(0));
    for (const std::string& expected : {std::string("US Maintenance"), std::string("BAYSIDE AUTO"), std::string("M-12"),
                                        kMunozUtf8 + " MOTORS", std::string("M-13"), std::string("Total, 2 dealers")})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
}

TEST_F(RuntimeTest, ALongBatchRunsToSeveralNumberedPagesWithTheTotalInExactCents) {
    AddDealer(12, "BAYSIDE AUTO");
    std::vector<SampleRow> rows;
    long long cents = 0;
    for (int i = 0; i < 200; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "CUST%03d", i + 1);
        rows.push_back({.name = name, .amount = 100 + i * 0.37});
        cents += 10000 + 37 * i;
    }
    AddRows("ETCH.DBF", rows);
    ASSERT_EQ(cents, 2736300);
    const Started s = RunReport(1);
    ASSERT_EQ(s.status, 0) << s.err;
    const std::string pdf = ReportFiles().at(0);
    const int pages = PdfPages(pdf);
    EXPECT_GE(pages, 3);
    std::string all;
    for (int p = 1; p <= pages; ++p) {
        const std::string text = PdfText(pdf, p);
        EXPECT_NE(text.find("Page " + std::to_string(p) + " of " + std::to_string(pages)), std::string::npos) << p;
        EXPECT_NE(text.find("AFI Etch"), std::string::npos) << p;
        EXPECT_NE(text.find("Last Name"), std::string::npos) << p;
        all += text;
    }
    // Every row on exactly one line (its name fills each text field).
    std::map<std::string, int> lines;
    std::istringstream in(all);
    for (std::string line; std::getline(in, line);)
        if (size_t at = line.find("CUST"); at != std::string::npos) ++lines[line.substr(at, 7)];
    ASSERT_EQ(lines.size(), rows.size());
    for (const auto& [name, n] : lines) EXPECT_EQ(n, 1) << name;
    EXPECT_NE(all.find("27,363.00"), std::string::npos);
    EXPECT_NE(all.find("Total, 200 contracts"), std::string::npos);
    EXPECT_EQ(PdfText(pdf, pages).find("27,363.00") != std::string::npos, true);
}

TEST_F(RuntimeTest, TheControlTableIsMadeOnFirstUseAndItsCopiesArePrinted) {
    AddRows("TIRE.DBF", {{.name = "SMITH", .amount = 10}});
    ASSERT_EQ(RunReport(11).status, 0);
    {
        rdd::DBSERVER control(data_ + "/QZT_CTRL.dbf", true, true);
        ASSERT_EQ(control.Status(), nullptr);
        EXPECT_EQ(control.RecCount(), 25);
        const std::vector<rdd::DbField> expected = {
            {"RI_NUMBER", 'N', 2, 0}, {"RI_TITLE", 'C', 40, 0}, {"RI_TABLE", 'C', 12, 0}, {"RI_COPIES", 'N', 2, 0}};
        ASSERT_EQ(control.Fields().size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(control.Fields()[i].name, expected[i].name);
            EXPECT_EQ(control.Fields()[i].type, expected[i].type);
            EXPECT_EQ(control.Fields()[i].length, expected[i].length);
        }
        for (long n = 1; n <= 25; ++n) {
            ASSERT_TRUE(control.GoTo(n));
            EXPECT_EQ(control.FieldGet("RI_NUMBER").AsInt(), n);
            EXPECT_EQ(control.FieldGet("RI_COPIES").AsInt(), 1);
        }
        control.GoTo(11);
        EXPECT_EQ(rt::RTrim(control.FieldGet("RI_TITLE").AsText()), "Tire and Wheel");
        EXPECT_EQ(rt::RTrim(control.FieldGet("RI_TABLE").AsText()), "TIRE");
    }
    SetControl(11, "RI_COPIES", rt::Value(3L));
    ASSERT_EQ(RunReport(11).status, 0);
    const auto files = ReportFiles();
    ASSERT_EQ(files.size(), 2u);  // the second run's file beside the first, whatever the second
    int copies = 0;
    for (const auto& f : files) copies = std::max(copies, PdfPages(f));
    EXPECT_EQ(copies, 3);
}

}  // namespace
}  // namespace qztruntest
