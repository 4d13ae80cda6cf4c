// Moving through the rows: in record order, or in the controlling order by
// asking its index for the entry after or before the one the current row
// was reached by.
// Rows hidden by the deleted filter are stepped over, and so are entries
// whose row no longer holds their key (see Listed). An index that cannot
// give the next entry (a damaged page met, a step that would lead the walk
// back to an entry it has passed, its lock refused) fails the move: the
// object is left off every row with the index named in the status.
#include "server_state.h"

#include "status_text.h"

namespace rdd {

namespace {

// No entry because the index could not be read, rather than because the
// order ends there.
bool Unread(const Order& o) { return !o.index->LastError().empty(); }

}  // namespace

// Whether the walk shows the row at entry `e`: the reader's rule for
// left-over entries set out in SAVES.md. A unique index passes over every
// left-over, as a row may rightly have no entry there (its key is another
// row's).
bool DBSERVER::State::Listed(Order& o, const ntx::Entry& e) {
    listedKey.resize(size_t(o.key.Length()));
    o.key.EvalInto(row.data(), listedKey.data());
    if (listedKey == e.key) return true;
    return row[0] != '*' && !o.index->Unique() && !o.index->Contains({listedKey, e.recno});
}

bool DBSERVER::State::Unreadable(const Order& o) {
    Phantom();
    return Fail(text::Unreadable(o.path.substr(o.path.rfind('/') + 1)));
}

bool DBSERVER::State::Top() {
    found = false;
    if (Order* o = Controlling()) {
        auto e = o->index->First();
        while (e && !LoadListed(*o, *e)) e = o->index->Next(*e);
        if (e) return Reached(*e), true;
        if (Unread(*o)) return Unreadable(*o);
    } else {
        const uint32_t n = file->RefreshCount();
        for (uint32_t r = 1; r <= n; ++r)
            if (LoadVisible(r)) return true;
    }
    Phantom();
    bof = true;
    return true;
}

bool DBSERVER::State::Bottom() {
    found = false;
    if (Order* o = Controlling()) {
        auto e = o->index->Last();
        while (e && !LoadListed(*o, *e)) e = o->index->Prev(*e);
        if (e) return Reached(*e), true;
        if (Unread(*o)) return Unreadable(*o);
    } else {
        for (uint32_t r = file->RefreshCount(); r >= 1; --r)
            if (LoadVisible(r)) return true;
    }
    Phantom();
    bof = true;
    return true;
}

bool DBSERVER::State::Step(bool forward) {
    found = false;
    if (forward) {
        if (!onRow) {
            Phantom();
            return true;
        }
        if (Order* o = Controlling()) {
            auto e = o->index->Next(CurrentEntry());
            while (e && !LoadListed(*o, *e)) e = o->index->Next(*e);
            if (e) return Reached(*e), true;
            if (Unread(*o)) return Unreadable(*o);
        } else {
            uint32_t r = recno + 1, n = file->Count();
            for (;;) {
                for (; r <= n; ++r)
                    if (LoadVisible(r, true)) return true;
                // Rows appended by others since the count was last read.
                uint32_t now = file->RefreshCount();
                if (now <= n) break;
                n = now;
            }
        }
        Phantom();
        return true;
    }
    if (!onRow) {
        const bool bottom = Bottom();
        if (!onRow) bof = true;
        return bottom;
    }
    if (Order* o = Controlling()) {
        auto e = o->index->Prev(CurrentEntry());
        while (e && !LoadListed(*o, *e)) e = o->index->Prev(*e);
        if (e) return Reached(*e), true;
        if (Unread(*o)) return Unreadable(*o);
    } else {
        for (uint32_t r = recno - 1; r >= 1; --r)
            if (LoadVisible(r)) return true;
    }
    // Before the first row: stay on the first visible one.
    const bool top = Top();
    bof = true;
    return top;
}

bool DBSERVER::State::SeekKey(const std::string& key, bool soft) {
    Order* o = Controlling();
    auto e = o->index->SeekGE(key);
    while (e && !LoadListed(*o, *e)) e = o->index->Next(*e);
    if (!e && Unread(*o)) {
        found = bof = false;
        return Unreadable(*o);
    }
    if (e) Reached(*e);
    found = e && e->key.compare(0, key.size(), key) == 0;
    if (found || (e && soft)) {
        bof = false;
        return found;
    }
    Phantom();
    bof = false;
    return false;
}

}  // namespace rdd
