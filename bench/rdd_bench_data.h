#pragma once
// What the table-server benchmarks share: a scratch folder, the etch table's
// layout and the values of its rows, and ready-made tables of 100,000 rows.
#include "rdd/dbserver.h"

#include <string>

namespace rdd::bench {

constexpr int kRows = 100000;

// A folder of this run, removed at exit.
const std::string& Folder();
std::string PathOf(const std::string& file);  // Folder() + "/" + file

const std::vector<DbField>& EtchFields();

// The values of row i (1-based), one per field of EtchFields().
struct RowValues {
    int dealer;
    std::string account, fname, lname, vin, code;
    rt::Date date;
    double amount;
    int term;
};
RowValues Values(int i);
// Writes row i's values into the current row: the ten fields that the add
// window writes, and with `all` the commission flag too.
void PutRow(DBSERVER& t, int i, bool all = false);
std::string CodeOf(int i);

// An empty etch table at `path` (replaced).
void MakeEmpty(const std::string& path);
// "SCAN.DBF" with kRows rows and "SCANCODE.NTX" on ETCH_CDE, made once.
const std::string& ScanTable();
const std::string& ScanIndex();

}  // namespace rdd::bench
