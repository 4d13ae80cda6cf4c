#include "tables/etch_folder.h"

#ifndef QUENNET_DATA_DIR
#error "QUENNET_DATA_DIR must name the installation's data folder"
#endif

namespace tables {
namespace {

std::string WithSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

std::string& Folder() {
    static std::string folder = WithSlash(QUENNET_DATA_DIR);
    return folder;
}

}  // namespace

std::string EtchNameIndexFolder() { return Folder(); }

void SetEtchNameIndexFolder(std::string folder) {
    Folder() = WithSlash(folder.empty() ? std::string(QUENNET_DATA_DIR) : std::move(folder));
}

}  // namespace tables
