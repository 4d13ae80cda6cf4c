// Each kind of table printed as the program asks for it: the title, the
// dealer, the headings with every row not deleted under them, each field's
// value under its own heading, exact totals under their amounts and the
// page numbers, text outside ASCII included; long batches on several
// pages; copies; the control table made on first use.
#include "runtime_fixture.h"

#include "rdd/dbserver.h"

#include <filesystem>
#include <map>
#include <sstream>

namespace qztruntest {
namespace {

// A hex escape takes in every hex digit that follows it; both end in time because the next letter,
// `O`, is not one. The tables get the single byte D1, and the text read back from the PDF is
// searched for the two bytes C3 91, so a match shows that the character was converted on the way.
const std::string kMunoz = "MU\xD1OZ";     // Windows-1252, as the tables hold it
const std::string kMunozUtf8 = "MU\xC3\x91OZ";

// A column as it prints: its heading, the first row's cell (the fixture's
// value of the column's own field) and, for an amount, both rows' total.
struct Expected {
    const char* heading;
    const char* first;
    // Null marks a column that is not an amount. The test then expects no cell for it on the total
    // line.
    const char* total = nullptr;
};

struct Kind {
    int number;
    const char* table;
    const char* title;
    // In printed order, left to right: the position in this list is the index that `Under` has to
    // return for the column's cells.
    std::vector<Expected> columns;
};

// The only heading whose box `cell` reaches into, side to side; -1 when
// none or several.
int Under(const Word& cell, const Line& headings) {
    int found = -1;
    // Strict comparisons, so a cell that only touches a heading's edge is not under it. With
    // headings at 50-80 and 100-140, a cell at 90-130 gives 1, one at 70-110 reaches into both and
    // gives -1, and one at 80-100 touches both and also gives -1.
    for (size_t h = 0; h < headings.size(); ++h)
        if (cell.left < headings[h].right && headings[h].left < cell.right) {
            if (found >= 0) return -1;
            found = int(h);
        }
    return found;
}

// The first line whose cells are `texts`, exactly; nullptr when none is.
const Line* LineOf(const std::vector<Line>& lines, const std::vector<std::string>& texts) {
    // The cells come already joined by `PdfLines`, so "Customer Name" is compared as one text.
    // Their number has to agree too: a blank or an additional cell on the printed line means no
    // match.
    for (const auto& line : lines) {
        std::vector<std::string> cells;
        for (const auto& w : line) cells.push_back(w.text);
        if (cells == texts) return &line;
    }
    return nullptr;
}

// Each instance gets a new fixture, with its own folders and empty tables, so one report's rows
// and files are not there for the next.
class ReportKinds : public RuntimeTest, public ::testing::WithParamInterface<Kind> {};

TEST_P(ReportKinds, PrintsTheBatchWithItsTotals) {
    const Kind k = GetParam();
    AddDealer(12, "BAYSIDE AUTO");
    // The unnamed row prints each text field's own name, which shows where a value came from; the
    // second carries the non-ASCII name; the third must not print or count. The first amount
    // column's total is 199.00 + 1234.56 = 1,433.56, and would be 1,483.56 with the deleted row.
    // The n-th amount field holds n times as much: 398.00 + 2469.12 = 2,867.12 for the second.
    AddRows(k.table, {{.name = "", .amount = 199.00},
                      {.name = kMunoz, .amount = 1234.56},
                      {.name = "GONE", .amount = 50.00, .deleted = true}});
    const Started s = RunReport(k.number);
    ASSERT_EQ(s.status, 0) << s.err;
    EXPECT_EQ(s.err, "");
    const auto files = ReportFiles();
    ASSERT_EQ(files.size(), 1u);
    // The program's whole standard output is the path of the file it made and a line end, spelled
    // exactly as the folder listing gives it.
    EXPECT_EQ(s.out, files[0] + "\n");
    char prefix[64];
    // Report 1 gives "01 AFI Etch "; the file name must begin with this, and what follows is left
    // open. `rfind` with position 0 looks only at the start of the name.
    std::snprintf(prefix, sizeof prefix, "%02d %s ", k.number, k.title);
    EXPECT_EQ(std::filesystem::path(files[0]).filename().string().rfind(prefix, 0), 0u) << files[0];
    EXPECT_EQ(PdfPages(files[0]), 1);
    const std::string text = PdfText(files[0]);
    for (const std::string& expected :
         {std::string(k.title), std::string("Dealer 12"), std::string("BAYSIDE AUTO"), kMunozUtf8,
          std::string("Printed "), std::string("Page 1 of 1")})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
    EXPECT_EQ(text.find("GONE"), std::string::npos) << text;

    // The headings in order; under each its own field's value, and under
    // each amount the total of both rows to the cent.
    std::vector<std::string> headings, first, totals{"Total, 2 contracts"};
    // `headings` and `first` get an entry for every column, `totals` only for the amounts, after
    // the label it already holds.
    for (const Expected& c : k.columns) {
        headings.push_back(c.heading);
        first.push_back(c.first);
        if (c.total) totals.push_back(c.total);
    }
    const auto lines = PdfLines(files[0]);
    const Line* head = LineOf(lines, headings);
    // Fatal, because the position checks below dereference the line. The page's text goes into the
    // message to show what was printed instead.
    ASSERT_NE(head, nullptr) << text;
    const Line* row = LineOf(lines, first);
    ASSERT_NE(row, nullptr) << text;
    // `LineOf` matched all of `first`, so the row has one cell for each column, and cell `c` must
    // lie under heading `c` and no other.
    for (size_t c = 0; c < row->size(); ++c) EXPECT_EQ(Under((*row)[c], *head), int(c)) << (*row)[c].text;
    const Line* total = LineOf(lines, totals);
    ASSERT_NE(total, nullptr) << text;
    // `c` walks all columns while `t` walks the total line's cells, starting at 1 to pass the
    // label and moving on only at an amount. For report 2, whose amounts are columns 2 to 5, total
    // cells 1 to 4 are checked against headings 2 to 5.
    for (size_t c = 0, t = 1; c < k.columns.size(); ++c)
        if (k.columns[c].total) {
            EXPECT_EQ(Under((*total)[t++], *head), int(c)) << k.columns[c].total;
        }
}

// The `first` values follow from the rules of `AddRows` for row 1: "41" is a whole-number field in
// fourth place, and "1" is what is left of such a number in a field one digit wide. The numbers
// become the instance names, "Report15" for example, so each may be listed only once.
INSTANTIATE_TEST_SUITE_P(
    OnePerTable, ReportKinds,
    ::testing::Values(
        Kind{1, "ETCH.DBF", "AFI Etch",
             {{"Date", "03/06/2026"}, {"Customer Name", "LNAME1"}, {"Batch", "FNAME1"}, {"VIN", "VIN1"},
              {"Etch Code", "ETCH_CDE1"}, {"Term", "1"}, {"Amount Due", "199.00", "1,433.56"}}},
        Kind{2, "Zarvo.dbf", "American Heritage Life",
             {{"Name", "NAME1"}, {"Policy", "POL_NO1"}, {"CL Premium", "199.00", "1,433.56"},
              {"A&H Premium", "398.00", "2,867.12"}, {"CL Refund", "597.00", "4,300.68"},
              {"A&H Refund", "796.00", "5,734.24"}}},
        Kind{4, "Gap.dbf", "Auto Gap",
             {{"Date", "03/06/2026"}, {"Name", "NAME1"}, {"Prefix", "PREFIX1"}, {"Waiver", "WAV_NO1"}, {"Term", "61"},
              {"Amount Due", "199.00", "1,433.56"}}},
        Kind{7, "Dent.dbf", "AUL Contracts",
             {{"Date", "03/06/2026"}, {"Name", "NAME1"}, {"Contract", "POL_NO1"}, {"Amount Due", "199.00", "1,433.56"}}},
        Kind{11, "TIRE.DBF", "Tire and Wheel",
             {{"Date", "03/06/2026"}, {"Name", "NAME1"}, {"Contract", "41"}, {"Term", "51"},
              {"Amount Due", "199.00", "1,433.56"}}},
        Kind{15, "Autosave.dbf", "Pro Certified",
             {{"Date", "03/06/2026"}, {"Name", "NAME1"}, {"Prefix", "PREF1"}, {"Contract", "41"}, {"Service", "61"},
              {"Amount Due", "199.00", "1,433.56"}}},
        Kind{16, "PAINT.DBF", "Xzilon",
             {{"Date", "03/06/2026"}, {"Name", "NAME1"}, {"Policy", "41"}, {"VIN", "VIN1"}, {"Term", "81"},
              {"Cost", "199.00", "1,433.56"}, {"Print Cost", "398.00", "2,867.12"}, {"Surcharge", "597.00", "4,300.68"}}},
        Kind{17, "Gap_Pin.dbf", "Deversified GAP",
             {{"Date", "03/06/2026"}, {"Name", "NAME1"}, {"Make", "MAKE1"}, {"Model", "MODEL1"}, {"Year", "61"},
              {"VIN", "VIN1"}, {"S/P", "1"}, {"Amount Due", "199.00", "1,433.56"}}},
        Kind{19, "COOLSOURCE.DBF", "CoolSource",
             {{"Date", "03/06/2026"}, {"Name", "NAME1"}, {"FWD", "199.00", "1,433.56"}, {"Turbo", "398.00", "2,867.12"},
              {"Lux", "597.00", "4,300.68"}, {"Amount Due", "796.00", "5,734.24"}}},
        Kind{22, "GAP_SG.DBF", "Safe Guard",
             {{"Date", "03/06/2026"}, {"Name", "NAME1"}, {"Product", "PRODUCT1"}, {"Term", "41"},
              {"Amount Due", "199.00", "1,433.56"}}},
        Kind{24, "Pre_Pay.dbf", "Multi-Shield",
             {{"Date", "03/06/2026"}, {"Name", "NAME1"}, {"Prefix", "PREFI1"}, {"Contract", "POL_NO1"},
              {"Amount Due", "199.00", "1,433.56"}}},
        Kind{25, "XFIT.DBF", "Xzilon FIT",
             {{"Date", "03/06/2026"}, {"Name", "NAME1"}, {"Policy", "41"}, {"VIN", "VIN1"}, {"Plan", "DESC11"},
              {"Term", "91"}, {"Cost", "199.00", "1,433.56"}}}),
    [](const auto& info) { return "Report" + std::to_string(info.param.number); });

TEST_F(RuntimeTest, TheDealersReportListsEveryDealerWithItsMaintenanceAccount) {
    AddDealer(12, "BAYSIDE AUTO");
    AddDealer(13, kMunoz + " MOTORS");
    const Started s = RunReport(6);
    ASSERT_EQ(s.status, 0) << s.err;
    // `at(0)` throws when no file was made, which fails the test instead of reading past an empty
    // list.
    const std::string text = PdfText(ReportFiles().at(0));
    // "M-12" and "M-13" are the USMAINT values that `AddDealer` derives from the ids.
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
        // Summed in whole cents beside the floating-point amounts, so the expected total carries
        // no rounding: 200 × 10000 + 37 × (0 + 1 + … + 199) = 2000000 + 37 × 19900 = 2736300.
        cents += 10000 + 37 * i;
    }
    AddRows("ETCH.DBF", rows);
    // Ties the computed sum to the literal "27,363.00" looked for below; a change to the rows
    // stops here first.
    ASSERT_EQ(cents, 2736300);
    const Started s = RunReport(1);
    ASSERT_EQ(s.status, 0) << s.err;
    const std::string pdf = ReportFiles().at(0);
    const int pages = PdfPages(pdf);
    EXPECT_GE(pages, 3);
    std::string all;
    // Title, headings and page number must be on every page, not just the first, and the number of
    // pages has to be known before the first one is finished.
    for (int p = 1; p <= pages; ++p) {
        const std::string text = PdfText(pdf, p);
        EXPECT_NE(text.find("Page " + std::to_string(p) + " of " + std::to_string(pages)), std::string::npos) << p;
        EXPECT_NE(text.find("AFI Etch"), std::string::npos) << p;
        EXPECT_NE(text.find("Customer Name"), std::string::npos) << p;
        all += text;
    }
    // Every row on exactly one line (its name fills each text field).
    std::map<std::string, int> lines;
    // Counts the printed lines for each name. A line counts once however many of its cells hold
    // the name, since only the first hit is taken; a row broken over two lines or repeated on the
    // next page would count 2. The seven characters are "CUST" and three digits; the heading
    // "Customer Name" differs in case and is not hit.
    std::istringstream in(all);
    for (std::string line; std::getline(in, line);)
        if (size_t at = line.find("CUST"); at != std::string::npos) ++lines[line.substr(at, 7)];
    ASSERT_EQ(lines.size(), rows.size());
    for (const auto& [name, n] : lines) EXPECT_EQ(n, 1) << name;
    EXPECT_NE(all.find("27,363.00"), std::string::npos);
    EXPECT_NE(all.find("Total, 200 contracts"), std::string::npos);
    // The total belongs on the last page, which the search through all the pages' text does not
    // show.
    EXPECT_EQ(PdfText(pdf, pages).find("27,363.00") != std::string::npos, true);
}

TEST_F(RuntimeTest, TheControlTableIsMadeOnFirstUseAndItsCopiesArePrinted) {
    AddRows("TIRE.DBF", {{.name = "SMITH", .amount = 10}});
    ASSERT_EQ(RunReport(11).status, 0);
    {
        // The enclosing block closes the table before `SetControl` and the second run open the
        // same file.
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
        // Record n describes report n. `SetControl` relies on this when it goes to a record by the
        // report's number.
        for (long n = 1; n <= 25; ++n) {
            ASSERT_TRUE(control.GoTo(n));
            EXPECT_EQ(control.FieldGet("RI_NUMBER").AsInt(), n);
            EXPECT_EQ(control.FieldGet("RI_COPIES").AsInt(), 1);
        }
        control.GoTo(11);
        // A text field comes back padded with blanks to its length, 40 for the title, so it is
        // trimmed before comparing.
        EXPECT_EQ(rt::RTrim(control.FieldGet("RI_TITLE").AsText()), "Tire and Wheel");
        EXPECT_EQ(rt::RTrim(control.FieldGet("RI_TABLE").AsText()), "TIRE");
    }
    SetControl(11, "RI_COPIES", rt::Value(3L));
    ASSERT_EQ(RunReport(11).status, 0);
    const auto files = ReportFiles();
    ASSERT_EQ(files.size(), 2u);  // the second run's file beside the first, whatever the second
    int copies = 0;
    // The sorted names do not tell which file is from which run, so the larger page count is
    // taken. A single row fills one page per copy: the first run gives 1 page and the second, with
    // RI_COPIES at 3, gives 3.
    for (const auto& f : files) copies = std::max(copies, PdfPages(f));
    EXPECT_EQ(copies, 3);
}

}  // namespace
}  // namespace qztruntest
