/*
 * Defines the NAME table together with two index files and the order selected after opening.
 */
#include "tables/name.h"

namespace tables {
namespace {

QTABLES_FIELD_ROWS(NAME)

const IndexDef kIndexes[] = {
    {"ID_NO.NTX", nullptr, "ID_NO", false, true, "ID_NO", ""},
    {"DlrEtchID.NTX", nullptr, "DlrEtchID", true, true, "ETCH_ID", ""},
};

}  // namespace

const TableDef& NAME::Def() {
    // Construct attaches the indexes in list order and .order = 1 selects by position, so
    // "ID_NO.NTX" must stay first. Their null folder means they are looked for in the table's own
    // folder.
    static const TableDef def{
        .className = "NAME",
        .fileName = "Name.dbf",
        .caption = "Name",
        .description = "",
        .helpContext = "Name",
        .shared = true,
        .order = 1,
        .networkPathRule = true,
        .fields = QTABLES_FIELDS_NAME,
        .indexes = kIndexes,
        .make = &detail::NewTable<NAME>,
    };
    return def;
}

QTABLES_TABLE_METHODS(NAME)

}  // namespace tables
