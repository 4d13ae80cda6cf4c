#pragma once
// Reading back the value that an edit field shows: the shown text, the
// picture that formatted it and a type code give a number, a string, a
// logic value or a date.
#include "runtime/date.h"
#include "runtime/value.h"

#include <string>
#include <string_view>

namespace controls {

// Type code: its first letter in either case selects the type ("N", "C",
// "L", "D"); a two-letter code ending in "0" ("N0", "C0") asks for nothing
// instead of zero or blanks when the text gives nothing. Any other letter
// gives NIL. The picture is read in capitals.
rt::Value PICTURETOVALUE(std::string_view text, std::string_view picture, std::string_view typeCode);

// A number, or NIL (blank flag and no digits). Digits are aligned with the
// template at the decimal separator of the settings; a number with
// decimals carries their count.
rt::Value PICTURETONUMBER(std::string_view text, std::string_view picture, bool blank);
// Under "@R" the template's literal places are left out of the text.
std::string PICTURETOSTRING(std::string_view text, std::string_view picture, bool blank);
// True for the nation module's words for true and yes (English words when
// the picture holds "L").
bool PICTURETOLOGIC(std::string_view text, std::string_view picture, bool blank);
// In the current date format, or day first under "@E"; the empty date when
// the text is no date.
rt::Date PICTURETODATE(std::string_view text, std::string_view picture, bool blank);

}  // namespace controls
