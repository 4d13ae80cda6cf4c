#pragma once
// One open table file: its header, its rows and its locks. Each object has
// its own open file description, so its locks also hold against the other
// objects of this process.
//
// Shared: every append goes to the file at once under the append lock, and
// the row count is re-read from the header on request. Exclusive, with the
// flock that other programs look for: nobody else has the file open, so
// appended rows collect in memory, and rows are read in blocks that are kept
// (up to kKeptBytes) for later reads; Flush writes the appended rows.
// Exclusive without the flock (a network share), rows are read and appended
// as shared. The header's count is written only after the
// rows it counts, so a process killed at any moment leaves a readable table.
#include "dbf_header.h"
#include "rdd/io/local_changes.h"

#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace rdd {

enum class OpenResult { Ok, NotFound, InUse, Invalid, Unreadable };

class DbfFile {
public:
    static std::unique_ptr<DbfFile> Open(const std::string& path, bool shared, bool readOnly,
                                         OpenResult* result);
    // Writes a new empty table file (replacing one of that name).
    static bool Create(const std::string& path, const std::vector<DbField>& fields, std::string* error);
    ~DbfFile();  // flushes; closing the descriptor drops every lock
    DbfFile(const DbfFile&) = delete;
    DbfFile& operator=(const DbfFile&) = delete;

    const dbf::Header& Header() const { return h_; }
    const std::vector<DbField>& Fields() const { return h_.fields; }
    uint32_t RecordLength() const { return h_.recordLength; }
    bool Shared() const { return shared_; }
    bool Exclusive() const { return exclusive_; }  // held so: none of our programs has it open
    // Exclusive and marked so with a flock: no other program writes it.
    bool Alone() const { return alone_; }
    bool Writable() const { return writable_; }
    // The file as held open: its device and inode, owner and mode.
    bool Stat(struct stat* st) const;

    uint32_t Count() const { return count_; }   // rows as last known, unflushed ones included
    uint32_t RefreshCount();                    // shared: re-reads the header's count

    // One row (RecordLength() bytes); false past the end or on a read error.
    // Shared, it is read from the file every time.
    bool ReadRow(uint32_t recno, char* row);
    // The same for a scan, row after row: shared, the row may come from a
    // block read ahead less than kScanWindowMs ago, provided no table object
    // of this process has written or locked anything since. Such a row is
    // what a read at the time of the block would have given: as current as
    // an unlocked read can be.
    bool ReadRowInScan(uint32_t recno, char* row);
    static constexpr int kScanWindowMs = kFreshWindowMs;
    bool WriteRow(uint32_t recno, const char* row);
    // Writes `n` rows that follow each other from `first` on, in one write
    // where they are all on the disk.
    bool WriteRows(uint32_t first, const char* rows, uint32_t n);
    // Appends `n` rows and returns the first new row number; 0 when the file
    // cannot be written or (with `lockFirst`) the new row cannot be locked
    // because another object holds the file lock: then `*inUse` is set.
    uint32_t Append(const char* rows, uint32_t n, bool lockFirst, bool* inUse);
    bool Flush();                 // appended rows, then the header's count
    bool Sync();                  // Flush, then fdatasync
    // Drops every row from `count` + 1 on (for zap and pack).
    bool Truncate(uint32_t count);
    // Moves the rows that `keep` accepts to the front, in order, and drops
    // the rest; the new row count. `progress` sees (row, count) now and then.
    // Every row from the first one dropped on is written anew in one write,
    // the kept ones in order and the dropped ones after them, before the
    // count drops: wherever a pack stops, the file holds each row once, as
    // it was, or with the dropped rows still counted after the kept ones
    // (marked deleted, when those are what `keep` refuses), or packed. Those
    // rows are held in memory meanwhile. `beforeChange` is called before
    // that write, which is not made when it says false; `*changed` tells
    // whether it was made, failure or not (row numbers have moved then).
    std::optional<uint32_t> Compact(const std::function<bool(const char* row)>& keep,
                                    const std::function<void(long, long)>& progress,
                                    const std::function<bool()>& beforeChange = {}, bool* changed = nullptr);
    // Exclusive: writes the rows that `keep` accepts, in order, to a new file
    // beside `path` (this table's file), opens it exclusively and puts it in
    // the place of `path` with one rename. Until the rename the old file is
    // untouched, so a failure or a crash half way loses nothing; afterwards
    // this object is stale and the caller works on the one returned. Null,
    // with nothing changed, when the new file cannot be written (`*stop`
    // then says why where its caller may do something about it), or
    // `beforeSwap`, called just before the rename, says false. The new file
    // is named for the table (PackCopyOf; see RemoveLeftCopy).
    enum class PackStop {
        None,
        Owner,           // the new file cannot be given the old one's owner and group
        FileInTheWay,    // something at the new file's name that cannot be removed
        FolderInTheWay,  // a folder at the new file's name
    };
    std::unique_ptr<DbfFile> PackBeside(const std::string& path, const std::function<bool(const char* row)>& keep,
                                        const std::function<void(long, long)>& progress, PackStop* stop = nullptr,
                                        const std::function<bool()>& beforeSwap = {});
    // Exclusive and writable, while `path` still names this file: removes
    // the new file that a pack of it stopped before its rename left beside
    // it (nobody else can be packing it now).
    void RemoveLeftCopy(const std::string& path);
    // Reads every row (Count() of them, once flushed), in large blocks:
    // `visit` gets each block's first record number, its count of rows and
    // the rows side by side. With `threads` above 1, a large table's rows
    // are shared among up to that many threads in runs of whole blocks, each
    // read in order, and `visit` is called on those threads at once. False
    // when a read fails; what `visit` throws is thrown once all have ended.
    bool ForEachBlock(const std::function<void(uint32_t first, uint32_t rows, const char* data)>& visit,
                      unsigned threads = 1);

