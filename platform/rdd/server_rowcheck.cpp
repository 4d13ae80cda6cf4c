// The row check: a row that a window read earlier, and that the clerk then
// changes, is written only while the file still holds it as it was read.
// Others may have deleted the row, packed it away (its number then holds
// another row, or none), given it another key (it now stands elsewhere in
// the order the clerk saw) or changed any of its fields.
#include "dbserver.h"

#include "server_state.h"
#include "status_text.h"

#include <string>

namespace rdd {

namespace {

DBSERVER::CommitWatcher g_watcher = nullptr;

std::string ChangedText(const std::string& file, long recno) {
    return "Row " + std::to_string(recno) + " of " + file + " was changed or deleted elsewhere since it was read";
}

// Whether `now`, the image's row as read again, still holds the image:
// every byte as read, the deleted mark with them (a key in any order is
// made of the row's fields, so it is the same too). Fewer bytes would not
// do: a pack may put another contract into the row's number that holds
// the same in them, a namesake's with the same amount.
bool Holds(const RowImage& image, const std::string& now) { return image.bytes == now; }

}  // namespace

RowImage DBSERVER::Image() const {
    const State& s = *s_;
    if (!s.Open() || !s.onRow) return {};
    return {long(s.recno), s.orig};
}

bool DBSERVER::StillHolds(const RowImage& image) {
    State& s = *s_;
    if (!s.Open() || image.recno <= 0) return false;
    GoTo(image.recno);
    return s.onRow && Holds(image, s.orig);
}

DBSERVER::RowCheck DBSERVER::LockUnchanged(const RowImage& image) {
    State& s = *s_;
    if (!s.Open()) return RowCheck::Refused;
    if (image.recno <= 0) return s.Fail(text::NoRow(s.display)), RowCheck::Refused;
    auto changed = [&] { return s.Fail(ChangedText(s.display, image.recno)), RowCheck::Changed; };
    if (!GoTo(image.recno)) return RowCheck::Refused;  // pending changes could not be written
    if (!s.onRow) return changed();                    // past the end: packed away
    const uint32_t n = s.recno;
    const bool heldBefore = !s.shared || s.fileLock || s.rowLocks.count(n) || s.implicitLock == n;
    if (!RLock(long(n))) return RowCheck::Refused;
    // Read again under the lock: what others saved before it was taken.
    if (!s.Load(n)) {
        s.Phantom();
        if (!heldBefore) Unlock(long(n));
        return changed();
    }
    if (Holds(image, s.orig)) return s.Ok(), RowCheck::Held;
    if (!heldBefore) Unlock(long(n));
    return changed();
}

void DBSERVER::WatchCommits(CommitWatcher watcher) { g_watcher = watcher; }

void DBSERVER::Committed() const {
    if (g_watcher) g_watcher(*this);
}

}  // namespace rdd
