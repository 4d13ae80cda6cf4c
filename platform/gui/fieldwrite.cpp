#include "gui/fieldwrite.h"

#include "rdd/dbserver.h"

namespace gui {

namespace {
bool Refused(const rdd::DBSERVER& table, std::string* why) {
    if (why) *why = table.Status() ? table.Status()->Description() : std::string();
    return false;
}
}  // namespace

bool WriteField(rdd::DBSERVER& table, std::string_view field, const rt::Value& value, std::string* why) {
    if (!table.Used() || table.Eof()) return Refused(table, why);
    const long row = table.RecNo();
    if (!table.RLock(row)) return Refused(table, why);
    // A refused Commit leaves the row as the file holds it.
    const bool written = table.FieldPut(field, value) && table.Commit();
    if (!written) Refused(table, why);
    table.Unlock(row);
    return written;
}

}  // namespace gui
