#pragma once
// Names of files and the files they lead to: a path's last part, and
// whether two names lead to one file or folder, by device and inode, so
// that another path to it (a link, a bind mount of its folder) is the same,
// and another file that took its name since is not. The one test of that
// for the table server and the windows over its tables.
#include <sys/stat.h>

#include <string>

namespace rdd {

// The last part of `path`, after its last "/": the file's own name.
std::string NameOf(const std::string& path);

bool SameFile(const struct stat& a, const struct stat& b);
// Names that lead to no file are the same only as the same text.
bool SameFile(const std::string& a, const std::string& b);

}  // namespace rdd
