/*
 * Defines the RFILE table, which holds its imported rows as plain text.
 */
#include "tables/rfile.h"

namespace tables {
namespace {

// All three columns are ten characters of text, DTE and AMOUNT included, so readers must convert
// them before any date or money arithmetic.
QTABLES_FIELD_ROWS(RFILE)
}  // namespace

const TableDef& RFILE::Def() {
    static const TableDef def{
        .className = "RFILE",
        .fileName = "RFILE.DBF",
        .caption = "RFILE",
        .description = "",
        .helpContext = "RFILE",
        .shared = std::nullopt,
        .order = 0,
        .networkPathRule = true,
        .fields = QTABLES_FIELDS_RFILE,
        .indexes = {},
        .make = &detail::NewTable<RFILE>,
    };
    return def;
}

QTABLES_TABLE_METHODS(RFILE)

}  // namespace tables
