#pragma once
// A key-up counts only for the object that saw the key's key-down. A key
// whose key-down opened or moved to another window (Enter on a button that
// opens a list, Ctrl+F4 that closes a child window, Enter that moves to the
// next field) is released over a control that never saw it pressed: that
// release is dropped before any control, Qt's own or the program's, sees
// it, so that nothing acts on half a key stroke. Auto-repeated releases
// pass (their key is still held).
namespace gui {

// Installs the application-wide filter (once per application object). It
// looks at each key-down after the key filter of the accelerator tables, so
// a key-down that an accelerator took was seen by no control.
void InstallKeyUpGate();

}  // namespace gui
