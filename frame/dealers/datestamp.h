#pragma once
// The date stamp of the etch batches and the transfer file's name stem.
#include "runtime/date.h"

#include <string>
#include <string_view>

namespace frame {

// Month, day and four-digit year run together without leading zeros:
// 7 March 2006 gives "372006"; the empty date gives "000".
std::string MONTHYEAR(const rt::Date& date);
// The name trimmed on both sides, "_", and MONTHYEAR of today.
std::string MAKEFILENAME(std::string_view name);

}  // namespace frame
