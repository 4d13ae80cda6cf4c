// Places in the controlling order without counting rows: in record order
// the record number against the file's count, in an index order what the
// index's pages tell (NtxIndex::Position).
#include "dbserver.h"

#include "server_state.h"

#include <algorithm>
#include <cmath>

namespace rdd {

double DBSERVER::Position() {
    State& s = *s_;
    if (!s.Open() || !s.onRow) return 1;
    if (Order* o = s.Controlling())
        if (auto at = o->index->Position(s.CurrentEntry())) return *at;
    const uint32_t n = s.file->RefreshCount();
    return n > 1 ? double(s.recno - 1) / double(n - 1) : 0.0;
}

bool DBSERVER::GoPosition(double fraction) {
    State& s = *s_;
    if (!s.Open()) return false;
    const bool written = s.Flush();
    s.found = false;
    const double f = std::clamp(fraction, 0.0, 1.0);
    if (Order* o = s.Controlling()) {
        auto e = o->index->AtPosition(f);
        while (e && !s.LoadListed(*o, *e)) e = o->index->Next(*e);
        if (e) {
            s.Reached(*e);
            return s.OkAfter(written);
        }
        if (!o->index->LastError().empty()) return s.Unreadable(*o);
    } else if (const uint32_t n = s.file->RefreshCount(); n > 0) {
        for (uint32_t r = 1 + uint32_t(std::lround(f * (n - 1))); r <= n; ++r)
            if (s.LoadVisible(r)) return s.OkAfter(written);
    }
    s.Bottom();
    return s.OkAfter(written) && s.onRow;
}

}  // namespace rdd
