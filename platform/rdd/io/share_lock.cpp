#include "rdd/io/share_lock.h"

#include <sys/file.h>
#include <sys/vfs.h>

#include <cerrno>

namespace rdd::share {

namespace {

long StatFsType(int fd) {
    struct statfs st {};
    return fstatfs(fd, &st) == 0 ? long(st.f_type) : 0;
}

FsTypeProbe g_probe = nullptr;

// File systems whose clients may carry flock over to byte-range locks, or
// that other machines (or user-space servers) share.
constexpr unsigned long kRemote[] = {
    0x6969,      // NFS
    0x517B,      // SMB
    0xFF534D42,  // CIFS
    0xFE534D42,  // SMB2
    0x65735546,  // FUSE
    0x01021997,  // 9P
    0x00C36400,  // Ceph
    0x5346414F,  // AFS
    0x73757245,  // Coda
    0x0BD00BD0,  // Lustre
    0x01161970,  // GFS2
    0x7461636F,  // OCFS2
};

}  // namespace

bool FlockKeptApart(long fsType) {
    const unsigned long type = (unsigned long)fsType & 0xFFFFFFFFul;
    for (unsigned long remote : kRemote)
        if (type == remote) return false;
    return true;
}

void SetFsTypeProbe(FsTypeProbe probe) { g_probe = probe; }

Taken Take(int fd, Mode mode) {
    if (!FlockKeptApart(g_probe ? g_probe(fd) : StatFsType(fd))) return Taken::None;
    int r;
    do r = flock(fd, (mode == Mode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB);
    while (r != 0 && errno == EINTR);
    return r == 0 ? Taken::Flock : errno == EWOULDBLOCK ? Taken::InUse : Taken::None;
}

}  // namespace rdd::share
