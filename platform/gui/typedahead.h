#pragma once
// Key strokes typed ahead of a window: keys typed while a box or dialog
// opens (or closes) reach the display's window that had the keyboard focus
// when they were typed, which the toolkit then drops, as that window is
// blocked by the modal one (or gone). They wait here instead, in the order
// typed, and are handed on, in that order, to the window that has the focus
// once one takes keys again: the display sends them to it anew, and the
// toolkit takes them there as any key event, for its control with the
// focus. A key event that arrives while others wait, or are on their way
// back, waits behind them.
//
// The display's clock and keycodes stay as typed: a handed-on key event
// keeps its time stamp, its key and its modifiers; the held keys' watch
// (keystate.h) notes each key event once, as it comes from the keyboard.
#include <xcb/xcb.h>

#include <deque>
#include <functional>

namespace gui {

class TypedAhead {
public:
    struct Program {
        // Whether the program's window takes keys now: shown, and not
        // blocked by a modal window.
        std::function<bool(xcb_window_t)> takesKeys;
        // The program's window that takes keys now (the modal window, else
        // the active one), 0 when none does.
        std::function<xcb_window_t()> keyWindow;
        // Sends the key event to its window through the display.
        std::function<void(const xcb_key_press_event_t&)> send;
    };
    explicit TypedAhead(Program program);

    // A key event (press or release) as it comes from the display; true
    // when it waits here (the toolkit must not see it now).
    bool Arrived(const xcb_key_press_event_t& e);
    // The display moved the keyboard focus to the window, or away from the
    // one that had it.
    void FocusIn(xcb_window_t window);
    void FocusOut();
    // Hands the waiting key events on when a window takes keys and none of
    // the key events handed on earlier is still on its way back.
    void HandOn();
    bool Waiting() const { return !held_.empty(); }
    // The window with the focus as the toolkit knows it (0: none).
    xcb_window_t Focus() const { return focus_; }

private:
    bool Takes(const xcb_key_press_event_t& e) const;

    Program program_;
    std::deque<xcb_key_press_event_t> held_;  // in the order typed
    std::deque<xcb_key_press_event_t> sent_;  // handed on, on their way back
    size_t heldAgain_ = 0;  // of those, held again: the first ones of held_
    xcb_window_t focus_ = 0;  // the focus as the toolkit knows it (0: none)
};

// Installs what holds and hands on key events typed ahead (once per
// application object): the display's as they come on an X11 display, by a
// native filter (install it before the held keys' watch: that one then sees
// a key event first), and on every platform the toolkit's that come while
// the event loop of a modal window that has closed still runs (the code
// that opened it not yet back): those wait until it is, and then go to the
// control that has the focus.
void HoldTypedAhead();

}  // namespace gui
