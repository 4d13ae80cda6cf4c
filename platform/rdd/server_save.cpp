// Writing the current row's pending changes: the row to the table file and
// its keys to every order, in an order of writes that leaves the files
// sound wherever a process stops between two of them.
#include "server_state.h"

#include "status_text.h"

namespace rdd {

// A save that moves the row's entries (an append, a change of an indexed
// field, a recall) goes in three steps:
//   1. the whole new row is written still marked deleted;
//   2. the entries: each order's old entry replaced by the new one (an
//      append's and a recall's put in every order);
//   3. the mark is cleared, the row written as saved.
// Stopped before 1, the row is as it was. Stopped after 1, the row is marked
// deleted until its keys are in, so that it is never a row not marked
// deleted that an order lacks: a new row's entries always lead to the row
// that holds their keys; a changed row's old entries may remain, and moves
// pass over them (see Listed); recalling such a row puts its keys in. Any
// other save (a change of fields no order uses, a delete) is the one write
// of the row. Other programs reading the file meanwhile see the row marked
// deleted for a moment, as after a delete.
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
    std::string marked = row;
    marked[0] = '*';
    if (marked != before && !write(marked)) return false;
    // Keys that cannot all be written leave the row marked deleted.
    if (!WriteKeys(recno, fresh ? nullptr : before.data(), row.data(), fresh || recall)) return undo();
    if (fresh) unkeyed = 0;
    if (row != orig && !write(row)) return false;
    ReleaseImplicit();
    return true;
}

}  // namespace rdd
