#include "gui/displayfocus.h"

namespace gui {

void DisplayFocus::Out(uint32_t window) {
    // A window that had not the focus as the program knows it loses it:
    // the focus went away from the program all the same.
    lost_ = focus_ == window ? window : 0;
    focus_ = 0;
}

bool DisplayFocus::In(uint32_t window) {
    const bool fromElsewhere = !focus_ && (!lost_ || lost_ == window);
    focus_ = window;
    lost_ = 0;
    return fromElsewhere;
}

}  // namespace gui
