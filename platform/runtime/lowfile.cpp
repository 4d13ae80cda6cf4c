#include "lowfile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace rt {

namespace {
// The open lock's byte, asked for with a lock of `type`: set (F_OFD_SETLK)
// or looked up (F_OFD_GETLK, which fills in the conflicting lock, if any).
int OpenLock(int fd, int command, struct flock& fl, short type) {
    fl = {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = kOpenLockOffset;
    fl.l_len = 1;
    int r;
    do r = ::fcntl(fd, command, &fl);
    while (r == -1 && errno == EINTR);
    return r;
}

bool TryLock(int fd, short type) {
    struct flock fl;
    return OpenLock(fd, F_OFD_SETLK, fl, type) == 0;
}

// Whether another open holds a lock that a lock of `type` would conflict
// with; for a descriptor whose access cannot take that lock itself.
bool Conflicts(int fd, short type) {
    struct flock fl;
    return OpenLock(fd, F_OFD_GETLK, fl, type) != 0 || fl.l_type != F_UNLCK;
}
}  // namespace

int FOpen(std::string_view file, unsigned mode) {
    int asked = O_RDONLY;
    switch (mode & 0x0F) {
    case FO_WRITE: asked = O_WRONLY; break;
    case FO_READWRITE: asked = O_RDWR; break;
    default: break;
    }
    // The sharing is a lock on the open, and a write lock needs write
    // access, a read lock read access: the file is opened for both where it
    // allows it, so that the mode's lock can be taken whatever access was
    // asked. A file that refuses that is opened with the access asked.
    const std::string path(file);
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0 && asked != O_RDWR && (errno == EACCES || errno == EROFS))
        fd = ::open(path.c_str(), asked | O_CLOEXEC);
    if (fd < 0) return -1;
    const int access = ::fcntl(fd, F_GETFL) & O_ACCMODE;
    const bool canRead = access != O_WRONLY, canWrite = access != O_RDONLY;

    // Exclusive and deny-write opens take the write lock, which any other
    // open stands against; shared opens the read lock, which only an
    // exclusive open stands against.
    const unsigned share = mode & 0x70;
    const bool exclusive = share == FO_EXCLUSIVE || share == FO_DENYWRITE || share == FO_DENYREAD;
    bool ok;
    if (exclusive) {
        // Without write access: no other open at all, then the read lock
        // keeps exclusive opens away, as the table server's read-only
        // exclusive open does.
        ok = canWrite ? TryLock(fd, F_WRLCK) : !Conflicts(fd, F_WRLCK) && TryLock(fd, F_RDLCK);
    } else {
        ok = canRead ? TryLock(fd, F_RDLCK) : !Conflicts(fd, F_RDLCK);
    }
    if (!ok) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool FClose(int handle) { return handle >= 0 && ::close(handle) == 0; }

}  // namespace rt
