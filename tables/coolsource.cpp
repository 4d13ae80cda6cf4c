/*
 * Binds COOLSOURCE.DBF to its field list and hands out one shared definition of the table.
 */
#include "tables/coolsource.h"

namespace tables {
namespace {

QTABLES_FIELD_ROWS(COOLSOURCE)
}  // namespace

const TableDef& COOLSOURCE::Def() {
    // Built once, on the first call. networkPathRule is false here, unlike in AUTOSAVE, DENT and
    // ETCH.
    static const TableDef def{
        .className = "COOLSOURCE",
        .fileName = "COOLSOURCE.DBF",
        .caption = "COOLSOURCE",
        .description = "",
        .helpContext = "COOLSOURCE",
        .shared = true,
        .order = 0,
        .networkPathRule = false,
        .fields = QTABLES_FIELDS_COOLSOURCE,
        .indexes = {},
        .make = &detail::NewTable<COOLSOURCE>,
    };
    return def;
}

QTABLES_TABLE_METHODS(COOLSOURCE)

}  // namespace tables
