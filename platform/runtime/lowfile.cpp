#include "lowfile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace rt {

namespace {
bool TryLock(int fd, short type) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = kOpenLockOffset;
    fl.l_len = 1;
    int r;
    do r = ::fcntl(fd, F_OFD_SETLK, &fl);
    while (r == -1 && errno == EINTR);
    return r == 0;
}
}  // namespace

int FOpen(std::string_view file, unsigned mode) {
    int flags = O_CLOEXEC;
    switch (mode & 0x0F) {
    case FO_WRITE: flags |= O_WRONLY; break;
    case FO_READWRITE: flags |= O_RDWR; break;
    default: flags |= O_RDONLY; break;
    }
    int fd = ::open(std::string(file).c_str(), flags);
    if (fd < 0) return -1;
    const unsigned share = mode & 0x70;
    const bool exclusive = share == FO_EXCLUSIVE || share == FO_DENYWRITE || share == FO_DENYREAD;
    // A descriptor opened for reading alone cannot take a write lock: it
    // keeps others from an exclusive open with a read lock instead, as the
    // table server does for a read-only exclusive open.
    bool ok = exclusive ? TryLock(fd, F_WRLCK) || ((flags & O_ACCMODE) == O_RDONLY && TryLock(fd, F_RDLCK))
                        : (flags & O_ACCMODE) == O_WRONLY || TryLock(fd, F_RDLCK);
    if (!ok) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool FClose(int handle) { return handle >= 0 && ::close(handle) == 0; }

}  // namespace rt
