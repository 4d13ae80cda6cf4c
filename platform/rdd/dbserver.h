#pragma once
// DBSERVER: a table object over one DBF file with its NTX index files
// (driver "DBFNTX"). Opening is construction; a failed open leaves an inert
// object whose Status() tells why. Shared opens, exclusive opens, row and
// file locks hold between processes and between objects of one process.
#include "datafield.h"
#include "filespec.h"
#include "hyperlabel.h"

#include "runtime/value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rdd {

// One column of a DBF file as it is stored.
struct DbField {
    std::string name;  // upper case, at most 10 characters
    char type = 'C';   // 'C', 'N', 'D' or 'L'
    int length = 0;
    int decimals = 0;
};

// A row as a table object read it, for a write later that is to find it
// unchanged (see DBSERVER::Image): its record number and its bytes as read.
// recno 0: no row was read.
struct RowImage {
    long recno = 0;
    std::string bytes;
};

// One row of a table class's field list: the symbol by which the program
// reaches the field, the field's name in the file, and its field spec.
struct FieldDescRow {
    std::string symbol;
    std::string dbfName;
    std::shared_ptr<FIELDSPEC> spec;
};

// One row of a table class's index list: the index file and the folder it
// is looked for in ("" = the table's own folder).
struct IndexRow {
    std::string file;
    std::string folder;
};

class DBSERVER {
public:
    // Opens `file` (a bare table name such as "GAP_PIN" means "Gap_Pin.dbf"
    // or any other letter case of it) shared or exclusive, read-write or
    // read-only. Without a shared flag the runtime's exclusive-open setting
    // decides. `driver` must be "DBFNTX".
    explicit DBSERVER(std::string_view file, std::optional<bool> shared = std::nullopt,
                      bool readOnly = false, std::string_view driver = "DBFNTX");
    virtual ~DBSERVER();
    DBSERVER(const DBSERVER&) = delete;
    DBSERVER& operator=(const DBSERVER&) = delete;

    // Creates a new empty DBF file (dBase III) with these fields; false, with
    // `error` filled, when the file cannot be written or a field is invalid.
    static bool Create(std::string_view path, const std::vector<DbField>& fields,
                       std::string* error = nullptr);

    // Status: nullptr after a good open or operation, else the failure. A
    // failed open keeps its status; the object then reads blank values and
    // refuses every change, lock and move.
    const HYPERLABEL* Status() const { return status_ ? &*status_ : nullptr; }
    // Runs `read`, reads made of the program's own accord (a window showing
    // what is saved), and leaves the status as it was unless the read itself
    // failed: the words of a refusal stay until the next operation asked
    // for.
    template <class Read>
    void KeepingStatus(Read&& read) {
        std::optional<HYPERLABEL> was = status_;
        read();
        if (!status_) status_ = std::move(was);
    }
    bool Used() const;  // open and usable

    const HYPERLABEL& Label() const { return label_; }
    void SetLabel(HYPERLABEL label) { label_ = std::move(label); }

    // Described by table classes; the server itself has neither.
    virtual std::vector<FieldDescRow> FieldDesc() const { return {}; }
    virtual std::vector<IndexRow> IndexList() const { return {}; }

    // Fields of the file.
    int FCount() const;
    const std::vector<DbField>& Fields() const;     // empty when not open
    int FieldPos(std::string_view name) const;      // 1-based; 0 when none; aliases count
    std::string FieldName(int pos) const;
    bool SetDataField(int pos, DATAFIELD field);
    const DATAFIELD* DataField(int pos) const;
    // Code 5 gives field `pos` the alias `value` (a text).
    bool FieldInfo(int code, int pos, const rt::Value& value);

    // Field values of the current row. Texts read full width with trailing
    // blanks; numbers carry the field's decimals; on no row, blank values.
    virtual rt::Value FieldGet(std::string_view name) const;
    rt::Value FieldGet(int pos) const;
    // Refused (false, field unchanged) when the value does not fit or is of
    // another type; text is cut to the field's width. On a shared table the
    // row lock is taken when this object does not hold it.
    virtual bool FieldPut(std::string_view name, const rt::Value& value);
    bool FieldPut(int pos, const rt::Value& value);
    // The field's stored bytes in the current row are all blanks: a field
    // never written, which FieldGet reads as the blank value (0 for a
    // number). False for a name that is no field of the file.
    bool FieldBlank(std::string_view name) const;

