/*
 * Tells whether a key is down and which held-key record applies. Both questions go first to a
 * substitute set through the seams, which lasts until replaced. Without one, the X11 display or
 * the key path answers.
 */
#include "gui/keystate.h"

#include "gui/keypath.h"

#include <QGuiApplication>

#include <xcb/xcb.h>
#include <cstdlib>

namespace gui {
namespace {

std::function<KeyState(quint32)>& Handler() {
    static std::function<KeyState(quint32)> h;
    return h;
}

const HeldKeys*& HeldKeysSeam() {
    static const HeldKeys* keys = nullptr;
    return keys;
}

// The X server's keymap: one bit a keycode (the native scan code on X11).
bool IsDown(const xcb_query_keymap_reply_t* keymap, size_t keycode) {
    // Keycode 38 is bit 6 of byte 4.
    return keymap->keys[keycode / 8] & (1u << (keycode % 8));
}

// Waits for the server's reply; a keycode of 0 or above 255 gives Unknown before the 256-bit map
// is indexed.
KeyState AskX11(quint32 keycode) {
    xcb_connection_t* c = X11Connection();
    if (!c || keycode == 0 || keycode > 255) return KeyState::Unknown;
    xcb_query_keymap_reply_t* keymap = xcb_query_keymap_reply(c, xcb_query_keymap(c), nullptr);
    if (!keymap) return KeyState::Unknown;
    const bool down = IsDown(keymap, keycode);
    std::free(keymap);
    return down ? KeyState::Down : KeyState::Up;
}

}  // namespace

xcb_connection_t* X11Connection() {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

const HeldKeys* DisplayHeldKeys() {
    if (HeldKeysSeam()) return HeldKeysSeam();
    return PathHeldKeys();
}

KeyState KeyStateNow(quint32 nativeScanCode) {
    if (Handler()) return Handler()(nativeScanCode);
    return AskX11(nativeScanCode);
}

namespace seams {
void SetKeyStateHandler(std::function<KeyState(quint32)> handler) { Handler() = std::move(handler); }
// Keeps the pointer without owning it, so the object must outlive its use here; null brings back
// the key path's record.
void SetDisplayHeldKeys(const HeldKeys* keys) { HeldKeysSeam() = keys; }
}  // namespace seams

}  // namespace gui
