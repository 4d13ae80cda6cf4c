/*
 * Moves the whole process into a fresh temporary folder for the life of the object and creates
 * empty tables there on request. The destructor goes back to the previous directory first and only
 * then deletes the folder.
 */
#include "sample_folder.h"

#include "tables/etch_folder.h"
#include "tables/registry.h"
#include "tables/table_files.h"

#include <cstdlib>

namespace screenshots {

SampleFolder::SampleFolder() {
    namespace fs = std::filesystem;
    previous_ = fs::current_path();
    std::string templ = (fs::temp_directory_path() / "screenshots-XXXXXX").string();
    // On failure Path() stays empty and the current directory is unchanged.
    if (!mkdtemp(templ.data())) return;
    path_ = templ;
    fs::current_path(path_);
    tables::SetEtchNameIndexFolder(path_.string() + "/");
}

SampleFolder::~SampleFolder() {
    tables::SetEtchNameIndexFolder("");
    // The error code overloads keep a failed clean-up from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

void SampleFolder::MakeTable(std::string_view className) {
    for (const tables::TableDef* def : tables::AllTables()) {
        if (className != def->className) continue;
        tables::CreateTableFile(*def);
        for (const tables::IndexDef& index : def->indexes) tables::CreateIndexFile(*def, index);
    }
}

}  // namespace screenshots
