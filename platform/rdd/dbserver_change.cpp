// Appending, deleting, committing, emptying and packing; row and file locks.
#include "dbserver.h"

#include "server_state.h"
#include "status_text.h"

namespace rdd {

bool DBSERVER::Append(bool releaseLocks) {
    State& s = *s_;
    if (!s.Open()) return false;
    s.found = false;
    if (!s.Flush()) {
        // The current row could not be written: no new row on top of that.
        s.Phantom();
        s.bof = false;
        return false;
    }
    if (releaseLocks) s.ReleaseRowLocks();
    if (s.readOnly || !s.file->Writable()) {
        s.Phantom();
        return s.Fail(text::ReadOnly(s.display));
    }
    // The file gets the row marked deleted, and no order its keys yet: its
    // first flush writes them, then the row (see State::unkeyed, SAVES.md).
    const std::string blank(s.file->RecordLength(), ' ');
    std::string placeholder = blank;
    placeholder[0] = '*';
    const bool lockRow = s.shared && !s.fileLock;
    bool inUse = false;
    uint32_t n = s.file->Append(placeholder.data(), 1, lockRow, &inUse);
    if (n == 0) {
        // On no row, so that a lock or a write that follows fails.
        s.Phantom();
        s.bof = false;
        return s.Fail(inUse ? text::InUse(s.display) : text::NotWritable(s.display));
    }
    if (lockRow) s.rowLocks.insert(n);
    s.row = blank;
    s.orig = placeholder;
    s.recno = n;
    s.unkeyed = n;
    s.onRow = true;
    s.eof = s.bof = false;
    s.dirty = true;  // a blank row still, when nothing is written into it
    return s.Ok();
}

bool DBSERVER::Delete() {
    State& s = *s_;
    if (!s.Open() || !s.MayWrite()) return false;
    s.row[0] = '*';
    s.dirty = true;
    return s.Ok();
}

bool DBSERVER::Recall() {
    State& s = *s_;
    if (!s.Open() || !s.MayWrite()) return false;
    s.row[0] = ' ';
    s.dirty = true;
    return s.Ok();
}

bool DBSERVER::Deleted() const { return s_->onRow && s_->row[0] == '*'; }

bool DBSERVER::Commit() {
    State& s = *s_;
    if (!s.Open()) return false;
    if (!s.Flush()) return false;
    // The keys of what was written too, so that a power cut loses none of
    // it; their writing starts first and overlaps the table's.
    for (auto& o : s.orders) o.index->StartSync();
    if (!s.file->Sync()) return s.Fail(text::NotWritable(s.display));
    for (auto& o : s.orders)
        if (!o.index->Sync()) return s.Fail(text::NotWritable(o.name));
    s.Ok();
    Committed();
    return true;
}

// Zap and Pack: the order of their writes, the rebuild list and what a stop
// leaves are set out in SAVES.md. Once rows have moved the orders are
// rebuilt to the rows as they stand, even when the rows could not be
// written all the way.
bool DBSERVER::Zap() {
    State& s = *s_;
    if (!s.Open()) return false;
    if (s.readOnly || !s.file->Writable()) return s.Fail(text::ReadOnly(s.display));
    if (s.shared) return s.Fail(text::NeedsExclusive(s.display));
    s.dirty = false;
    rebuild::Hold hold;
    if (!s.ListOrders(&hold)) return s.Fail(text::NotWritable(s.display));
    const bool emptied = s.file->Truncate(0);
    bool ok = s.RebuildOrders(progress_);
    if (ok) s.UnlistOrders();
    s.Top();
    if (!emptied) return s.Fail(text::NotWritable(s.display));
    return ok && s.Ok();
}

bool DBSERVER::Pack() {
    State& s = *s_;
    if (!s.Open()) return false;
    if (!s.MayRebuild()) return false;
    s.Flush();
    auto keep = [](const char* row) { return row[0] != '*'; };
    bool listed = false;
    rebuild::Hold hold;
    auto list = [&] { return listed = s.ListOrders(&hold); };
    bool inPlace = s.shared;
    bool packed = false, moved = false;
    std::string why = text::NotWritable(s.display);  // when it is not packed
    if (!s.shared) {
        // Nobody else has the file open: packed into a copy that replaces
        // the table in one rename (SAVES.md).
        auto stop = DbfFile::PackStop::None;
        auto copy = s.file->PackBeside(s.path, keep, progress_, &stop, list);
        if (copy) {
            s.file = std::move(copy);
            packed = moved = true;
        } else if (stop == DbfFile::PackStop::FileInTheWay || stop == DbfFile::PackStop::FolderInTheWay) {
            const std::string copyPath = PackCopyOf(s.path);
            why = text::PackCopyInTheWay(s.display, copyPath.substr(copyPath.rfind('/') + 1),
                                         stop == DbfFile::PackStop::FolderInTheWay);
        } else if (stop == DbfFile::PackStop::Owner) {
            // The new file could not be given the table's owner (a table of
            // another user): packed where it is, as the exclusive open
            // still stands, so that the owner never changes.
            inPlace = true;
        }
    }
    // Others have this file open (it is locked, not exclusive), or its owner
    // stays: it is packed where it is.
    if (inPlace) packed = s.file->Compact(keep, progress_, list, &moved).has_value();
    bool ok = true;
    if (packed || moved) {
        ok = s.RebuildOrders(progress_);
        if (ok) s.UnlistOrders();
    } else if (listed) {
        s.UnlistOrders();  // the rows never moved
    }
    s.Top();
    if (!packed) return s.Fail(why);
    return ok && s.Ok();
}

bool DBSERVER::RLock(long recno) {
    State& s = *s_;
    if (!s.Open()) return false;
    uint32_t n = recno == 0 ? (s.onRow ? s.recno : 0) : uint32_t(recno);
    if (recno < 0 || recno > long(UINT32_MAX) || n == 0) return s.Fail(text::NoRow(s.display));
    if (n > s.file->Count() && n > s.file->RefreshCount()) return s.Fail(text::NoRow(s.display));
    if (!s.shared) return s.Ok();
    if (recno == 0) {
        // Locking the current row lets go of the other rows.
        for (auto it = s.rowLocks.begin(); it != s.rowLocks.end();) {
            if (*it != n && *it != s.implicitLock) s.file->UnlockRow(*it);
            it = *it != n ? s.rowLocks.erase(it) : std::next(it);
        }
    }
    if (s.fileLock || s.rowLocks.count(n)) return s.Ok();
    if (s.implicitLock != n) {
        if (!s.file->LockRow(n)) return s.Fail(text::RowInUse(s.display, n));
        if (s.onRow && s.recno == n) s.Refresh();
    }
    s.rowLocks.insert(n);
    if (s.implicitLock == n) s.implicitLock = 0;
    return s.Ok();
}

bool DBSERVER::RLockVerify() {
    State& s = *s_;
    if (!s.Open()) return false;
    s.Flush();
    bool locked = RLock();
    if (s.onRow && !s.Load(s.recno)) s.Phantom();
    return locked;
}

bool DBSERVER::FLock() {
    State& s = *s_;
    if (!s.Open()) return false;
    if (!s.shared || s.fileLock) return s.Ok();
    s.Flush();
    s.ReleaseRowLocks();
    s.ReleaseImplicit();
    if (!s.file->LockFile()) return s.Fail(text::InUse(s.display));
    s.fileLock = true;
    s.Refresh();
    return s.Ok();
}

bool DBSERVER::Unlock(long recno) {
    State& s = *s_;
    if (!s.Open()) return false;
    bool written = true;
    if (recno == 0 || (s.onRow && long(s.recno) == recno)) written = s.Flush();
    if (!s.shared) return s.OkAfter(written);
    if (recno == 0) {
        s.ReleaseRowLocks();
        s.ReleaseImplicit();
        if (s.fileLock) s.file->UnlockFile();
        s.fileLock = false;
    } else if (recno > 0 && s.rowLocks.erase(uint32_t(recno)) && !s.fileLock) {
        s.file->UnlockRow(uint32_t(recno));
    }
    return s.OkAfter(written);
}

}  // namespace rdd
