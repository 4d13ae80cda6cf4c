#pragma once
// Whether two names lead to one file or folder: by device and inode, so that
// another path to it (a link, a bind mount of its folder) is the same, and
// another file that took its name since is not.
#include <sys/stat.h>

#include <string>

namespace rdd {

bool SameFile(const struct stat& a, const struct stat& b);
// Names that lead to no file are the same only as the same text.
bool SameFile(const std::string& a, const std::string& b);

}  // namespace rdd
