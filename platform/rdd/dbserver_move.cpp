// Positioning: top, bottom, skip, go to, seek.
#include "dbserver.h"

#include "server_state.h"
#include "status_text.h"

namespace rdd {

bool DBSERVER::GoTop() {
    if (!s_->Open()) return false;
    const bool written = s_->Flush();
    return s_->Top() && s_->OkAfter(written);
}

bool DBSERVER::GoBottom() {
    if (!s_->Open()) return false;
    const bool written = s_->Flush();
    return s_->Bottom() && s_->OkAfter(written);
}

bool DBSERVER::Skip(long count) {
    State& s = *s_;
    if (!s.Open()) return false;
    const bool written = s.Flush();
    if (count == 0) {
        // Read the current row again.
        if (s.onRow && !s.Load(s.recno)) s.Phantom();
        return s.OkAfter(written);
    }
    for (long i = 0; i < std::labs(count); ++i) {
        if (!s.Step(count > 0)) return false;
        if ((count > 0 && s.eof) || (count < 0 && s.bof)) break;
    }
    return s.OkAfter(written);
}

bool DBSERVER::GoTo(long recno) {
    State& s = *s_;
    if (!s.Open()) return false;
    const bool written = s.Flush();
    s.found = false;
    // Any row, deleted or not; a number past the end leaves the object off
    // every row.
    if (recno < 1 || recno > long(UINT32_MAX) || !s.Load(uint32_t(recno))) {
        s.Phantom();
        s.bof = false;
    }
    return s.OkAfter(written);
}

bool DBSERVER::Eof() const { return s_->eof; }
bool DBSERVER::Bof() const { return s_->bof; }
bool DBSERVER::Found() const { return s_->found; }

long DBSERVER::RecNo() const { return s_->Open() ? long(s_->recno) : 0; }

long DBSERVER::RecCount() const { return s_->Open() ? long(s_->file->RefreshCount()) : 0; }

bool DBSERVER::Seek(const rt::Value& key, bool soft) {
    State& s = *s_;
    if (!s.Open()) return false;
    Order* o = s.Controlling();
    if (!o) return s.Fail(text::NoControllingOrder(s.display));
    auto wanted = o->key.SeekKey(key);
    if (!wanted) return s.Fail(text::SeekKeyType(s.display));
    // A failed write of pending changes stays in the status; the result
    // tells whether the key was found.
    if (s.Flush()) s.Ok();
    return s.SeekKey(*wanted, soft);
}

}  // namespace rdd
