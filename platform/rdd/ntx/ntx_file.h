#pragma once
// The index file itself: page reads and writes, and the index lock.
//
// The lock is one byte at offset 1,000,000,000 of the index file, taken as
// a Linux open-file-description lock: shared while reading, exclusive while
// changing. Each NtxFile opens the file itself, so two objects of one
// process exclude each other just as two processes do.
#include "rdd/ntx/ntx_format.h"
#include "rdd/io/share_lock.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace rdd::ntx {

class NtxFile {
public:
    static constexpr off_t kLockOffset = 1000000000;

    enum class OpenResult { Ok, Missing, Denied, Failed };
    // Opens an existing file, or with `create` makes it (not truncating:
    // the caller truncates under the lock).
    static std::unique_ptr<NtxFile> Open(const std::string& path, bool readOnly, bool create,
                                         OpenResult* result);
    // Takes over `fd`, a file opened already (closed on failure too): only
    // a plain file is an index file.
    static std::unique_ptr<NtxFile> Adopt(int fd, bool readOnly, OpenResult* result);
    ~NtxFile();
    NtxFile(const NtxFile&) = delete;
    NtxFile& operator=(const NtxFile&) = delete;

    bool ReadOnly() const { return readOnly_; }
    // Waits for the lock; false only when the system refuses it.
    bool Lock(bool exclusive);
    void Unlock();

    uint64_t Size() const;  // 0 when unknown
    // When the file last changed (its status change time), which every
    // write by any process moves on and nobody can set back; nullopt when
    // it cannot be read.
    struct Stamp {
        int64_t seconds = 0, nanoseconds = 0;
        bool operator==(const Stamp&) const = default;
    };
    std::optional<Stamp> Changed() const;
    // False on a short read (the page lies past the end) or an I/O error.
    bool Read(uint64_t offset, fmt::Page& page) const;
    bool Read(uint64_t offset, void* data, size_t size) const;
    bool Write(uint64_t offset, const void* data, size_t size);
    bool Write(uint64_t offset, const fmt::Page& page) { return Write(offset, page.data(), page.size()); }
    bool Truncate(uint64_t size);
    bool Sync();  // fdatasync
    void StartSync();  // writing of changed pages begun, not waited for
    share::Taken TakeShare(share::Mode mode);  // see share_lock.h
    // The file lies on a file system known to be local (see file_system_type.h).
    bool OnLocalFileSystem() const;

private:
    NtxFile(int fd, bool readOnly) : fd_(fd), readOnly_(readOnly) {}
    int fd_;
    bool readOnly_;
};

// Holds the index lock for one operation.
class LockGuard {
public:
    LockGuard(NtxFile& f, bool exclusive) : f_(f), held_(f.Lock(exclusive)) {}
    ~LockGuard() {
        if (held_) f_.Unlock();
    }
    bool Held() const { return held_; }
    LockGuard(const LockGuard&) = delete;
    LockGuard& operator=(const LockGuard&) = delete;

private:
    NtxFile& f_;
    bool held_;
};

}  // namespace rdd::ntx
