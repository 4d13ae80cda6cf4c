#pragma once
// The inside of a DBSERVER: its open file, its current row, the locks it
// holds and its attached orders. Shared by the server's source files only.
#include "dbf_file.h"
#include "dbserver.h"
#include "field_lookup.h"
#include "ntx/ntx_index.h"
#include "ntx/ntx_key.h"
#include "rebuild_list.h"
#include "rdd/io/share_lock.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace rdd {

// The status that a failure leaves: its text as caption and description.
HYPERLABEL MakeStatus(std::string text);

// An attached index file and the key it keeps.
struct Order {
    std::string name;   // the file's base name as on disk
    std::string path;
    std::unique_ptr<ntx::NtxIndex> index;
    ntx::KeyExpression key;
};

struct DBSERVER::State {
    explicit State(std::optional<HYPERLABEL>* s) : status(s) {}

    std::optional<HYPERLABEL>* status;  // the owner's status
    std::unique_ptr<DbfFile> file;      // null when not open
    std::string path;                   // the file as opened
    std::string display;                // its name, for messages
    std::string rebuildList;            // where its index files are listed for a rebuild (rebuild_list.h)
    bool shared = true;
    bool readOnly = false;
    std::vector<std::string> aliases;   // per field, upper case; "" = none
    FieldLookup lookup;                 // names and aliases to positions
    std::vector<DATAFIELD> dataFields;  // per field
    mutable std::string lastMissing;    // the last name FieldPos did not find

    // Current row: `row` as this object sees it, `orig` as last read from or
    // written to the file. Off every row (`onRow` false) `row` is blank and
    // the position is one past the last row.
    uint32_t recno = 0;
    bool onRow = false;
    bool eof = true, bof = true, found = false;
    bool dirty = false;
    std::string row, orig;
    // The row this object appended and has not flushed yet: the file holds
    // it blank and marked deleted, and no order holds its keys. 0 = none.
    uint32_t unkeyed = 0;

    std::set<uint32_t> rowLocks;        // explicit row locks
    uint32_t implicitLock = 0;          // taken by a write, dropped when it is flushed
    bool fileLock = false;

    std::vector<Order> orders;
    int order = 0;                      // controlling order, 0 = record order
    // The controlling order's entry that the current row was reached by.
    // Moves go on from it rather than from a key made from the row's bytes,
    // which an index that no longer matches its table may not hold.
    std::optional<ntx::Entry> at;
    int atOrder = 0;
    std::string listedKey;              // Listed's key of the current row
    void Reached(const ntx::Entry& e) {
        at = e;
        atOrder = order;
    }

    bool Open() const { return file != nullptr; }
    share::Mode ShareMode() const { return file->Exclusive() ? share::Mode::Exclusive : share::Mode::Shared; }
    bool Fail(std::string text);
    bool Ok();
    // Ok, unless the pending changes that the operation wrote first could
    // not be written: then false, with that failure kept in the status.
    bool OkAfter(bool written) { return written ? Ok() : false; }

    // Rows.
    bool Load(uint32_t recno, bool scan = false);  // makes `recno` current; false when it cannot be read
    void Phantom();                     // off every row, after the last
    bool Visible() const;               // the current row passes the deleted filter
    bool LoadVisible(uint32_t recno, bool scan = false) { return Load(recno, scan) && Visible(); }
    // Pending changes to the file and the orders (see server_save.cpp for
    // the order of the writes).
    bool Flush();
    void ReleaseImplicit();
    void ReleaseRowLocks();
    // For a write on the current row: open read-write, on a row, and (shared)
    // holding its lock or able to take it.
    bool MayWrite();
    // After a lock newly taken: others may have written the current row since
    // it was read here, so an unchanged row is read again.
    void Refresh();

    // Orders.
    Order* Controlling() { return order > 0 ? &orders[order - 1] : nullptr; }
    ntx::Entry CurrentEntry() const;    // (key, recno) of the current row in the controlling order
    // Whether any order's key differs between the two rows.
    bool KeysDiffer(const char* before, const char* after) const;
    // The entries of a row that has none yet (one being added, marked
    // deleted until they are in) put in every order; the rows from `first`
    // to `recno` are added by the same save, `live` once it ends.
    bool WriteKeys(uint32_t recno, const char* row, uint32_t first, bool live);
    // A change of keys in two halves around the row's write (see SAVES.md).
    // AddKeys puts the new entry in beside the old one in every order whose
    // key differs between `before` and `after` (with `every`, in the other
    // orders too where the row lacks its entry), stopping at the first that
    // fails; DropKeys takes the old entries out, leaving any it cannot.
    bool AddKeys(uint32_t recno, const char* before, const char* after, bool every);
    void DropKeys(uint32_t recno, const char* before, const char* after);
    // The current row, its key in order `number` now `key`, stands there:
    // in the controlling order, and in the order whose entry it was reached
    // by, which moves go on from once that order is chosen again.
    void Follow(int number, std::string key, uint32_t recno);
    // Before `key` goes into a unique order for row `recno` (of the rows
    // from `first` to `recno` that one save writes; `live`: not marked
    // deleted once saved): an entry of that key whose row no longer holds
    // it (left by a change cut short) is taken out, as it would keep the
    // new entry out; so is one whose row is marked deleted, for a live row.
    bool FreeUniqueKey(Order& o, const std::string& key, uint32_t recno, uint32_t first, bool live);
    // Whether a move that lands on entry `e` of `o`, its row loaded as the
    // current one, stops there (see server_moves.cpp); LoadListed loads the
    // row first.
    bool Listed(Order& o, const ntx::Entry& e);
    bool LoadListed(Order& o, const ntx::Entry& e) { return LoadVisible(e.recno) && Listed(o, e); }
    bool RebuildOrders(const std::function<void(long, long)>& progress);
    // Every row's key of each expression, read in one pass; false when the
    // rows cannot be read.
    bool ReadKeys(const std::vector<const ntx::KeyExpression*>& exprs, std::vector<ntx::KeyList>& keys);
    bool MayRebuild();                  // exclusive, or shared under the file lock

    // Index files that may not match the rows while a pack or zap runs
    // (see rebuild_list.h and server_rebuild.cpp): every attached one is
    // listed before the rows change (false when the list cannot be
    // written), the list held by `hold` meanwhile, and taken off once
    // rebuilt.
    bool ListOrders(rebuild::Hold* hold);
    bool Unlist(const std::vector<std::string>& rebuilt);  // false: the list may still name them
    void UnlistOrders();
    // After an exclusive open: removes a list that a listing stopped
    // before it was in place left.
    void DropUnfinishedList();
    // Before index file `path` (its name `shown`) is attached: when the
    // list may name it, rebuilds it where this object may (exclusive, or
    // shared and the file lock free) and can, and gives the index file
    // rebuilt in `rebuilt`, to be attached; else false, with why in the
    // status.
    bool RebuildIfListed(const std::string& path, const std::string& shown, std::unique_ptr<ntx::NtxIndex>* rebuilt);
    // Fails with `text`, or, while a pack elsewhere holds the list, says so.
    bool RefuseListed(const std::string& text);

    // Moving in the controlling order (record order when none).
    bool Top();
    bool Bottom();
    bool Step(bool forward);
    bool SeekKey(const std::string& key, bool soft);
    // A move the order's index could not answer: off every row, false, with
    // "<index file> cannot be read" in the status.
    bool Unreadable(const Order& o);

    void Reset();                       // back to closed, nothing held
};

}  // namespace rdd
