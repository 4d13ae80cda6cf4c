/*
 * Wraps one descriptor of an index file, which Open and Adopt hand to an NtxFile and its
 * destructor closes. Reads and writes name their offsets, so they share no file position. They do
 * not take the index lock themselves: that is left to the caller, as a rule through a LockGuard
 * around the whole operation.
 */
#include "rdd/ntx/ntx_file.h"

#include "rdd/io/file_system_type.h"
#include "rdd/io/local_changes.h"

#include "rdd/io/write_hook.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rdd::ntx {

std::unique_ptr<NtxFile> NtxFile::Open(const std::string& path, bool readOnly, bool create,
                                       OpenResult* result) {
    // O_CLOEXEC matters for the lock too: the lock belongs to the open file description, so a
    // program started with a copy of the descriptor could keep it held.
    int flags = (readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC | (create ? O_CREAT : 0);
    int fd;
    do {
        fd = ::open(path.c_str(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        *result = errno == ENOENT ? OpenResult::Missing
                  : errno == EACCES || errno == EPERM || errno == EROFS ? OpenResult::Denied
                                                                         : OpenResult::Failed;
        return nullptr;
    }
    return Adopt(fd, readOnly, result);
}

// The descriptor has one owner from here on: it is closed here on refusal, otherwise by the
// destructor.
std::unique_ptr<NtxFile> NtxFile::Adopt(int fd, bool readOnly, OpenResult* result) {
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        *result = OpenResult::Failed;
        return nullptr;
    }
    *result = OpenResult::Ok;
    return std::unique_ptr<NtxFile>(new NtxFile(fd, readOnly));
}

NtxFile::~NtxFile() { ::close(fd_); }

bool NtxFile::Lock(bool exclusive) {
    if (exclusive) NoteLocalChange();
    struct flock fl {};
    // A write lock needs a descriptor open for writing, so a read-only file takes the shared lock
    // even when exclusive is asked for.
    fl.l_type = exclusive && !readOnly_ ? F_WRLCK : F_RDLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = kLockOffset;
    fl.l_len = 1;
    // Open-file-description locks require l_pid to be 0; the kernel refuses other values.
    fl.l_pid = 0;
    int rc;
    do {
        rc = fcntl(fd_, F_OFD_SETLKW, &fl);
    } while (rc != 0 && errno == EINTR);
    return rc == 0;
}

void NtxFile::Unlock() {
    struct flock fl {};
    fl.l_type = F_UNLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = kLockOffset;
    fl.l_len = 1;
    fl.l_pid = 0;
    fcntl(fd_, F_OFD_SETLK, &fl);
}

uint64_t NtxFile::Size() const {
    struct stat st {};
    return fstat(fd_, &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
}

std::optional<NtxFile::Stamp> NtxFile::Changed() const {
    struct stat st {};
    if (fstat(fd_, &st) != 0) return std::nullopt;
    return Stamp{st.st_ctim.tv_sec, st.st_ctim.tv_nsec};
}

bool NtxFile::Read(uint64_t offset, fmt::Page& page) const { return Read(offset, page.data(), page.size()); }

namespace {

// Repeats a pread or pwrite until all is done; false on an error or the end of the file.
template <typename Io, typename Ptr>
bool Whole(Io io, int fd, Ptr data, size_t size, uint64_t offset) {
    size_t done = 0;
    while (done < size) {
        ssize_t n = io(fd, data + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        // Zero bytes means the end of the file, where going on would loop for ever. Bytes already
        // moved stay moved, so a failed write may have changed the first part of its range.
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool NtxFile::Read(uint64_t offset, void* data, size_t size) const {
    return Whole(::pread, fd_, static_cast<char*>(data), size, offset);
}

bool NtxFile::Write(uint64_t offset, const void* data, size_t size) {
    if (readOnly_) return false;
    // The hook runs once for a whole Write, however many pwrite calls follow, so a rebuild's image
    // counts as one write.
    io::BeforeWrite();
    NoteLocalChange();
    return Whole(::pwrite, fd_, static_cast<const char*>(data), size, offset);
}

bool NtxFile::Truncate(uint64_t size) {
    int rc;
    do {
        rc = ::ftruncate(fd_, static_cast<off_t>(size));
    } while (rc != 0 && errno == EINTR);
    return rc == 0;
}

}  // namespace rdd::ntx

namespace rdd::ntx {

share::Taken NtxFile::TakeShare(share::Mode mode) { return share::Take(fd_, mode); }

bool NtxFile::OnLocalFileSystem() const { return fstype::KnownLocal(fstype::Of(fd_)); }

// Offset 0 with length 0 covers the whole file. Nothing is promised about surviving a crash; that
// takes Sync.
void NtxFile::StartSync() { ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE); }

bool NtxFile::Sync() {
    int rc;
    do {
        rc = ::fdatasync(fd_);
    } while (rc != 0 && errno == EINTR);
    return rc == 0;
}

}  // namespace rdd::ntx
