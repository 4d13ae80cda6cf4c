#pragma once
// Locks on a table file, placed where other DBFNTX programs sharing the
// tables look for them. They are open-file-description locks: each table
// object opens the file itself, so its locks also hold against the other
// objects of this process, and they go when the object closes the file or
// the process ends.
#include <sys/types.h>

namespace rdd::locks {

constexpr off_t kAppend = 1000000000;         // 1 byte: appends and the header's count
constexpr off_t kRowBase = 1000000000;        // row n: 1 byte at kRowBase + n
constexpr off_t kFileStart = 1000000001;      // the whole-file lock
constexpr off_t kFileLength = 1000000000;
constexpr off_t kOpen = 2000000001;           // 1 byte: read lock = open shared, write lock = exclusive

enum class Kind { Read, Write };

// Non-blocking; false when another open file description holds a
// conflicting lock (or the descriptor does not allow the lock).
bool TryLock(int fd, off_t start, off_t length, Kind kind);
// Waits for the lock; false on an error.
bool WaitLock(int fd, off_t start, off_t length, Kind kind);
void Unlock(int fd, off_t start, off_t length);
// Whether another open file description holds a write lock on part of the
// range (false too when it cannot be asked).
bool WriteLocked(int fd, off_t start, off_t length);

inline off_t RowOffset(long recno) { return kRowBase + recno; }

}  // namespace rdd::locks
