#pragma once
// The keyboard's one path, from the display to the control.
//
// Every key event the program gets waits in one queue, in the order typed,
// and goes on from there only when the program takes it: then, to the
// control that has the focus at that moment, whatever window the display
// sent it to. So a key typed ahead of a box goes to the box (a question
// takes the "y", "n" or Enter typed before it showed; its entry takes the
// letters), and a key typed ahead of the box's close goes where the code
// after the box puts the focus. The program takes a key from its event
// loop; not while the loop of a modal window that has closed still runs
// (the code that opened it not yet back), nor while no window of the
// program takes keys.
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
//     queue gets it too.
namespace gui {

class HeldKeys;

// Takes the keyboard's path over; once per application object.
void TakeKeyPath();

// The held keys as the display reports them; null where it does not report
// them detectably (no X11 display, or one without that).
const HeldKeys* PathHeldKeys();

// Key events that wait to be taken (for tests).
int KeysWaiting();

}  // namespace gui
