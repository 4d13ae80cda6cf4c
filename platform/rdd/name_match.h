#pragma once
// File names matched without regard to letter case, as the tables' users
// name them ("GAP_PIN" and "Gap_Pin.dbf" reach one file).
#include <cstdint>
#include <string>
#include <string_view>

namespace rdd {

// ASCII letter case aside; no allocation.
bool SameNoCase(std::string_view a, std::string_view b);

// The name of the regular file in `folder` that equals `name` letter case
// aside: the exact name when it exists, else the first match in byte order;
// empty when there is none.
std::string FindNoCase(const std::string& folder, std::string_view name);

}  // namespace rdd

namespace rdd {

// A field name of up to 16 bytes folded to upper case in two words, so that
// looking a name up among a table's fields compares words, not letters.
struct NameKey {
    uint64_t a = 0, b = 0;
    bool operator==(const NameKey&) const = default;
};
// False when the name is empty or longer than 16 bytes.
bool MakeNameKey(std::string_view name, NameKey* key);

}  // namespace rdd
