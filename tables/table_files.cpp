/*
 * Builds table and index files from the same definitions that the table classes open them with.
 * CreateAllTableFiles drives the other functions: one pass creates the tables and fills the
 * counter as soon as its file exists, and a second pass builds the indexes. Each step returns
 * false on failure and hands its reason up through an optional string.
 */
#include "tables/table_files.h"

#include "tables/id_num.h"
#include "tables/registry.h"

#include "rdd/dbserver.h"
#include "rdd/filespec.h"

#include <vector>

namespace tables {
namespace {

bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

std::string StatusText(const rdd::DBSERVER& table) {
    // Status() is null when no error was recorded, hence the fallback text.
    return table.Status() ? table.Status()->Description() : std::string("failed");
}

}  // namespace

bool CreateTableFile(const TableDef& def, std::string* error) {
    std::vector<rdd::DbField> fields;
    // The column takes dbfName, not the symbol: APP_DTE of GAP is created as "DATE", the name
    // Construct later looks up.
    for (const FieldDef& f : def.fields) fields.push_back({f.dbfName, f.type, f.length, f.decimals});
    return rdd::DBSERVER::Create(def.fileName, fields, error);
}

bool CreateIndexFile(const TableDef& def, const IndexDef& index, std::string* error) {
    // The plain server is opened instead of calling def.make, so Construct does not run and
    // attaches no index files first.
    rdd::DBSERVER table(def.fileName, false);
    if (!table.Status() && table.CreateIndex(rdd::FILESPEC(index.file), index.keyExpression)) return true;
    return Fail(error, StatusText(table));
}

bool WriteFirstCounterRow(std::string* error) {
    ID_NUM counter(rt::Value(), false);
    // The chain stops at the first step that fails. Append must come before IDNO(0), since an
    // empty table has no row to write to.
    if (!counter.Status() && counter.Append() && counter.IDNO(0) && counter.Commit()) return true;
    return Fail(error, StatusText(counter));
}

// Files made before a failure stay in place.
bool CreateAllTableFiles(std::string* error) {
    std::string why;
    for (const TableDef* def : AllTables()) {
        if (!CreateTableFile(*def, &why)) return Fail(error, std::string("cannot create ") + def->fileName + ": " + why);
        // Comparing addresses is enough because Def() returns the same static object on each call.
        if (def == &ID_NUM::Def() && !WriteFirstCounterRow(&why))
            return Fail(error, std::string("cannot write the first row of ") + def->fileName + ": " + why);
    }
    for (const TableDef* def : AllTables())
        for (const IndexDef& index : def->indexes)
            if (!CreateIndexFile(*def, index, &why))
                return Fail(error, std::string("cannot create ") + index.file + ": " + why);
    return true;
}

}  // namespace tables
