/*
 * Formats a number under the field's picture, or under a default template when the picture is
 * empty.
 */
#include "numeric_spec.h"

#include "runtime/transform.h"

namespace controls {

rt::Formatted NumericSpec::TRANSFORM(double value) const {
    const rt::Number n{value, decimals};
    if (!picture.empty()) return rt::Transform(n, picture);
    return rt::Transform(n, rt::DefaultNumberTemplate(length, decimals));
}

}  // namespace controls
