// The row check: a row that a window read earlier, and that the clerk then
// changes, is written only while the file still holds it as it was read.
// Others may have deleted the row, packed it away (its number then holds
// another row, or none), given it another key (it now stands elsewhere in
// the order the clerk saw) or changed what was shown.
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

// Whether `now`, the image's row as read again, still holds the image.
bool Holds(const RowImage& image, const std::string& now, const dbf::Header& h, const std::vector<Order>& orders) {
    const std::string& was = image.bytes;
    if (was.size() != now.size() || was.empty() || was[0] != now[0]) return false;
    if (image.order > 0 && size_t(image.order) <= orders.size()) {
        const ntx::KeyExpression& key = orders[size_t(image.order) - 1].key;
        if (key.Eval(was.data()) != key.Eval(now.data())) return false;
    }
    if (image.whole) return was == now;
    for (int pos : image.fields) {
        const size_t at = h.offsets[size_t(pos) - 1], length = size_t(h.fields[size_t(pos) - 1].length);
        if (was.compare(at, length, now, at, length) != 0) return false;
    }
    return true;
}

}  // namespace

RowImage DBSERVER::Image(const std::vector<std::string>& fields) const {
    const State& s = *s_;
    RowImage image;
    if (!s.Open() || !s.onRow) return image;
    image.recno = long(s.recno);
    image.bytes = s.orig;
    image.order = s.order;
    image.whole = fields.empty();
    for (const std::string& name : fields)
        if (const int pos = FieldPos(name); pos > 0 && pos <= FCount()) image.fields.push_back(pos);
    return image;
}

bool DBSERVER::StillHolds(const RowImage& image) {
    State& s = *s_;
    if (!s.Open() || image.recno <= 0) return false;
    GoTo(image.recno);
    return s.onRow && Holds(image, s.orig, s.file->Header(), s.orders);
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
    if (Holds(image, s.orig, s.file->Header(), s.orders)) return s.Ok(), RowCheck::Held;
    if (!heldBefore) Unlock(long(n));
    return changed();
}

void DBSERVER::WatchCommits(CommitWatcher watcher) { g_watcher = watcher; }

void DBSERVER::Committed() const {
    if (g_watcher) g_watcher(*this);
}

}  // namespace rdd
