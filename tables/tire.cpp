/*
 * Defines the TIRE table, which has no index files.
 */
#include "tables/tire.h"

namespace tables {
namespace {

QTABLES_FIELD_ROWS(TIRE)
}  // namespace

const TableDef& TIRE::Def() {
    // With an empty index list and order 0, Construct attaches nothing, skips SetOrder and just
    // goes to the first row after a good open.
    static const TableDef def{
        .className = "TIRE",
        .fileName = "TIRE.DBF",
        .caption = "TIRE",
        .description = "",
        .helpContext = "TIRE",
        .shared = true,
        .order = 0,
        .networkPathRule = false,
        .fields = QTABLES_FIELDS_TIRE,
        .indexes = {},
        .make = &detail::NewTable<TIRE>,
    };
    return def;
}

QTABLES_TABLE_METHODS(TIRE)

}  // namespace tables
