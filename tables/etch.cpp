/*
 * Defines the table in ETCH.DBF together with its two index files, one of which has a folder
 * function.
 */
#include "tables/etch.h"
#include "tables/etch_folder.h"

namespace tables {
namespace {

QTABLES_FIELD_ROWS(ETCH)

const IndexDef kIndexes[] = {
    {"ETCHCODE.NTX", nullptr, "", true, true, "ETCH_CDE", ""},
    {"E_NAMVIN.NTX", &EtchNameIndexFolder, "E_NAMVIN", true, true, "LNAME+VIN", ""},
};

}  // namespace

const TableDef& ETCH::Def() {
    // The second index row holds the address of EtchNameIndexFolder, not its result, so building
    // this object does not freeze the folder.
    static const TableDef def{
        .className = "ETCH",
        .fileName = "ETCH.DBF",
        .caption = "ETCH",
        .description = "",
        .helpContext = "ETCH",
        .shared = true,
        .order = 0,
        .networkPathRule = true,
        .fields = QTABLES_FIELDS_ETCH,
        .indexes = kIndexes,
        .make = &detail::NewTable<ETCH>,
    };
    return def;
}

QTABLES_TABLE_METHODS(ETCH)

}  // namespace tables
