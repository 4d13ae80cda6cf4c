/*
 * Keeps one list of table definitions and answers lookups by name from it. FindTable scans the
 * list for a table class, and MakeTable calls the maker function of the definition found.
 * MakeFieldSpec searches the same list one level deeper, through the fields of each table. The
 * only state that changes after the list is built is an atomic counter.
 */
#include "tables/registry.h"

#include "tables/tables.h"

#include <atomic>

namespace tables {

std::span<const TableDef* const> AllTables() {
    // CreateAllTableFiles walks this list too, so its order is also the order in which the files
    // are made.
    static const TableDef* const all[] = {
        &NAME::Def(),  &ID_NUM::Def(),   &ETCH::Def(), &PAINT::Def(), &XFIT::Def(),    &PLANS::Def(),
        &COOLSOURCE::Def(), &AUTOSAVE::Def(), &TIRE::Def(), &PRE_PAY::Def(), &DENT::Def(), &ZARVO::Def(),
        &GAP::Def(),   &GAP_PIN::Def(),  &GAP_SG::Def(), &RFILE::Def(),
    };
    return all;
}

const TableDef* FindTable(std::string_view className) {
    for (const TableDef* def : AllTables())
        if (rt::EqualsNoCase(def->className, className)) return def;
    return nullptr;
}

namespace {
std::atomic<uint32_t> tablesMade{0};
}

std::unique_ptr<rdd::DBSERVER> MakeTable(std::string_view className, const rt::Value& file,
                                         const rt::Value& shared, const rt::Value& readOnly,
                                         const rt::Value& driver) {
    const TableDef* def = FindTable(className);
    if (!def) return nullptr;
    // Counted before the constructor runs, so a table that fails to open still counts, while an
    // unknown name does not.
    ++tablesMade;
    return def->make(OpenArgs{file, shared, readOnly, driver});
}

uint32_t TablesMade() { return tablesMade; }

std::unique_ptr<rdd::FIELDSPEC> MakeFieldSpec(std::string_view className) {
    for (const TableDef* def : AllTables())
        for (const FieldDef& field : def->fields)
            if (rt::EqualsNoCase(field.specClass, className)) return field.make();
    return nullptr;
}

}  // namespace tables
