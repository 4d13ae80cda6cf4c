/*
 * Makes the state changes that the table's moves, saves and locks build on. Load makes a row
 * current with `row` and `orig` equal, and Phantom goes past the last row with both blank, so
 * comparing the two shows an edit. MayWrite may take an implicit lock for a write, which
 * ReleaseImplicit drops.
 */
#include "server_state.h"

#include "status_text.h"

#include "runtime/settings.h"

namespace rdd {

HYPERLABEL MakeStatus(std::string text) { return HYPERLABEL("STATUS", text, text); }

bool DBSERVER::State::Fail(std::string text) {
    *status = MakeStatus(std::move(text));
    return false;
}

bool DBSERVER::State::Ok() {
    status->reset();
    return true;
}

bool DBSERVER::State::Load(uint32_t n, bool scan) {
    // Rows may have been appended elsewhere since the count was last read.
    if (n > file->Count()) file->RefreshCount();
    if (!(scan ? file->ReadRowInScan(n, row.data()) : file->ReadRow(n, row.data()))) return false;
    orig = row;
    recno = n;
    onRow = true;
    eof = bof = false;
    dirty = false;
    return true;
}

void DBSERVER::State::Phantom() {
    recno = file->Count() + 1;
    onRow = false;
    at.reset();  // a row of that number appended later was reached by no entry
    eof = true;
    dirty = false;
    row.assign(file->RecordLength(), ' ');
    orig = row;
}

bool DBSERVER::State::Visible() const { return !rt::settings().deleted || row[0] != '*'; }

void DBSERVER::State::ReleaseImplicit() {
    // A row also locked explicitly, or covered by the file lock, has to stay locked after the
    // save.
    if (implicitLock && !fileLock && !rowLocks.count(implicitLock)) file->UnlockRow(implicitLock);
    implicitLock = 0;
}

void DBSERVER::State::ReleaseRowLocks() {
    // The implicit lock's row stays locked here; ReleaseImplicit can unlock it later, as rowLocks
    // no longer names it.
    for (uint32_t n : rowLocks)
        if (n != implicitLock) file->UnlockRow(n);
    rowLocks.clear();
}

bool DBSERVER::State::MayWrite() {
    if (readOnly || !file->Writable()) return Fail(text::ReadOnly(display));
    if (!onRow) return Fail(text::NoRow(display));
    if (!shared || fileLock || rowLocks.count(recno) || implicitLock == recno) return true;
    if (!file->LockRow(recno)) return Fail(text::RowInUse(display, recno));
    implicitLock = recno;
    // Another object may have written the row since it was read here; write
    // over the row as it is now.
    Refresh();
    return true;
}

void DBSERVER::State::Refresh() {
    // With edits pending the row is not read again, as that would overwrite them.
    if (onRow && !dirty && file->ReadRow(recno, row.data())) orig = row;
}

void DBSERVER::State::Reset() {
    orders.clear();
    order = 0;
    at.reset();
    file.reset();  // closing the descriptor drops every lock
    aliases.clear();
    lookup.Clear();
    dataFields.clear();
    rowLocks.clear();
    implicitLock = 0;
    fileLock = false;
    recno = 0;
    unkeyed = 0;
    onRow = dirty = found = false;
    eof = bof = true;
    row.clear();
    orig.clear();
}

}  // namespace rdd
