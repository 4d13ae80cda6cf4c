#pragma once
// Copies of the few bytes of a key or a key part.
#include <cstddef>
#include <cstring>

namespace rdd::ntx {

// n bytes, as two copies of a fixed size that overlap where n is between
// sizes: no call for the few bytes of a key.
inline void CopyShort(void* dest, const void* source, size_t n) {
    char* to = static_cast<char*>(dest);
    const char* from = static_cast<const char*>(source);
    if (n >= 16 && n <= 32) {
        std::memcpy(to, from, 16);
        std::memcpy(to + n - 16, from + n - 16, 16);
    } else if (n >= 8 && n < 16) {
        std::memcpy(to, from, 8);
        std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4 && n < 8) {
        std::memcpy(to, from, 4);
        std::memcpy(to + n - 4, from + n - 4, 4);
    } else {
        std::memcpy(to, from, n);
    }
}

}  // namespace rdd::ntx
