#pragma once
// The key gate: a key stroke acts once, where its key went down, however
// long the key is held; a key that moves the focus or the cursor repeats
// where the focus now is.
//
// A key held past the repeat delay sends repeats. A display that reports
// held keys detectably (asked for at start-up) sends repeated presses and
// one release: a press of a key that is down is a repeat, whatever the
// repeat rate, and a release is the key let go; a key's release or press
// that went to another program (it had the focus) is told by what the
// keyboard holds when the focus comes back (HeldKeys). Elsewhere repeats
// are presses, and on X11 releases between them, many of them not flagged
// as repeats by the platform: a press is a repeat when it is flagged so, or
// when it comes at the very time of the key's last release (the pair a held
// key makes); a release is a repeat when it is flagged so or its key is
// still down.
//   - Repeats of the keys that move the focus or the cursor (Tab, Shift+Tab,
//     the arrows, Page Up and Down, Home, End; not with Alt) go on, flagged
//     as repeats, wherever the focus now is, as long as a control saw the
//     stroke's first press. With Alt held they act once: their repeats
//     reach no control.
//   - A key already down when the focus came to the program was pressed
//     for another program's window: its presses and its release reach no
//     control, except that a key that moves the focus walks on.
//   - Repeats of other keys reach only the controls that saw the stroke's
//     first press (typing keeps its repeat there), flagged as repeats;
//     wherever else they come (a window the press opened or moved to) they
//     do nothing, nor set off a shortcut or accelerator.
//   - A release reaches a control only when that control saw the stroke's
//     first press, and only once: a control that acts on a key's release
//     (Enter in a list, Space on a button) acts on its own key strokes
//     alone. Repeated releases reach no control.
// A press that an accelerator table took was seen by no control.
namespace gui {

// Installs the gate and, inside it, the accelerator tables' key filter
// (once per application object): the gate sorts out repeats before the
// accelerator tables look at a key, and notes who saw a press after them.
// It takes the keyboard's path over (keypath.h), which asks the display
// for detectable auto-repeat.
void InstallKeyGate();

}  // namespace gui
