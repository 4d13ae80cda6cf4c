/*
 * Defines the PLANS table, whose open mode is settled only when an object is constructed.
 */
#include "tables/plans.h"

namespace tables {
namespace {

QTABLES_FIELD_ROWS(PLANS)
}  // namespace

const TableDef& PLANS::Def() {
    // With nullopt and no logical argument, Construct reads the setting anew for each object and
    // opens shared when exclusive is false.
    static const TableDef def{
        .className = "PLANS",
        .fileName = "PLANS.DBF",
        .caption = "PLANS",
        .description = "",
        .helpContext = "PLANS",
        .shared = std::nullopt,
        .order = 0,
        .networkPathRule = true,
        .fields = QTABLES_FIELDS_PLANS,
        .indexes = {},
        .make = &detail::NewTable<PLANS>,
    };
    return def;
}

QTABLES_TABLE_METHODS(PLANS)

}  // namespace tables
