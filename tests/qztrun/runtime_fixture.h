#pragma once
// A data folder with every table of the program, empty, and a "qzt.ini"
// naming it; the runtime started there as the report commands start it,
// with what it wrote to its outputs; its PDF files read back as text.
#include "runtime/date.h"
#include "runtime/value.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/types.h>
#include <vector>

namespace qztruntest {

struct Started {
    int status = -1;
    std::string out, err;
};

// One row of a contract table, written field by field through the table
// server; fields the table lacks are left out.
struct SampleRow {
    long dealer = 12;
    std::string name;  // every text field's text; empty: each field's own (see AddRows)
    double amount = 0; // the first amount field's; the n-th amount field holds n times it
    rt::Date date = rt::Date::FromYmd(2026, 3, 6);
    bool deleted = false;
};

// A word (or cell) of a PDF page as placed, in points from the page's top left.
struct Word {
    std::string text;
    double left, top, right, bottom;
};
using Line = std::vector<Word>;

class RuntimeTest : public ::testing::Test {
protected:
    RuntimeTest();
    ~RuntimeTest() override;

    // QZTRUN.exe with these arguments, started in another folder than the
    // data folder (it finds the data folder through "qzt.ini"). Its print
    // service is `printService_`, or when that is empty one private print
    // service that the test program's runs share, its queue the default.
    Started Run(const std::vector<std::string>& args);
    Started RunReport(int number) { return Run({"QZT_CTRL.dbf", std::to_string(number), "/B"}); }
    // The same started without waiting for it: its process, its outputs
    // thrown away, the signals it may be stopped by at their defaults.
    pid_t Start(const std::vector<std::string>& args);

    void AddDealer(long id, const std::string& name);
    // Rows in `table`, so that a value shows which field it came from:
    // a text field holds the row's name, or without one the field's name
    // cut to leave room for the row's number (1 for the first row given)
    // and that number: "LNAME1", "PREF2"; the n-th amount field of the
    // table holds n times the row's amount; a whole-number field ten times
    // its place among the table's fields plus the row's number, cut to the
    // field's length (TIRE.DBF's POL_NO, its fourth field: 41, 42); every
    // date field the date.
    void AddRows(const std::string& table, const std::vector<SampleRow>& rows);
    // Sets a field of the control table's row for one report.
    void SetControl(int number, const char* field, const rt::Value& value);
    // Writes `text` right-aligned into `field` of row `recno` of `table`,
    // byte for byte, as another tool might (numbers the table server would
    // not write).
    void WriteRaw(const std::string& table, long recno, const std::string& field, const std::string& text);

    std::vector<std::string> ReportFiles() const;  // in "reports", every file
    static std::string PdfText(const std::string& pdf, int page = 0);  // page 0: all
    static int PdfPages(const std::string& pdf);
    static std::vector<Word> PdfWords(const std::string& pdf, int page = 1);  // as placed
    // The page's lines top to bottom, each its cells left to right: words
    // on one line nearer than two spaces joined with a blank between;
    // words that overlap are cells of their own.
    static std::vector<Line> PdfLines(const std::string& pdf, int page = 1);
    static std::string Joined(const Line& line);  // the cells' texts, a blank between

    std::string data_, elsewhere_, config_;
    std::string printService_;  // the socket for CUPS_SERVER
};

}  // namespace qztruntest
