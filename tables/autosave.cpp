/*
 * Describes the table kept in Autosave.dbf as a single TableDef, which Def() builds on its first
 * call and which lists no index files.
 */
#include "tables/autosave.h"

namespace tables {
namespace {

QTABLES_FIELD_ROWS(AUTOSAVE)
}  // namespace

const TableDef& AUTOSAVE::Def() {
    static const TableDef def{
        .className = "AUTOSAVE",
        .fileName = "Autosave.dbf",
        .caption = "Autosave",
        .description = "",
        .helpContext = "Autosave",
        .shared = true,
        .order = 0,
        .networkPathRule = true,
        .fields = QTABLES_FIELDS_AUTOSAVE,
        .indexes = {},
        .make = &detail::NewTable<AUTOSAVE>,
    };
    return def;
}

QTABLES_TABLE_METHODS(AUTOSAVE)

}  // namespace tables
