#pragma once
// Numeric keys: the number's digits with leading zeros to the field width,
// a decimal point and the decimals when the field has them (dealer 3 in an
// N 5 field is "00003", 12.5 in an N 8.2 field is "00012.50").
//
// A negative number is written as its magnitude in that form with every
// digit d replaced by the character 92 - d ('0' becomes ',', '9' becomes
// '#'). These characters all sort below '0', and a larger magnitude gives a
// smaller key, so byte order is number order across signs.
#include <cstddef>
#include <string>
#include <string_view>

namespace rdd::ntx {

// From the text a DBF numeric field stores (blanks, an optional sign,
// digits, an optional point and decimals). Blank or unreadable text is 0.
std::string NumericKeyFromField(std::string_view stored, int width, int decimals);
// The same, of the field's width stored.size(), written to `key`.
void NumericKeyInto(std::string_view stored, int decimals, char* key);
// The keys of `count` fields of `width` bytes, the first at `stored` and
// each `storedStep` bytes after the one before, written `keyStep` bytes
// apart from `keys` on: a column of a block of rows.
void NumericKeysInto(const char* stored, size_t storedStep, size_t count, int width, int decimals, char* keys,
                     size_t keyStep);

// From a number, rounded to `decimals`. A number too wide for the field gives
// a key above (or, when negative, below) every key the field can hold.
std::string NumericKeyFromValue(double value, int width, int decimals);

}  // namespace rdd::ntx
