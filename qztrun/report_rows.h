#pragma once
// The rows of one report read from its table: the cells as they print,
// exact totals in cents, and the dealers the batch belongs to.
#include "qztrun/report_defs.h"

#include <string>
#include <vector>

namespace qztrun {

struct ReportRows {
    size_t columns = 0;
    std::vector<std::string> cells;      // row by row, Windows-1252 text
    std::vector<long long> totalCents;   // per column; amounts only
    // The batch's dealers in the order first met, each "12  BAYSIDE AUTO"
    // (the number alone when the dealer table does not name it); none in a
    // report of all dealers.
    std::vector<std::string> dealers;
    size_t RowCount() const { return columns ? cells.size() / columns : 0; }
    const std::string& Cell(size_t row, size_t column) const { return cells[row * columns + column]; }
};

// Reads the rows not marked deleted of `table` (in the current folder),
// shared and read-only. False, with `error` set, when the table cannot be
// read, lacks a column's field or has no rows.
bool ReadReportRows(const ReportDef& def, const std::string& table, ReportRows* rows, std::string* error);

// 1234567 as "1,234,567".
std::string Grouped(unsigned long long n);
// 1234567 cents as "12,345.67".
std::string FormatCents(long long cents);

}  // namespace qztrun
