#include "name_match.h"

#include <dirent.h>
#include <sys/stat.h>

namespace rdd {

namespace {

char Fold(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

bool IsFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

bool SameNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Fold(a[i]) != Fold(b[i])) return false;
    return true;
}

std::string FindNoCase(const std::string& folder, std::string_view name) {
    std::string dir = folder.empty() ? std::string(".") : folder;
    if (dir.back() != '/') dir += '/';
    if (IsFile(dir + std::string(name))) return std::string(name);
    DIR* d = opendir(dir.c_str());
    if (!d) return {};
    std::string best;
    while (dirent* e = readdir(d)) {
        std::string_view entry(e->d_name);
        if (!SameNoCase(entry, name)) continue;
        if ((best.empty() || entry < best) && IsFile(dir + std::string(entry))) best = entry;
    }
    closedir(d);
    return best;
}

}  // namespace rdd
