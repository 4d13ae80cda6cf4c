// make-tables <data folder>: gives a new installation its tables. Creates,
// in the data folder, each table file of the program that is not there yet,
// empty and with exactly its class's fields; the dealer-number counter gets
// its one row (0); and each index file of the dealer and etch tables that is
// not there yet is built from its table. Existing files are never touched; a
// file this run could not finish is removed again, so that the next run
// makes it anew instead of leaving a broken one behind.
#include "tables/table_files.h"
#include "tables/tables.h"

#include "rdd/filespec.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

bool Fail(const std::string& what) {
    std::fprintf(stderr, "make-tables: %s\n", what.c_str());
    return false;
}

bool Exists(const char* file) { return rdd::FILESPEC(file).Find(); }

// Removes a file that this run created but could not finish.
void RemoveUnfinished(const char* file) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
}

// The table file of `def`, empty; the counter table with its single row.
bool CreateTable(const tables::TableDef& def) {
    std::string error;
    if (!tables::CreateTableFile(def, &error)) {
        RemoveUnfinished(def.fileName);
        return Fail(std::string("cannot create ") + def.fileName + ": " + error);
    }
    // A counter without its row would give no dealer number.
    if (&def == &tables::ID_NUM::Def() && !tables::WriteFirstCounterRow(&error)) {
        RemoveUnfinished(def.fileName);
        return Fail(std::string("cannot write the first row of ") + def.fileName + ": " + error);
    }
    std::printf("make-tables: created %s\n", def.fileName);
    return true;
}

// The index file `index` of `def`'s table, built from the table's rows.
bool CreateIndex(const tables::TableDef& def, const tables::IndexDef& index) {
    std::string error;
    if (!tables::CreateIndexFile(def, index, &error)) {
        RemoveUnfinished(index.file);
        return Fail(std::string("cannot create ") + index.file + ": " + error);
    }
    std::printf("make-tables: created %s\n", index.file);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-tables <data folder>\n");
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(argv[1], ec);
    std::filesystem::current_path(argv[1], ec);
    if (ec) {
        Fail(std::string("cannot use the folder ") + argv[1] + ": " + ec.message());
        return 1;
    }

    bool ok = true;
    for (const tables::TableDef* def : tables::AllTables())
        if (!Exists(def->fileName)) ok = CreateTable(*def) && ok;
    for (const tables::TableDef* def : tables::AllTables())
        for (const tables::IndexDef& index : def->indexes)
            if (!Exists(index.file) && Exists(def->fileName)) ok = CreateIndex(*def, index) && ok;
    return ok ? 0 : 1;
}
