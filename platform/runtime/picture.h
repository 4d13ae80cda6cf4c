#pragma once
// A display picture: either a template alone, or "@" with function letters,
// then (after the first blank) a template. "@( 9,999.99" has the function
// letter "(" and the template "9,999.99".
#include <string>
#include <string_view>

namespace rt {

struct Picture {
    bool hasFunctions = false;  // the picture starts with "@"
    std::string functions;      // the letters between "@" and the first blank
    std::string templ;          // after the first blank, untrimmed; the whole picture without "@"

    // Whether `letter` is among the function letters, in either case.
    bool Has(char letter) const;
};

Picture SplitPicture(std::string_view picture);

}  // namespace rt
