#pragma once
// Writing one field of the current row straight through to the table, as
// bound controls and browser cells do: the row is locked for the write,
// written, committed and unlocked. False when the lock or the write is refused.
#include "runtime/value.h"

#include <string_view>

namespace rdd {
class DBSERVER;
}

namespace gui {

bool WriteField(rdd::DBSERVER& table, std::string_view field, const rt::Value& value);

}  // namespace gui