    bool LockRow(uint32_t recno);
    void UnlockRow(uint32_t recno);
    // Shared, taking the file lock reads the row count again and drops the
    // rows read ahead: nobody can append or write while it is held.
    bool LockFile();
    void UnlockFile();

private:
    DbfFile() = default;
    bool ReadAt(uint64_t offset, char* buf, size_t n);
    bool WriteAt(uint64_t offset, const char* buf, size_t n);
    bool WriteDateAndCount(uint32_t count);
    uint64_t RowOffset(uint32_t recno) const { return h_.headerLength + uint64_t(recno - 1) * h_.recordLength; }
    void DropCache() {
        cacheRows_ = 0;
        kept_.clear();
        keptBytes_ = 0;
    }
    // Alone: row `recno` (at most written_) from the kept blocks.
    bool ReadKept(uint32_t recno, char* row);
    static constexpr size_t kKeptBytes = 64 * 1024 * 1024;

    int fd_ = -1;
    bool shared_ = true;
    bool exclusive_ = false;
    bool alone_ = false;
    bool writable_ = false;
    dbf::Header h_;
    uint32_t count_ = 0;        // rows including pending ones
    uint32_t written_ = 0;      // rows on disk and counted in the header
    std::string pending_;       // alone: appended rows after `written_`
    bool FillCache(uint32_t first, uint32_t rows);
    void Mirror(uint32_t recno, const char* row);  // a row written: into the rows read ahead and kept
    std::string cache_;         // a block of rows read ahead
    uint32_t cacheFirst_ = 0, cacheRows_ = 0;
    uint64_t cacheGeneration_ = 0;  // shared: the process's change count when read
    int64_t cacheTime_ = 0;         // shared: when read, in ms
    // Alone: blocks of rows by block number (rows from number * rows a
    // block + 1), each holding the rows the file had when it was read.
    std::unordered_map<uint32_t, std::string> kept_;
    size_t keptBytes_ = 0;
};

// The file a path names, through symbolic links, so that what is written
// beside a table goes beside the real file and a link stays a link.
std::string RealFile(const std::string& path);
// Where an exclusive pack of the table at `path` writes its new file:
// beside the real file, named for it.
std::string PackCopyOf(const std::string& path);
// Puts the folder entry of `file` (made, renamed) on the disk.
void SyncFolder(const std::string& file);

}  // namespace rdd
