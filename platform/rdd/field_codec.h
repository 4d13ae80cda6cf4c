#pragma once
// Field values to and from the bytes a DBF row stores: C text as it is
// (Windows-1252, blank-filled), N right-aligned digits with the field's
// decimals, D "YYYYMMDD", L "T"/"F".
#include "dbserver.h"  // DbField

#include "runtime/value.h"

#include <string>

namespace rdd {

// The value of `f` stored at `bytes` (f.length bytes).
rt::Value DecodeField(const DbField& f, const char* bytes);

// The blank value of `f`: blanks of full width, 0, the empty date, false.
rt::Value BlankValue(const DbField& f);

// Writes `v` into `bytes` (f.length bytes). False, and `bytes` untouched,
// when the value is of another type than the field's or a number does not
// fit its width and decimals. Text longer than the field is cut.
bool EncodeField(const DbField& f, const rt::Value& v, char* bytes);

// Writes a value read as text (an imported line's value) into `bytes`:
// text cut to the width, numbers, dates ("YYYYMMDD" or the locale's order)
// and logicals parsed, what does not parse left blank.
void EncodeText(const DbField& f, std::string_view text, char* bytes);

// The digits of `value` to `length` with `decimals`, rounded half away from
// zero; empty when they do not fit.
std::string FormatNumber(double value, int length, int decimals);

}  // namespace rdd
