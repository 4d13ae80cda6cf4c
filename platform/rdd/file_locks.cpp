/*
 * Builds the flock record for a byte range and passes it to fcntl with the open-file-description
 * commands. Taking, waiting and unlocking share Set, while WriteLocked only asks and leaves the
 * locks as they are.
 */
#include "file_locks.h"

#include <fcntl.h>

#include <cerrno>

namespace rdd::locks {

namespace {

struct flock Range(short type, off_t start, off_t length) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = length;
    fl.l_pid = 0;  // required for open-file-description locks
    return fl;
}

bool Set(int fd, int cmd, short type, off_t start, off_t length) {
    struct flock fl = Range(type, start, length);
    int r;
    // A signal can interrupt the call, above all a waiting one, so it is repeated.
    do r = fcntl(fd, cmd, &fl);
    while (r == -1 && errno == EINTR);
    return r == 0;
}

short Type(Kind k) { return k == Kind::Read ? F_RDLCK : F_WRLCK; }

}  // namespace

bool TryLock(int fd, off_t start, off_t length, Kind kind) {
    return Set(fd, F_OFD_SETLK, Type(kind), start, length);
}

bool WaitLock(int fd, off_t start, off_t length, Kind kind) {
    return Set(fd, F_OFD_SETLKW, Type(kind), start, length);
}

void Unlock(int fd, off_t start, off_t length) { Set(fd, F_OFD_SETLK, F_UNLCK, start, length); }

bool WriteLocked(int fd, off_t start, off_t length) {
    // A read lock conflicts only with write locks, so asking for one passes over other readers.
    struct flock fl = Range(F_RDLCK, start, length);
    return fcntl(fd, F_OFD_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
}

}  // namespace rdd::locks
