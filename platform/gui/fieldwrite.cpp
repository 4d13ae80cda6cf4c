/*
 * Takes one row through lock, change, commit and unlock, the change itself being passed in as a
 * lambda. WriteField locks the current row as it stands; the other two go through WriteShown,
 * which first has the row compared with its image. Both ways meet in WriteAndRelease, which
 * commits only after a successful change and unlocks after either outcome.
 */
#include "gui/fieldwrite.h"

#include "rdd/dbserver.h"

namespace gui {

namespace {
// The result is false in every case, so callers can return it directly.
bool Refused(const rdd::DBSERVER& table, std::string* why) {
    if (why) *why = table.Status() ? table.Status()->Description() : std::string();
    return false;
}

// Under the row's lock: written and committed, the lock let go.
template <class Write>
bool WriteAndRelease(rdd::DBSERVER& table, long row, std::string* why, Write write) {
    // A refused Commit leaves the row as the file holds it.
    const bool written = write() && table.Commit();
    // The reason is taken before Unlock, while the status is still that of the failed write.
    if (!written) Refused(table, why);
    table.Unlock(row);
    return written;
}

template <class Write>
RowWrite WriteShown(rdd::DBSERVER& table, const rdd::RowImage& image, std::string* why, Write write) {
    switch (table.LockUnchanged(image)) {
    case rdd::DBSERVER::RowCheck::Changed: Refused(table, why); return RowWrite::RowChanged;
    case rdd::DBSERVER::RowCheck::Refused: Refused(table, why); return RowWrite::Refused;
    case rdd::DBSERVER::RowCheck::Held: break;
    }
    // RecNo is read only now, after LockUnchanged has settled the row the table stands on.
    return WriteAndRelease(table, table.RecNo(), why, write) ? RowWrite::Written : RowWrite::Refused;
}
}  // namespace

bool WriteField(rdd::DBSERVER& table, std::string_view field, const rt::Value& value, std::string* why) {
    if (!table.Used() || table.Eof()) return Refused(table, why);
    // Kept, so that the unlock names the row that was locked.
    const long row = table.RecNo();
    if (!table.RLock(row)) return Refused(table, why);
    return WriteAndRelease(table, row, why, [&] { return table.FieldPut(field, value); });
}

RowWrite WriteShownField(rdd::DBSERVER& table, const rdd::RowImage& image, std::string_view field,
                         const rt::Value& value, std::string* why) {
    return WriteShown(table, image, why, [&] { return table.FieldPut(field, value); });
}

RowWrite DeleteShownRow(rdd::DBSERVER& table, const rdd::RowImage& image, std::string* why) {
    return WriteShown(table, image, why, [&] { return table.Delete(); });
}

}  // namespace gui
