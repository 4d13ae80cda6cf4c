#include "gui/boxsight.h"

namespace gui {
namespace {

// How long after `from` the display's time `to` is (negative: before).
int32_t After(uint32_t from, uint32_t to) { return static_cast<int32_t>(to - from); }

}  // namespace

bool BoxSight::TakesPress(uint32_t at, std::optional<uint32_t> before) {
    if (taking_) return true;
    // Not yet on the screen, or typed before it was.
    if (!shown_ || After(*shown_, at) < 0) return false;
    uint32_t pauseFrom = *shown_;
    if (before && After(pauseFrom, *before) > 0) pauseFrom = *before;
    taking_ = After(pauseFrom, at) >= kPause;
    return taking_;
}

}  // namespace gui
