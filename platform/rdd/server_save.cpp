// Writing the current row's pending changes: the row to the table file and
// its keys to every order, in an order of writes that leaves the files
// sound wherever a process stops between two of them.
#include "server_state.h"

#include "status_text.h"

namespace rdd {

// A save that puts a row's keys in (an append, a recall) goes in three
// steps:
//   1. the whole new row is written still marked deleted;
//   2. its entry put in every order (a recall's old entry replaced where
//      the recall changes a key too);
//   3. the mark is cleared, the row written as saved.
// Stopped after 1, the row is marked deleted until its keys are in, so that
// it is never a row not marked deleted that an order lacks, and every entry
// leads to a row that holds its key; recalling such a row puts its keys in.
// A change of an indexed field of any other row leaves the row's mark as it
// is and goes in three steps too:
//   1. in each order whose key changes, the new entry put in beside the old;
//   2. the row written with its new values, in one write;
//   3. the old entries taken out.
// Stopped anywhere, the row holds either its old keys or its new ones, and
// the entry for them is in every order; the other entry may remain, leading
// to a row that does not hold its key, and moves pass over it since the
// row's own entry is in that order too (see Listed). A new entry that
// cannot go in leaves the row unwritten; an old one that cannot come out
// is reported, the row saved. Any other save (a change of fields no order
// uses, a delete) is the one write of the row.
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
    if (!fresh && !recall) {
        if (!MoveKeys(recno, before.data(), row.data(), KeyStep::AddNew)) return undo();
        if (!write(row)) return false;
        const bool moved = MoveKeys(recno, before.data(), row.data(), KeyStep::DropOld);
        ReleaseImplicit();
        return moved;
    }
    std::string marked = row;
    marked[0] = '*';
    if (marked != before && !write(marked)) return false;
    // Keys that cannot all be written leave the row marked deleted.
    if (!WriteKeys(recno, fresh ? nullptr : before.data(), row.data())) return undo();
    if (fresh) unkeyed = 0;
    if (row != orig && !write(row)) return false;
    ReleaseImplicit();
    return true;
}

}  // namespace rdd
