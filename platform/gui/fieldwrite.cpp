#include "gui/fieldwrite.h"

#include "rdd/dbserver.h"

namespace gui {

bool WriteField(rdd::DBSERVER& table, std::string_view field, const rt::Value& value) {
    if (!table.Used() || table.Eof()) return false;
    const long row = table.RecNo();
    if (!table.RLock(row)) return false;
    const bool written = table.FieldPut(field, value);
    if (written) table.Commit();
    table.Unlock(row);
    return written;
}

}  // namespace gui