    // Orders (one per attached index file, named by the file's base name).
    bool SetIndex(const FILESPEC& index);
    bool SetIndex(std::string_view indexFile) { return SetIndex(FILESPEC(indexFile)); }
    bool SetOrder(int order);               // 0 = record order
    bool SetOrder(std::string_view name);   // letter case aside
    int OrderCount() const;
    int CurrentOrder() const;               // 0 = record order
    std::string OrderName(int order) const;
    std::string OrderKey(int order) const;  // key expression

    // Moving. Deleted rows are skipped while the deleted filter is on.
    bool GoTop();
    bool GoBottom();
    bool Skip(long count = 1);
    bool SkipNext() { return Skip(1); }
    bool SkipPrevious() { return Skip(-1); }
    bool GoTo(long recno);
    bool Eof() const;
    bool Bof() const;
    long RecNo() const;
    long RecCount() const;                  // rows in the file, deleted ones included
    long LastRec() const { return RecCount(); }
    // First row of the controlling order whose key equals `key` (a shorter
    // text matches the start); soft: else the next greater key.
    bool Seek(const rt::Value& key, bool soft = false);
    bool Found() const;
    // Where the current row stands in the controlling order (record order
    // when none), from 0 (the first row) to 1 (the last), as the index's
    // pages tell it without counting rows; 1 off every row. GoPosition goes
    // to the row at about that place: the first visible one from there,
    // else the last visible one; false, off every row, when the index
    // cannot be read there.
    double Position();
    bool GoPosition(double fraction);

    // Changing. Append adds a blank row, makes it current and, on a shared
    // table, holds its row lock. A failed Append leaves the object on no row.
    bool Append(bool releaseLocks = true);
    bool Delete();
    bool Recall();
    bool Deleted() const;
    virtual bool Commit();                  // row, header and changed index files on disk (fdatasync)
    // Called after every commit of any table object of this process (one
    // watcher for the process; nullptr: none), with the object that
    // committed: windows learn of a save made in another window.
    using CommitWatcher = void (*)(const DBSERVER& committed);
    static void WatchCommits(CommitWatcher watcher);
    bool Zap();                             // exclusive only
    bool Pack();                            // exclusive or under FLock

    // The row check: a row read earlier is written only while it still
    // holds what was read. Image takes the current row as last read or
    // written (none: an image of no row). A row still holds its image when,
    // read again, it is the whole row as read, byte for byte, deleted mark
    // and every field: a change elsewhere to any field refuses the write
    // rather than be lost under it, and a row packed into its number holds
    // it only as an exact copy (its number past the end never does).
    RowImage Image() const;
    // Reads the image's row again and stands on it (off every row when its
    // number is past the end): whether it still holds the image.
    bool StillHolds(const RowImage& image);
    // The same under the row's lock, for a write: Held, the lock taken (or
    // kept, when this object held it already) and the row current as read
    // under it; Changed, the row no longer holds the image, nothing locked
    // that was not locked before and the status says so; Refused, the lock
    // or the read refused, the status says why.
    enum class RowCheck { Held, Changed, Refused };
    RowCheck LockUnchanged(const RowImage& image);

    // Locks.
    bool RLock(long recno = 0);             // 0 = the current row
    bool RLockVerify();                     // lock the current row and re-read it
    bool FLock();
    bool Unlock(long recno = 0);            // 0 = every lock of this object
    bool Close();

    // Index building: exclusive, or shared under FLock. CreateIndex attaches
    // the new index (replacing an attached one of that file) and makes it the
    // controlling order.
    bool Reindex();
    bool CreateIndex(const FILESPEC& index, std::string_view keyExpression, bool unique = false);
    // The progress block is called as index building works through the rows.
    using ProgressBlock = std::function<void(long recno, long count)>;
    void SetOrderCondition(ProgressBlock progress) { progress_ = std::move(progress); }

    // Appends one row per line of a delimited text file.
    bool AppendDelimited(std::string_view file, std::string_view delimiter = ",");

    FILESPEC FileSpec() const;
    bool Shared() const;
    bool ReadOnly() const;

protected:
    // For table classes: construct closed, then Init with the file to open.
    DBSERVER();
    void Init(const FILESPEC& spec, bool shared, bool readOnly, std::string_view driver = "DBFNTX");
    virtual void PreInit() {}
    virtual void PostInit() {}
    void SetStatus(std::string description);
    void ClearStatus() { status_.reset(); }
    void Committed() const;  // tells the commit watcher

private:
    struct State;
    std::unique_ptr<State> s_;
    std::optional<HYPERLABEL> status_;
    HYPERLABEL label_;
    ProgressBlock progress_;
};

}  // namespace rdd
