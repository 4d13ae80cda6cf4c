/*
 * Empties the contract tables in two passes, so that a table in use stops the work before a row is
 * lost. The first pass opens each existing table exclusively and keeps it in one list; the second
 * zaps and closes what is held.
 */
#include "frame/dealers/contract_tables.h"

#include "frame/contracttables.h"
#include "frame/forms/table_open.h"

#include "rdd/dbserver.h"
#include "rdd/filespec.h"
#include "tables/etch.h"

#include <memory>

namespace dealers {
namespace {

bool TableFileExists(const char* name) { return !rdd::FILESPEC(name).Resolve(".dbf").empty(); }

}  // namespace

Emptying EmptyContractTables() {
    std::vector<std::unique_ptr<rdd::DBSERVER>> held;
    Emptying result;
    std::vector<std::string>& inUse = result.inUse;
    for (const char* name : frame::kClearedTables) {
        if (!TableFileExists(name)) continue;
        auto table = std::make_unique<rdd::DBSERVER>(name, false);
        // The loop goes on after a refusal, so the caller can name each table in use, not just the
        // first.
        if (table->Status()) inUse.push_back(name);
        else held.push_back(std::move(table));
    }
    // The etch table goes through its class, so that its indexes are emptied too.
    if (TableFileExists("ETCH")) {
        auto etch = std::make_unique<tables::ETCH>(rt::Value(), rt::Value(false));
        if (etch->Status()) {
            inUse.push_back("ETCH");
        } else {
            etch->SetOrder("EtchCode");
            held.push_back(std::move(etch));
        }
    }
    if (!inUse.empty()) return result;  // the objects close as they go
    for (auto& table : held) {
        if (!table->Zap()) result.failed.push_back(forms::StatusText(*table));
        table->Close();
    }
    return result;
}

}  // namespace dealers
