#pragma once
// The data folders of the benchmarks that run the program's windows: one
// folder per key (a size, a pair of sizes), holding every table of the
// program, made once when first entered and removed at exit. Entering a
// folder makes it the program's data folder.
#include "tables/etch_folder.h"
#include "tables/table_files.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include <stdlib.h>

namespace benchfolders {

template <class Key>
class ProgramFolders {
public:
    // `fill` fills the tables of a new folder for its key, run inside it.
    ProgramFolders(std::string prefix, std::function<void(const Key&)> fill)
        : prefix_(std::move(prefix)), fill_(std::move(fill)) {}
    ~ProgramFolders() {
        std::error_code ec;
        std::filesystem::current_path("/", ec);
        for (const auto& [key, path] : folders_) std::filesystem::remove_all(path, ec);
    }
    ProgramFolders(const ProgramFolders&) = delete;
    ProgramFolders& operator=(const ProgramFolders&) = delete;

    void Enter(const Key& key) {
        auto it = folders_.find(key);
        if (it == folders_.end()) {
            std::string folder = (std::filesystem::temp_directory_path() / (prefix_ + "-XXXXXX")).string();
            if (!mkdtemp(folder.data())) std::abort();
            it = folders_.emplace(key, folder).first;
            Use(folder);
            std::string error;
            if (!tables::CreateAllTableFiles(&error)) std::abort();
            fill_(key);
        }
        Use(it->second);
    }

private:
    static void Use(const std::string& folder) {
        std::filesystem::current_path(folder);
        tables::SetEtchNameIndexFolder(folder + "/");
    }
    std::string prefix_;
    std::function<void(const Key&)> fill_;
    std::map<Key, std::string> folders_;
};

}  // namespace benchfolders
