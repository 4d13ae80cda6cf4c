/*
 * Defines GAP_SG through one static description that its constructor and field-spec classes read.
 */
#include "tables/gap_sg.h"

namespace tables {
namespace {

QTABLES_FIELD_ROWS(GAP_SG)
}  // namespace

// The static is built on the first call and returned by reference, so each caller gets the same
// object.
const TableDef& GAP_SG::Def() {
    static const TableDef def{
        .className = "GAP_SG",
        .fileName = "GAP_SG.DBF",
        .caption = "GAP_SG",
        .description = "",
        .helpContext = "GAP_SG",
        .shared = true,
        .order = 0,
        .networkPathRule = false,
        .fields = QTABLES_FIELDS_GAP_SG,
        .indexes = {},
        .make = &detail::NewTable<GAP_SG>,
    };
    return def;
}

QTABLES_TABLE_METHODS(GAP_SG)

}  // namespace tables
