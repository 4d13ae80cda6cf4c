/*
 * Keeps one folder name for the whole process.
 */
#include "tables/etch_folder.h"

namespace tables {
namespace {

std::string& Folder() {
    static std::string folder;
    return folder;
}

}  // namespace

std::string EtchNameIndexFolder() { return Folder(); }

void SetEtchNameIndexFolder(std::string folder) {
    // "/data" becomes "/data/"; an empty name stays empty, since a slash would make it the root.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    Folder() = std::move(folder);
}

}  // namespace tables
