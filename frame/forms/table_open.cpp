/*
 * Opens table objects with retries and turns a table's status into text.
 */
#include "frame/forms/table_open.h"

#include "tables/registry.h"

namespace forms {

std::unique_ptr<rdd::DBSERVER> OpenTable(std::string_view tableClass, bool shared, bool readOnly) {
    std::unique_ptr<rdd::DBSERVER> table;
    for (int attempt = 1; attempt <= kOpenAttempts; ++attempt) {
        // The assignment destroys the failed object of the attempt before, but only once the new
        // one has been constructed.
        table = tables::MakeTable(tableClass, rt::Value(), rt::Value(shared),
                                  readOnly ? rt::Value(true) : rt::Value());
        if (!table || !table->Status()) break;
    }
    return table;
}

std::string StatusText(const rdd::DBSERVER& table) {
    if (const rdd::HYPERLABEL* status = table.Status()) return status->Description();
    return {};
}

}  // namespace forms
