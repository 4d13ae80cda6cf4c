#pragma once
// The etch account names the transfer file, and it comes from the table, so
// it must not be able to name a path or a file that Windows refuses.
#include <string>
#include <string_view>

namespace reports {

// Why the account (already trimmed) cannot stand in a file name; "" when it can.
std::string AccountRefusal(std::string_view account);
// The account as a message can show it: control characters as "?".
std::string Printable(std::string_view text);

}  // namespace reports
