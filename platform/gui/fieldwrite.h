#pragma once
// Writing one field of the current row straight through to the table, as
// bound controls and browser cells do, and deleting a row shown: the row is
// locked for the write, written, committed and unlocked. False when the
// lock, the write or the Commit is refused (the table's status tells why).
#include "runtime/value.h"

#include <string>
#include <string_view>

namespace rdd {
class DBSERVER;
struct RowImage;
}  // namespace rdd

namespace gui {

// `why`, when given, receives the table's description of a refusal.
bool WriteField(rdd::DBSERVER& table, std::string_view field, const rt::Value& value, std::string* why = nullptr);

// The same into a row that was read earlier and shown: written only while
// the row, read again under its lock, still holds what was read (`image`,
// see DBSERVER::Image); the table stands on the row as read again.
enum class RowWrite { Written, Refused, RowChanged };
RowWrite WriteShownField(rdd::DBSERVER& table, const rdd::RowImage& image, std::string_view field,
                         const rt::Value& value, std::string* why = nullptr);
// The row shown marked deleted and committed, on the same terms.
RowWrite DeleteShownRow(rdd::DBSERVER& table, const rdd::RowImage& image, std::string* why = nullptr);

}  // namespace gui
