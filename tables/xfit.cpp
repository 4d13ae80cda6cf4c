/*
 * Defines the XFIT table, including a description that goes into its label.
 */
#include "tables/xfit.h"

namespace tables {
namespace {

QTABLES_FIELD_ROWS(XFIT)
}  // namespace

const TableDef& XFIT::Def() {
    // With networkPathRule on, an argument such as "\\server\dir\file.dbf" keeps its folder
    // without the current drive being put in front.
    static const TableDef def{
        .className = "XFIT",
        .fileName = "XFIT.DBF",
        .caption = "XFIT",
        .description = "XFIT",
        .helpContext = "XFIT",
        .shared = true,
        .order = 0,
        .networkPathRule = true,
        .fields = QTABLES_FIELDS_XFIT,
        .indexes = {},
        .make = &detail::NewTable<XFIT>,
    };
    return def;
}

QTABLES_TABLE_METHODS(XFIT)

}  // namespace tables
