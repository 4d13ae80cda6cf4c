/*
 * Translates between a format text and the three date settings: order, separator and century.
 * Nothing is cached, so a change made by SetDateFormat shows in the next DToC or CToD.
 */
#include "datefmt.h"

#include "settings.h"

#include <cctype>

namespace rt {

std::string GetDateFormat() {
    const Settings& s = settings();
    const std::string y = s.century ? "YYYY" : "YY";
    const std::string sep(1, s.dateSeparator);
    switch (s.dateOrder) {
        case DateOrder::MDY: return "MM" + sep + "DD" + sep + y;
        case DateOrder::DMY: return "DD" + sep + "MM" + sep + y;
        case DateOrder::YMD: return y + sep + "MM" + sep + "DD";
    }
    return "";
}

std::string SetDateFormat(std::string_view format) {
    std::string previous = GetDateFormat();
    size_t posD = std::string::npos, posM = std::string::npos, posY = std::string::npos;
    int years = 0;
    char sep = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(format[i])));
        if (c == 'D' && posD == std::string::npos) posD = i;
        else if (c == 'M' && posM == std::string::npos) posM = i;
        else if (c == 'Y') {
            if (posY == std::string::npos) posY = i;
            ++years;
        } else if (c != 'D' && c != 'M' && !sep) {
            sep = format[i];
        }
    }
    if (posD == std::string::npos || posM == std::string::npos || posY == std::string::npos) return previous;
    Settings& s = settings();
    // Only the positions of the first D, M and Y count. "dd.mm.yy" has them at 0, 3 and 6, which
    // gives DMY with "." and the century off.
    if (posY < posM && posM < posD) s.dateOrder = DateOrder::YMD;
    else if (posD < posM) s.dateOrder = DateOrder::DMY;
    else s.dateOrder = DateOrder::MDY;
    s.dateSeparator = sep ? sep : '/';
    s.century = years >= 4;
    return previous;
}

Date CToD(std::string_view text) {
    std::optional<Date> d = Date::Parse(text);
    // Malformed text and blank text both end as the empty date, so a caller cannot tell them
    // apart.
    return d ? *d : Date();
}

std::string DToC(Date d) { return d.ToString(); }

}  // namespace rt
