#pragma once
// The share mode of an open table or index file as other programs on Linux
// look for it: a flock, shared (LOCK_SH) or exclusive (LOCK_EX), taken
// without waiting. Like an open-file-description lock it belongs to the open
// file, so two objects of one process that open the file each still
// conflict. It is taken only where the file system keeps flock apart from
// byte-range locks: the NFS and SMB clients (and FUSE file systems) may turn
// it into a byte-range lock over the whole file, which would then conflict
// with every row lock of another workstation. There the byte-range lock that
// marks the open is all there is (see file_system_type.h).
#include <sys/types.h>

namespace rdd::share {

enum class Mode { Shared, Exclusive };

// What Take did.
enum class Taken {
    Flock,  // the flock is held: programs that heed it keep away
    None,   // no flock, as the file system keeps none apart or has none
    InUse,  // another open file holds a mode that conflicts
};

// Takes the mode on `fd` where the file system allows it.
Taken Take(int fd, Mode mode);

}  // namespace rdd::share
