#pragma once
// The runtime's ordering of two values: numbers by size, dates by date,
// logic false before true, texts byte by byte (Windows-1252 codes). Values
// of different kinds order by kind: nothing (NIL), logic, number, date,
// text; an empty date goes before every other date.
#include "value.h"

namespace rt {

// Below 0 when a goes before b, above 0 when after, 0 when equal.
int CompareValues(const Value& a, const Value& b);

}  // namespace rt
