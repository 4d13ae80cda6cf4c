#pragma once
// The keyboard's one path, from the display to the control.
//
// Every key event the program gets waits in one queue, in the order typed,
// and goes on from there only when the program takes it: then, to the
// control that has the focus at that moment, whatever window the display
// sent it to. So a key typed ahead of a window the clerk opened goes to
// that window, and a key typed ahead of a box's close goes where the code
// after the box puts the focus. A message box takes only the keys typed
// after the clerk saw it (boxsight.h): the keys of a run of typing that
// began before it was on the screen are refused with a beep, and reach
// neither the box nor the window behind it. Letters of several keys (a
// dead key and a letter) are composed in the queue (composekeys.h). The
// program takes a key from its event loop; not while the loop of a modal
// window that has closed still runs (the code that opened it not yet
// back), nor while no window of the program takes keys.
//
// On an X11 display the same owner
//   - notes each key event as it comes from the keyboard, for the held
//     keys (heldkeys.h), having asked the display to report held keys
//     detectably;
//   - follows the display's keyboard focus (displayfocus.h), once, for the
//     held keys and for the boxes: a modal box gives the display's focus
//     back to the window under it before it goes, so that keys typed
//     meanwhile reach no other program's window;
//   - hands the toolkit a key event that names a window of the program
//     already gone as one of a window that is still there, so that the
//     queue gets it too;
//   - asks the display the time at which each message box was on the
//     screen, to compare with the keys' own times;
//   - holds the keys typed after a key of the window manager's own (its
//     close key) until the program takes what that key asked for.
//
// The queue is the toolkit's internal one of window-system events
// (QWindowSystemInterfacePrivate): the one place every key event passes in
// the order typed before the toolkit delivers it. That interface changes
// between versions of the toolkit; the program checks at start that it
// runs with the version it was built against (toolkit.h).
#include <optional>

class QWidget;

namespace gui {

class HeldKeys;

// Takes the keyboard's path over; once per application object.
void TakeKeyPath();

// The held keys as the display reports them; null where it does not report
// them detectably (no X11 display, or one without that).
const HeldKeys* PathHeldKeys();

// Key events that wait to be taken (for tests).
int KeysWaiting();

// The time, as key events carry it, at which a message box was on the
// screen; none until the program knows (for tests).
std::optional<unsigned long> BoxShownAt(const QWidget* box);

}  // namespace gui
