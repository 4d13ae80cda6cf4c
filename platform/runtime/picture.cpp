/*
 * Splits a picture text into its function letters and its template, and looks letters up in either
 * case.
 */
#include "picture.h"

#include <cctype>

namespace rt {

bool Picture::Has(char letter) const {
    const int want = std::toupper(static_cast<unsigned char>(letter));
    for (char c : functions)
        if (std::toupper(static_cast<unsigned char>(c)) == want) return true;
    return false;
}

Picture SplitPicture(std::string_view picture) {
    Picture p;
    if (picture.empty() || picture.front() != '@') {
        p.templ = std::string(picture);
        return p;
    }
    p.hasFunctions = true;
    // The first blank ends the functions: "@R 999" gives "R" and "999", while "@R" alone leaves
    // the template empty.
    size_t blank = picture.find(' ');
    if (blank == std::string_view::npos) {
        p.functions = std::string(picture.substr(1));
    } else {
        p.functions = std::string(picture.substr(1, blank - 1));
        p.templ = std::string(picture.substr(blank + 1));
    }
    return p;
}

}  // namespace rt
