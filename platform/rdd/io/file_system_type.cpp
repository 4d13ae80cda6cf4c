#include "rdd/io/file_system_type.h"

#include <linux/magic.h>
#include <sys/vfs.h>

#include <algorithm>
#include <iterator>

namespace rdd::fstype {

namespace {

Probe g_probe = nullptr;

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

// File systems of one machine's own disks or memory. Overlay counts: its
// upper layer, where every write goes, lies on one of these.
constexpr unsigned long kLocal[] = {
    EXT4_SUPER_MAGIC,       // ext2, ext3, ext4
    XFS_SUPER_MAGIC,
    BTRFS_SUPER_MAGIC,
    TMPFS_MAGIC,
    RAMFS_MAGIC,
    F2FS_SUPER_MAGIC,
    REISERFS_SUPER_MAGIC,
    NILFS_SUPER_MAGIC,
    OVERLAYFS_SUPER_MAGIC,
    MSDOS_SUPER_MAGIC,      // vfat
    EXFAT_SUPER_MAGIC,
    0x3153464A,             // JFS
    0x2FC12FC1,             // ZFS
    0xCA451A4E,             // bcachefs
};

bool Among(long type, const unsigned long* begin, const unsigned long* end) {
    return std::find(begin, end, (unsigned long)type & 0xFFFFFFFFul) != end;
}

}  // namespace

long Of(int fd) {
    if (g_probe) return g_probe(fd);
    struct statfs st {};
    return fstatfs(fd, &st) == 0 ? long(st.f_type) : 0;
}

void SetProbe(Probe probe) { g_probe = probe; }

bool FlockKeptApart(long type) { return !Among(type, std::begin(kRemote), std::end(kRemote)); }

bool KnownLocal(long type) { return Among(type, std::begin(kLocal), std::end(kLocal)); }

}  // namespace rdd::fstype
