#pragma once
// What a numeric or time edit field needs of its field spec: type letter,
// length, decimals and picture, and the text that shows a number.
#include "runtime/numtext.h"

#include <string>

namespace controls {

struct NumericSpec {
    char type = 'N';      // 'N' number; 'C' a time typed as digits ("99:99" in the picture)
    int length = 10;
    int decimals = 0;
    std::string picture;  // empty: the default template of length and decimals

    // The field's text for `value`, with explicit overflow.
    rt::Formatted TRANSFORM(double value) const;
    bool IsTime() const { return type == 'C'; }
};

}  // namespace controls
