#pragma once
// Formatting a number under a display picture: the text an edit field
// shows for its value.
//
// Rules (one place for all of them):
// - Picture: "@" with function letters, a blank, then the template; or a
//   template alone. Function letters, in either case:
//     "(" or ")"  a negative number stands in parentheses instead of a "-";
//     "X"         a negative number is followed by " DB";
//     "C"         a positive number is followed by " CR";
//     "Z"         a number that rounds to zero shows as blanks only;
//     "B"         the text is left-justified (blanks moved to the right).
//   Other letters are ignored. With "(" every text has one place more on
//   each side: a blank, or "(" right before the first digit and ")" at the
//   end. With "X" or "C" every text ends in three more places: " DB",
//   " CR" or three blanks. So texts of one picture are always equally wide.
// - Template: "9" and "#" are digit places; "$" and "*" are digit places
//   too, and a template holding "*" (else one holding "$") fills the unused
//   places left of the number with that character instead of blanks. The
//   first "." is the decimal point and shows as the decimal separator of
//   the settings; "," shows as the thousands separator when a digit stands
//   left of it, else as the fill. Every other character is copied.
// - The number is rounded half away from zero to the template's decimal
//   places; whole digits fill the whole places from the right, decimals the
//   decimal places from the left. A zero whole part shows one "0" in the
//   last whole place ("0.50", "  0"), unless the template has no whole place.
// - Sign: "-" takes the nearest unused digit or "," place left of the first
//   whole digit; zero is never negative.
// - Overflow: when the whole digits (with the "-") need more places than the
//   template has, the text is a row of "*" as wide as the text would be, and
//   `overflow` is set; callers test the flag, never the stars.
// - Default form (no template: an empty picture or function letters only):
//   the runtime's default number text (`Str` of numtext.h: ten places for
//   the whole part, a point and the number's decimals), with the decimal
//   separator of the settings; the function letters apply as above.
#include "numtext.h"
#include "value.h"

#include <string_view>

namespace rt {

Formatted Transform(const Number& n, std::string_view picture);

// A template for a numeric field of `length` places with `decimals`
// decimals and no picture of its own: "99999.99" for 8 and 2, "999" for 3.
std::string DefaultNumberTemplate(int length, int decimals);

}  // namespace rt
