#include "gui/keystate.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>

namespace gui {
namespace {

std::function<KeyState(quint32)>& Handler() {
    static std::function<KeyState(quint32)> h;
    return h;
}

// The X server's keymap: one bit a keycode (the native scan code on X11).
KeyState AskX11(quint32 keycode) {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c || keycode == 0 || keycode > 255) return KeyState::Unknown;
    xcb_query_keymap_reply_t* keymap = xcb_query_keymap_reply(c, xcb_query_keymap(c), nullptr);
    if (!keymap) return KeyState::Unknown;
    const bool down = keymap->keys[keycode / 8] & (1u << (keycode % 8));
    std::free(keymap);
    return down ? KeyState::Down : KeyState::Up;
}

}  // namespace

KeyState KeyStateNow(quint32 nativeScanCode) {
    if (Handler()) return Handler()(nativeScanCode);
    return AskX11(nativeScanCode);
}

namespace seams {
void SetKeyStateHandler(std::function<KeyState(quint32)> handler) { Handler() = std::move(handler); }
}  // namespace seams

}  // namespace gui
