/*
 * Describes the GAP table and generates its class, which opens "Gap.dbf" shared by default.
 */
#include "tables/gap.h"

namespace tables {
namespace {

// The row of APP_DTE names the column "DATE", so Construct finds it by that name and then passes
// the symbol to FieldInfo.
QTABLES_FIELD_ROWS(GAP)
}  // namespace

const TableDef& GAP::Def() {
    static const TableDef def{
        .className = "GAP",
        .fileName = "Gap.dbf",
        .caption = "Gap",
        .description = "",
        .helpContext = "Gapx",
        .shared = true,
        .order = 0,
        .networkPathRule = true,
        .fields = QTABLES_FIELDS_GAP,
        .indexes = {},
        .make = &detail::NewTable<GAP>,
    };
    return def;
}

QTABLES_TABLE_METHODS(GAP)

}  // namespace tables
