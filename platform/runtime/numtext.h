#pragma once
// Conversions between numbers and their plain text: `Val` reads a number at
// the start of a text, `Str` writes one right-aligned in a fixed width.
// Both use "." as decimal point unless told otherwise; the locale's
// separators belong to the picture formatter (transform.h).
#include "value.h"

#include <string>
#include <string_view>

namespace rt {

// A formatted text and whether the number did not fit. An overflowing
// number is shown as a row of "*" as wide as the field; callers test
// `overflow`, never the stars (a "*" fill picture shows stars too).
struct Formatted {
    std::string text;
    bool overflow = false;
};

// Reads the number at the start of `text`: leading blanks, an optional "+"
// or "-", digits, `decimalSep` and digits; reading stops at the first
// character that belongs to no number. A text without digits gives 0.
// The result carries the count of fraction digits read as its decimals.
Number Val(std::string_view text, char decimalSep = '.');

// `value` with `decimals` decimals, rounded half away from zero, "." as the
// decimal point, a "-" right before the first digit, right-aligned in
// `width` characters. A number that needs more than `width` characters
// gives `width` stars and overflow. Zero shows as "0" or "0.00", never "-0".
Formatted StrChecked(double value, int width, int decimals);
std::string Str(double value, int width, int decimals);
// The default form: ten places for the whole part and, when the number has
// decimals, a point and its decimals (the decimals setting instead when the
// fixed-decimals setting is on).
std::string Str(const Number& n);
int DefaultDecimals(const Number& n);

// The decimal digits of |value| rounded half away from zero to `decimals`
// places; `whole` has no leading zeros ("0" for a zero whole part). Rounding
// starts from the shortest text that reads back as the same double, so
// 2.675 rounds to 2.68. `finite` is false for infinities and NaN.
struct DecimalDigits {
    std::string whole;
    std::string fraction;  // exactly `decimals` digits
    bool negative = false;
    bool zero = true;      // every digit is 0
    bool finite = true;
};
DecimalDigits RoundDigits(double value, int decimals);

}  // namespace rt
