#pragma once
// A dealer's etch account names the etch transfer file
// ("<account>_<month><day><year>.dbf") and is copied into the etch table's
// five-character account, so the dealer windows take only accounts that can
// do both: empty, or at most five characters (trailing blanks aside) that a
// file name on this system and on Windows can hold, and neither "." nor "..".
// The etch windows show and look an account up in capitals, so one in small
// letters is refused too (the new dealer window's picture never gives one;
// the dealer grid's column, typed under its field spec, can).
#include <string>
#include <string_view>

namespace dealers {

inline constexpr int kEtchAccountWidth = 5;
inline constexpr const char* kEtchAccountTooLong = "The Etch ID can have at most 5 characters.";
inline constexpr const char* kEtchAccountNoFileName =
    "The Etch ID must name a transfer file: it cannot be . or .. nor hold / \\ : * ? \" < > | or a control character.";

inline constexpr const char* kEtchAccountSmallLetters = "The Etch ID must be typed in capital letters.";

bool EtchAccountTooLong(std::string_view account);
bool EtchAccountNamesNoFile(std::string_view account);
// The message that refuses the account; "" when the account can be used.
std::string EtchAccountRefusal(std::string_view account);

}  // namespace dealers
