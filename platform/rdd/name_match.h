#pragma once
// File names matched without regard to letter case, as the tables' users
// name them ("GAP_PIN" and "Gap_Pin.dbf" reach one file).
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
