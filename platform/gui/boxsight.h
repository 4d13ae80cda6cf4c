#pragma once
// Whether a message box takes a key: only a key the clerk typed after
// seeing it. A clerk typing on from the paper does not see a box open; the
// keys of that run of typing were meant for the window behind it, and an
// answer taken from them ("y" of a name, Enter after a date, a blank that
// presses the button a Tab moved to) acts on what the clerk never read.
//
// So a box takes no key typed before it was on the screen, and none of a
// run of typing that went on from before it showed without a pause of
// `kPause` (measured from the later of the box on the screen and the key
// typed before). The first key after such a pause, and every key after it,
// goes to the box. Times are the display's, in milliseconds (they wrap).
#include <cstdint>
#include <optional>

namespace gui {

class BoxSight {
public:
    // The pause that tells a key typed for the box from typing that ran on.
    static constexpr int32_t kPause = 400;

    // The display's time at which the box was on the screen.
    void Shown(uint32_t at) { shown_ = at; }
    bool Seen() const { return shown_.has_value(); }
    std::optional<uint32_t> ShownAt() const { return shown_; }

    // Whether the box takes a key pressed at `at`; `before`: the display's
    // time of the key event typed just before it, if any. Once it takes
    // one, it takes every key after it.
    bool TakesPress(uint32_t at, std::optional<uint32_t> before);
    // A key's release goes to the box only once it takes keys.
    bool TakesRelease() const { return taking_; }

private:
    std::optional<uint32_t> shown_;
    bool taking_ = false;
};

}  // namespace gui
