#pragma once
// The standard beep of a refused key or action. It goes through one seam:
// tests count the beeps instead of hearing them.
#include <functional>

namespace gui {

// Sounds the beep (MessageBeep with 0xFFFFFFFF on the platform).
void MessageBeep();

namespace seams {
// Hears every beep instead of sounding it; empty: the real beep.
void SetBeepHandler(std::function<void()> handler);
}  // namespace seams

}  // namespace gui
