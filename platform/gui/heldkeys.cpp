#include "gui/heldkeys.h"

namespace gui {
namespace {

// Strokes kept a key: as far back as a busy program's unhandled key events
// may reach.
constexpr size_t kKept = 64;

// Time stamps are the display's milliseconds, which wrap around.
bool After(quint32 a, quint32 b) { return qint32(a - b) > 0; }

}  // namespace

void HeldKeys::Noted(quint32 time) {
    if (!noted_ || After(time, latest_)) latest_ = time;
    noted_ = true;
}

void HeldKeys::Pressed(quint32 keycode, quint32 time, bool beforeAsked) {
    Noted(time);
    std::deque<Stroke>& strokes = strokes_[keycode % strokes_.size()];
    if (!strokes.empty() && strokes.back().down) {
        Stroke& s = strokes.back();
        if (s.unsure && beforeAsked) s = {time, time, true};  // pressed after the focus came
        s.unsure = false;
        s.last = time;
        return;
    }
    if (strokes.size() == kKept) strokes.pop_front();
    strokes.push_back({time, time, true});
}

void HeldKeys::Released(quint32 keycode, quint32 time) {
    Noted(time);
    std::deque<Stroke>& strokes = strokes_[keycode % strokes_.size()];
    if (strokes.empty() || !strokes.back().down) return;
    strokes.back().down = strokes.back().unsure = false;
    strokes.back().last = time;
}

void HeldKeys::FocusCame(const std::bitset<256>& down, bool fromElsewhere) {
    for (size_t code = 0; code < strokes_.size(); ++code) {
        std::deque<Stroke>& strokes = strokes_[code];
        bool noted = !strokes.empty() && strokes.back().down;
        if (noted && (fromElsewhere || !down[code])) {  // let go: its release (or more) went elsewhere
            strokes.back().down = strokes.back().unsure = false;
            strokes.back().last = latest_;
            noted = false;
        }
        if (!noted && down[code]) {  // pressed elsewhere
            if (strokes.size() == kKept) strokes.pop_front();
            strokes.push_back({latest_ + 1, latest_ + 1, true, true, true});
        }
    }
}

HeldKeys::Press HeldKeys::PressAt(quint32 keycode, quint32 time) const {
    const std::deque<Stroke>& strokes = strokes_[keycode % strokes_.size()];
    for (auto s = strokes.rbegin(); s != strokes.rend(); ++s) {
        if (After(s->start, time) || After(time, s->last)) continue;
        if (s->before) return Press::HeldBefore;
        return s->start == time ? Press::Stroke : Press::Repeat;
    }
    return Press::Unknown;
}

}  // namespace gui
