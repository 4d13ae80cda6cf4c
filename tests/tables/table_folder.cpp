/*
 * Gives a test its own working directory and runs the make-tables program through a shell, handing
 * back its messages and exit status. The current directory belongs to the whole process, so use
 * one folder object at a time and construct it before opening tables by bare name.
 */
#include "table_folder.h"

#include "tables/etch_folder.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <sys/wait.h>

#ifndef MAKE_TABLES
#error "MAKE_TABLES must name the make-tables tool"
#endif

namespace fs = std::filesystem;

namespace tables::testing {

TableFolder::TableFolder() {
    std::string templ = (fs::temp_directory_path() / "tables-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so templ holds the real folder name only
    // after this call.
    if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
    path_ = templ + "/";
    fs::create_directory(Fixed());
    previousDir_ = fs::current_path().string();
    fs::current_path(path_);
    SetEtchNameIndexFolder(Fixed());
}

TableFolder::~TableFolder() {
    SetEtchNameIndexFolder("");
    std::error_code ec;
    // The process leaves the folder before it is deleted; the error_code forms keep the destructor
    // from throwing.
    fs::current_path(previousDir_, ec);
    fs::remove_all(path_, ec);
}

int RunMakeTables(const std::string& folder, std::string* output) {
    const std::string command = std::string("'") + MAKE_TABLES + "' '" + folder + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 256> buffer{};
    std::string text;
    while (fgets(buffer.data(), buffer.size(), pipe)) text += buffer.data();
    const int status = pclose(pipe);
    if (output) *output = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool RemoveFile(const std::string& name) {
    std::error_code ec;
    return fs::remove(name, ec);
}

bool FileExists(const std::string& path) { return fs::exists(path); }

}  // namespace tables::testing
