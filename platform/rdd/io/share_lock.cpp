/*
 * Tries a flock without waiting where the file system type permits, and tells a conflicting holder
 * from a lock that cannot be had.
 */
#include "rdd/io/share_lock.h"

#include "rdd/io/file_system_type.h"

#include <sys/file.h>

#include <cerrno>

namespace rdd::share {

Taken Take(int fd, Mode mode) {
    if (!fstype::FlockKeptApart(fstype::Of(fd))) return Taken::None;
    int r;
    do r = flock(fd, (mode == Mode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB);
    while (r != 0 && errno == EINTR);
    return r == 0 ? Taken::Flock : errno == EWOULDBLOCK ? Taken::InUse : Taken::None;
}

}  // namespace rdd::share
