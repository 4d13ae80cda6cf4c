#include "sample_folder.h"

#include "rdd/dbserver.h"
#include "rdd/filespec.h"
#include "tables/etch_folder.h"
#include "tables/registry.h"
#include "tables/table_def.h"

#include <cstdlib>
#include <vector>

namespace screenshots {

SampleFolder::SampleFolder() {
    namespace fs = std::filesystem;
    previous_ = fs::current_path();
    std::string templ = (fs::temp_directory_path() / "screenshots-XXXXXX").string();
    if (!mkdtemp(templ.data())) return;
    path_ = templ;
    fs::current_path(path_);
    tables::SetEtchNameIndexFolder(path_.string() + "/");
}

SampleFolder::~SampleFolder() {
    tables::SetEtchNameIndexFolder("");
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

void SampleFolder::MakeTable(std::string_view className) {
    for (const tables::TableDef* def : tables::AllTables()) {
        if (className != def->className) continue;
        std::vector<rdd::DbField> fields;
        for (const tables::FieldDef& f : def->fields) fields.push_back({f.dbfName, f.type, f.length, f.decimals});
        rdd::DBSERVER::Create(def->fileName, fields);
        rdd::DBSERVER t(def->fileName, false);
        for (const tables::IndexDef& index : def->indexes) t.CreateIndex(rdd::FILESPEC(index.file), index.keyExpression);
    }
}

}  // namespace screenshots
