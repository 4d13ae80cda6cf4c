#pragma once
// The PDF file of a printed report: in the "reports" folder under the data
// folder, named by report number, title, date and time; written under a
// temporary name (see part_files.h) and put in place only when whole.
#include <ctime>
#include <string>

namespace qztrun {

// "07 AUL Contracts 2026-12-12 203005.pdf": characters that a file name
// cannot hold become "-".
std::string ReportFileName(int number, const std::string& title, std::time_t when);

// Puts the finished `temp` in place as `folder`/`name` (or "name (2).pdf"
// and so on when that exists: nothing is overwritten) and returns the path;
// "" with `error` set, and `temp` removed, when the file is not a whole PDF
// or cannot be put in place.
std::string PutInPlace(const std::string& temp, const std::string& folder, const std::string& name,
                       std::string* error);

}  // namespace qztrun
