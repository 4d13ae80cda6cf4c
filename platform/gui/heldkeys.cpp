#include "gui/heldkeys.h"

#include <algorithm>
#include <utility>

namespace gui {
namespace {

// Strokes kept a key: as far back as a busy program's unhandled key events
// may reach.
constexpr size_t kKept = 64;
// The delay where the display does not say (its usual default).
constexpr int kUsualDelay = 660;

// Time stamps are the display's milliseconds, which wrap around.
bool After(quint32 a, quint32 b) { return qint32(a - b) > 0; }

}  // namespace

HeldKeys::HeldKeys(std::function<int()> repeatDelay) : repeatDelay_(std::move(repeatDelay)) {}

bool HeldKeys::Held(const Stroke& s, quint32 time) {
    if (!s.down) return false;
    // The delay and as long again, at least half a second more: a display
    // under load may send a repeat late.
    const auto within = [&] {
        return delay_ >= 0 && !After(time, s.last + quint32(delay_) + quint32(std::max(delay_, 500)));
    };
    if (within()) return true;
    delay_ = repeatDelay_ ? repeatDelay_() : -1;  // the delay may have been changed
    if (delay_ < 0) delay_ = kUsualDelay;
    return within();
}

void HeldKeys::Pressed(quint32 keycode, quint32 time) {
    std::deque<Stroke>& strokes = strokes_[keycode % strokes_.size()];
    if (!strokes.empty() && Held(strokes.back(), time)) {
        strokes.back().last = time;
        return;
    }
    if (strokes.size() == kKept) strokes.pop_front();
    strokes.push_back({time, time, true});
}

void HeldKeys::Released(quint32 keycode, quint32 time) {
    std::deque<Stroke>& strokes = strokes_[keycode % strokes_.size()];
    if (strokes.empty() || !strokes.back().down) return;
    strokes.back().down = false;
    strokes.back().last = time;
}

HeldKeys::Press HeldKeys::PressAt(quint32 keycode, quint32 time) const {
    const std::deque<Stroke>& strokes = strokes_[keycode % strokes_.size()];
    for (auto s = strokes.rbegin(); s != strokes.rend(); ++s) {
        if (s->start == time) return Press::Stroke;
        if (After(time, s->start) && !After(time, s->last)) return Press::Repeat;
    }
    return Press::Unknown;
}

}  // namespace gui
