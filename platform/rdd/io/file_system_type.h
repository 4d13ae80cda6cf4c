#pragma once
// The kind of file system a table or index file lies on (statfs's f_type),
// and what each kind allows. A client of a network or FUSE file system may
// carry a flock over to a byte-range lock over the whole file, and may
// answer a read or a change time from what it cached, which only taking a
// lock makes it read afresh.
namespace rdd::fstype {

// The type of the file system an open file lies on; 0 when it cannot be
// told. Tests put their own probe in place (nullptr puts fstatfs back).
long Of(int fd);
using Probe = long (*)(int fd);
void SetProbe(Probe probe);

// Whether flock stays apart from byte-range locks on a file system of this
// type: local file systems yes; network and FUSE ones no.
bool FlockKeptApart(long type);

// Whether a file system of this type is known to be local, so that a read
// without a lock gives the file's bytes and change time as they are, not a
// client's copy of a moment ago. Types not known, network or FUSE: no.
bool KnownLocal(long type);

}  // namespace rdd::fstype
