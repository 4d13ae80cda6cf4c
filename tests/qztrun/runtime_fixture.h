#pragma once
// A data folder with every table of the program, empty, and a "qzt.ini"
// naming it; the runtime started there as the report commands start it,
// with what it wrote to its outputs; its PDF files read back as text.
#include "runtime/date.h"
#include "runtime/value.h"

#include <gtest/gtest.h>

#include <string>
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
    std::string name = "SMITH";
    double amount = 0;
    rt::Date date = rt::Date::FromYmd(2026, 3, 6);
    bool deleted = false;
};

class RuntimeTest : public ::testing::Test {
protected:
    RuntimeTest();
    ~RuntimeTest() override;

    // QZTRUN.exe with these arguments, started in another folder than the
    // data folder (it finds the data folder through "qzt.ini").
    Started Run(const std::vector<std::string>& args);
    Started RunReport(int number) { return Run({"QZT_CTRL.dbf", std::to_string(number), "/B"}); }

    void AddDealer(long id, const std::string& name);
    // Rows in `table`: every text field gets the name, every number and
    // amount field the amount, every date field the date.
    void AddRows(const std::string& table, const std::vector<SampleRow>& rows);
    // Sets a field of the control table's row for one report.
    void SetControl(int number, const char* field, const rt::Value& value);

    std::vector<std::string> ReportFiles() const;  // in "reports", every file
    static std::string PdfText(const std::string& pdf, int page = 0);  // page 0: all
    static int PdfPages(const std::string& pdf);

    std::string data_, elsewhere_, config_;
};

}  // namespace qztruntest
