#pragma once
// The standard beep of a refused key or action. It goes through the one
// beep seam of the window library (seams::SetBeepHandler): tests count the
// beeps instead of hearing them.
#include "gui/seams.h"

namespace gui {

// Sounds the beep (MessageBeep with 0xFFFFFFFF on the platform).
inline void MessageBeep() { Beep(); }

}  // namespace gui
