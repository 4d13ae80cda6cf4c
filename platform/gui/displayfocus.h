#pragma once
// The display's keyboard focus as it comes to and goes from the program's
// windows, in the order the display told it. The held keys ask which way
// the focus came: from another of the program's windows (a key held then
// keeps its stroke) or from another program (every key down then was
// pressed there).
//
// A focus move between two of the program's windows is the one window
// losing it and, next, another gaining it. The focus lost and then gained
// again by the same window went to something else meanwhile (another
// program, or the window manager's grab of the keyboard), however soon the
// program heard of it: it may have been busy the while.
#include <cstdint>

namespace gui {

class DisplayFocus {
public:
    // The display took the focus from `window` (one of the program's).
    void Out(uint32_t window);
    // The display gave the focus to `window`; true when it comes from
    // another program rather than straight from another window of this one.
    bool In(uint32_t window);
    // The program's window that has the focus (0: none has it).
    uint32_t Focus() const { return focus_; }

private:
    uint32_t focus_ = 0;
    uint32_t lost_ = 0;  // the window that lost it last, while none has it
};

}  // namespace gui
