/*
 * Supplies the definition of the table in Dent.dbf, which lists no index files.
 */
#include "tables/dent.h"

namespace tables {
namespace {

QTABLES_FIELD_ROWS(DENT)
}  // namespace

const TableDef& DENT::Def() {
    static const TableDef def{
        .className = "DENT",
        .fileName = "Dent.dbf",
        .caption = "Dent",
        .description = "",
        .helpContext = "Dent",
        .shared = true,
        .order = 0,
        .networkPathRule = true,
        .fields = QTABLES_FIELDS_DENT,
        .indexes = {},
        .make = &detail::NewTable<DENT>,
    };
    // Every call returns the same object, so its address can serve as the table's identity.
    return def;
}

QTABLES_TABLE_METHODS(DENT)

}  // namespace tables
