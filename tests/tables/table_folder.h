#pragma once
// A fresh temporary folder made the current directory for one test (tables
// open in the current directory), with the etch table's fixed index folder
// pointed at an empty folder inside it. Everything is put back afterwards.
#include "runtime/settings.h"

#include <string>

namespace tables::testing {

class TableFolder {
public:
    TableFolder();
    ~TableFolder();
    TableFolder(const TableFolder&) = delete;
    TableFolder& operator=(const TableFolder&) = delete;

    const std::string& Path() const { return path_; }   // ends with "/"
    std::string Fixed() const { return path_ + "fixed/"; }

private:
    std::string path_;
    std::string previousDir_;
    rt::SettingsGuard settings_;
};

// Runs the make-tables tool on `folder`; its exit status (-1 when it did not run).
int RunMakeTables(const std::string& folder, std::string* output = nullptr);

// Removes a file of the current directory; true when it was there.
bool RemoveFile(const std::string& name);
bool FileExists(const std::string& path);

}  // namespace tables::testing
