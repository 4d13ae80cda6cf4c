#pragma once
// The control table: row n holds report n's title, the table it reads and
// how many copies to print. Made with one copy per report when missing.
#include <string>

namespace qztrun {

constexpr int kMostCopies = 99;  // as many as the copies dialog takes

struct ControlRow {
    std::string title;  // blank: the report's own title
    std::string table;  // the table file, its extension left out; blank: the report's own
    int copies = 1;
};

// Makes the control table `file` (in the current folder) when there is
// none: 25 rows, each with its report's number, title, table and one copy.
// False, with `error` set, when it cannot be made or `file` names a missing
// table outside the current folder, which is never made.
bool EnsureControlTable(const std::string& file, std::string* error);

// Reads report `number`'s row, the title's control bytes as blanks. False,
// with `error` set, when the table cannot be opened, lacks a field, has no
// such row or asks for a count of copies outside 1 to 99.
bool ReadControlRow(const std::string& file, int number, ControlRow* row, std::string* error);

}  // namespace qztrun
