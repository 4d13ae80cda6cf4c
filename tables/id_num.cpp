/*
 * Ties the ID_NUM class to "ID_NUM.dbf", a table with a single numeric field.
 */
#include "tables/id_num.h"

namespace tables {
namespace {

// IDNO is three digits wide with no decimals, so 999 is the largest value the column can hold.
QTABLES_FIELD_ROWS(ID_NUM)
}  // namespace

const TableDef& ID_NUM::Def() {
    static const TableDef def{
        .className = "ID_NUM",
        .fileName = "ID_NUM.dbf",
        .caption = "ID_NUM",
        .description = "",
        .helpContext = "ID_NUM",
        .shared = true,
        .order = 0,
        .networkPathRule = true,
        .fields = QTABLES_FIELDS_ID_NUM,
        .indexes = {},
        .make = &detail::NewTable<ID_NUM>,
    };
    return def;
}

QTABLES_TABLE_METHODS(ID_NUM)

}  // namespace tables
