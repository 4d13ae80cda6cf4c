/*
 * Supplies the definition of GAP_PIN and expands its field list into field rows and constructors.
 */
#include "tables/gap_pin.h"

namespace tables {
namespace {

QTABLES_FIELD_ROWS(GAP_PIN)
}  // namespace

const TableDef& GAP_PIN::Def() {
    // With networkPathRule off, a file argument other than the default file is opened by drive
    // plus folder, even when it starts with two backslashes.
    static const TableDef def{
        .className = "GAP_PIN",
        .fileName = "Gap_Pin.dbf",
        .caption = "Gap_Pin",
        .description = "",
        .helpContext = "Gap_Pin",
        .shared = true,
        .order = 0,
        .networkPathRule = false,
        .fields = QTABLES_FIELDS_GAP_PIN,
        .indexes = {},
        .make = &detail::NewTable<GAP_PIN>,
    };
    return def;
}

QTABLES_TABLE_METHODS(GAP_PIN)

}  // namespace tables
