#pragma once
// The date format as a text ("MM/DD/YYYY", "dd.mm.yy"), over the date order,
// separator and century settings, and the runtime's date/text conversions.
#include "date.h"

#include <string>
#include <string_view>

namespace rt {

// The current format in capitals: "MM/DD/YYYY", "DD.MM.YY", "YYYY-MM-DD".
std::string GetDateFormat();
// Sets order, separator and century from a format in either case; returns
// the previous format. A format without all of D, M and Y changes nothing.
std::string SetDateFormat(std::string_view format);

// A text read as a date in the current format; the empty date when the text
// is blank or no valid date.
Date CToD(std::string_view text);
// A date as text in the current format (blanks in its shape when empty).
std::string DToC(Date d);

}  // namespace rt
