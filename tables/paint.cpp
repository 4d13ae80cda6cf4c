/*
 * Defines the PAINT table and the field-spec classes for its columns.
 */
#include "tables/paint.h"

namespace tables {
namespace {

QTABLES_FIELD_ROWS(PAINT)
}  // namespace

const TableDef& PAINT::Def() {
    static const TableDef def{
        .className = "PAINT",
        .fileName = "PAINT.DBF",
        .caption = "PAINT",
        .description = "",
        .helpContext = "PAINT",
        .shared = true,
        .order = 0,
        .networkPathRule = true,
        .fields = QTABLES_FIELDS_PAINT,
        .indexes = {},
        .make = &detail::NewTable<PAINT>,
    };
    return def;
}

// Each field-spec constructor looks up its row by class name: PAINT_COST takes length 8 and 2
// decimals from the COST row.
QTABLES_TABLE_METHODS(PAINT)

}  // namespace tables
