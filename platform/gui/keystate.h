#pragma once
// Whether a key is down right now, as the platform's keyboard knows it (not
// as the queued key events tell it). On X11 a key held past the repeat
// delay arrives as pairs of release and press: a release whose key is still
// down is one of those pairs, not the key let go.
#include <QtGlobal>

#include <functional>

namespace gui {

enum class KeyState { Unknown, Up, Down };

// The key of this native scan code; Unknown where the platform cannot say
// (no X11 display, or no scan code).
KeyState KeyStateNow(quint32 nativeScanCode);

namespace seams {
// Answers KeyStateNow instead of the platform (as a held key's keyboard would).
void SetKeyStateHandler(std::function<KeyState(quint32 nativeScanCode)> handler);
}  // namespace seams

}  // namespace gui
