// Writing the current row's pending changes: the row to the table file and
// its keys to every order, in an order of writes that leaves the files
// sound wherever a process stops between two of them.
#include "server_state.h"

#include "status_text.h"

namespace rdd {

// The writes follow the order set out in SAVES.md for a save. A save that
// says false has left its row as it was (a row added, marked deleted).
bool DBSERVER::State::Flush() {
    if (!dirty || !onRow) {
        dirty = false;
        return true;
    }
    dirty = false;
    // `orig` is the row as the file and the orders hold it: a write holds
    // the row's lock (or the file's), and a lock newly taken reads the row
    // again, so nobody has changed it since.
    auto undo = [&] {
        row = orig;
        ReleaseImplicit();
        return false;
    };
    auto write = [&](const std::string& bytes) {
        if (!file->WriteRow(recno, bytes.data())) return undo(), Fail(text::NotWritable(display));
        orig = bytes;
        return true;
    };
    const bool fresh = unkeyed == recno;
    const bool recall = !fresh && orig[0] == '*' && row[0] != '*';
    if (orders.empty() || (!fresh && !recall && !KeysDiffer(orig.data(), row.data()))) {
        if (!write(row)) return false;
        if (fresh) unkeyed = 0;
        ReleaseImplicit();
        return true;
    }
    const std::string before = orig;
    if (!fresh) {
        // A recall puts in too the entries its row lacks (a save cut short
        // may have left it without them).
        if (!AddKeys(recno, before.data(), row.data(), recall)) return undo();
        if (!write(row)) return false;
        DropKeys(recno, before.data(), row.data());
        ReleaseImplicit();
        return true;
    }
    std::string marked = row;
    marked[0] = '*';
    if (marked != before && !write(marked)) return false;
    // Keys that cannot all be written leave the row marked deleted.
    if (!WriteKeys(recno, row.data(), recno, row[0] != '*')) return undo();
    unkeyed = 0;
    if (row != orig && !write(row)) return false;
    ReleaseImplicit();
    return true;
}

}  // namespace rdd
