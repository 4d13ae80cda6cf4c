#pragma once
// Writing one field of the current row straight through to the table, as
// bound controls and browser cells do: the row is locked for the write,
// written, committed and unlocked. False when the lock, the write or the
// Commit is refused (the table's status tells why).
#include "runtime/value.h"

#include <string>
#include <string_view>

namespace rdd {
class DBSERVER;
}

namespace gui {

// `why`, when given, receives the table's description of a refusal.
bool WriteField(rdd::DBSERVER& table, std::string_view field, const rt::Value& value, std::string* why = nullptr);

}  // namespace gui
