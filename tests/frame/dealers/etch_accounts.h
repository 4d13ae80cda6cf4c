#pragma once
// Etch accounts as a clerk may type them into the dealer windows, and the
// message that refuses each ("" when it is taken).
#include "frame/dealers/etch_account.h"

#include <ostream>

namespace frametest {

struct AccountCase {
    const char* name;
    const char* account;
    const char* refusal;
};

inline const AccountCase kAccountCases[] = {
    {"Plain", "AB12", ""},
    {"FiveCharacters", "ABCDE", ""},
    {"DotInside", "A.B", ""},
    {"Empty", "", ""},
    {"SixCharacters", "ABCDEF", dealers::kEtchAccountTooLong},
    {"Slash", "AB/12", dealers::kEtchAccountNoFileName},
    {"Backslash", "AB\\1", dealers::kEtchAccountNoFileName},
    {"Dot", ".", dealers::kEtchAccountNoFileName},
    {"DotDot", "..", dealers::kEtchAccountNoFileName},
    {"Colon", "C:12", dealers::kEtchAccountNoFileName},
    {"Star", "A*", dealers::kEtchAccountNoFileName},
    {"Question", "A?", dealers::kEtchAccountNoFileName},
    {"Quote", "A\"B", dealers::kEtchAccountNoFileName},
    {"Angle", "A<B", dealers::kEtchAccountNoFileName},
    {"Bar", "A|B", dealers::kEtchAccountNoFileName},
    {"ControlCharacter", "A\tB", dealers::kEtchAccountNoFileName},
};

inline void PrintTo(const AccountCase& c, std::ostream* os) { *os << c.name; }

}  // namespace frametest
