/*
 * Compares paths as text first, then by the file stat reaches through links.
 */
#include "same_file.h"

namespace rdd {

// With no slash, npos + 1 wraps to 0: the whole path is returned.
std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool SameFile(const std::string& a, const std::string& b) {
    if (a == b) return true;
    struct stat sa, sb;
    if (stat(a.c_str(), &sa) != 0 || stat(b.c_str(), &sb) != 0) return false;
    return SameFile(sa, sb);
}

}  // namespace rdd
