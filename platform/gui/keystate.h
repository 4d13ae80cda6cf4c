#pragma once
// What the display tells of the keyboard.
//
// Where it can, the display is asked once, at start-up, to report held keys
// detectably on the program's own connection: a held key then sends
// repeated presses and one release; the keyboard's path (keypath.h) notes
// its key events as they come, and which keys are down whenever the
// keyboard focus comes to the program (HeldKeys). Elsewhere (a display without that, no display) a key held
// past the repeat delay may arrive as pairs of release and press; whether a
// key is down right now, as the keyboard knows it, tells such a pair's
// release from the key let go.
#include <QtGlobal>

#include <functional>

struct xcb_connection_t;

namespace gui {

// The program's connection to its X11 display; null on any other platform.
xcb_connection_t* X11Connection();

class HeldKeys;

// The display's held keys, or null where it does not report them detectably.
const HeldKeys* DisplayHeldKeys();

enum class KeyState { Unknown, Up, Down };

// The key of this native scan code; Unknown where the platform cannot say
// (no X11 display, or no scan code).
KeyState KeyStateNow(quint32 nativeScanCode);

namespace seams {
// Answers KeyStateNow instead of the platform (as a held key's keyboard would).
void SetKeyStateHandler(std::function<KeyState(quint32 nativeScanCode)> handler);
// Answers DisplayHeldKeys instead of the display (null: the display again).
void SetDisplayHeldKeys(const HeldKeys* keys);
}  // namespace seams

}  // namespace gui
