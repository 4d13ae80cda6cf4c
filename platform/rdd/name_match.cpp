/*
 * Matches names with the ASCII letters folded to upper case: byte by byte for file names looked up
 * in a directory, and eight bytes at a time for field names packed into two-word keys. Bytes
 * outside a to z pass unchanged, so accented letters must match exactly.
 */
#include "name_match.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>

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
        // readdir gives no set order, so the smallest match is kept: GAP.DBF beats Gap.dbf, as A
        // (65) sorts before a (97). IsFile comes last to spare losing entries a stat.
        if ((best.empty() || entry < best) && IsFile(dir + std::string(entry))) best = entry;
    }
    closedir(d);
    return best;
}

}  // namespace rdd

namespace rdd {

namespace {

// Upper case of the ASCII letters of eight bytes at once.
uint64_t FoldWord(uint64_t x) {
    constexpr uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    uint64_t low7 = x & ~highs;
    // Sets a byte's top bit from a on (0x61 + 0x1F = 0x80), as the next sum does from the byte
    // after z (0x7B + 5 = 0x80). Neither carries into the next byte: the largest is 0x7F + 0x1F =
    // 0x9E. The mark 0x80 shifted right by two is the 0x20 between a and A.
    uint64_t atLeastA = low7 + (0x80 - 'a') * ones;
    uint64_t aboveZ = low7 + (0x80 - 'z' - 1) * ones;
    uint64_t lower = atLeastA & ~aboveZ & ~x & highs;
    return x - (lower >> 2);
}

}  // namespace

bool MakeNameKey(std::string_view name, NameKey* key) {
    if (name.empty() || name.size() > 16) return false;
    // Little-endian words of the name, zero-filled past its end.
    auto word = [](const char* p, size_t n) {
        uint64_t w = 0;
        if (n >= 8) {
            std::memcpy(&w, p, 8);
            return w;
        }
        for (size_t i = 0; i < n; ++i) w |= uint64_t(static_cast<unsigned char>(p[i])) << (8 * i);
        return w;
    };
    const size_t n = name.size();
    key->a = word(name.data(), n);
    key->b = n > 8 ? word(name.data() + 8, n - 8) : 0;
    key->a = FoldWord(key->a);
    key->b = FoldWord(key->b);
    return true;
}

}  // namespace rdd
