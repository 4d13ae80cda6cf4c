/*
 * Defines the ZARVO table and generates its constructor and field-spec classes.
 */
#include "tables/zarvo.h"

namespace tables {
namespace {

// The premium length of 8 includes the decimal point and two decimals, so the largest value that
// fits is 99999.99.
QTABLES_FIELD_ROWS(ZARVO)
}  // namespace

const TableDef& ZARVO::Def() {
    static const TableDef def{
        .className = "ZARVO",
        .fileName = "Zarvo.dbf",
        .caption = "Zarvo",
        .description = "",
        .helpContext = "Zarvo",
        .shared = true,
        .order = 0,
        .networkPathRule = false,
        .fields = QTABLES_FIELDS_ZARVO,
        .indexes = {},
        .make = &detail::NewTable<ZARVO>,
    };
    return def;
}

QTABLES_TABLE_METHODS(ZARVO)

}  // namespace tables
