/*
 * Defines the PRE_PAY table and generates its constructor and field-spec classes.
 */
#include "tables/pre_pay.h"

namespace tables {
namespace {

// POL_NO is eight characters of text here but numeric in PAINT, so code that handles both tables
// must not assume one type.
QTABLES_FIELD_ROWS(PRE_PAY)
}  // namespace

const TableDef& PRE_PAY::Def() {
    static const TableDef def{
        .className = "PRE_PAY",
        .fileName = "Pre_Pay.dbf",
        .caption = "Pre_Pay",
        .description = "",
        .helpContext = "Pre_Pay",
        .shared = true,
        .order = 0,
        .networkPathRule = true,
        .fields = QTABLES_FIELDS_PRE_PAY,
        .indexes = {},
        .make = &detail::NewTable<PRE_PAY>,
    };
    return def;
}

QTABLES_TABLE_METHODS(PRE_PAY)

}  // namespace tables
