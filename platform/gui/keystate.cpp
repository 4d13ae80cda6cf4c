#include "gui/keystate.h"

#include "gui/heldkeys.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QPointer>

#include <xcb/xcb.h>
// The XKB header names a field "explicit".
#define explicit xkb_explicit
#include <xcb/xkb.h>
#undef explicit

#include <cstdlib>
#include <memory>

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

xcb_connection_t* X11Connection() {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The X server's keymap: one bit a keycode (the native scan code on X11).
KeyState AskX11(quint32 keycode) {
    xcb_connection_t* c = X11Connection();
    if (!c || keycode == 0 || keycode > 255) return KeyState::Unknown;
    xcb_query_keymap_reply_t* keymap = xcb_query_keymap_reply(c, xcb_query_keymap(c), nullptr);
    if (!keymap) return KeyState::Unknown;
    const bool down = keymap->keys[keycode / 8] & (1u << (keycode % 8));
    std::free(keymap);
    return down ? KeyState::Down : KeyState::Up;
}

// The core keyboard's repeat delay in milliseconds, -1 when unknown.
int AskRepeatDelay(xcb_connection_t* c) {
    xcb_xkb_get_controls_reply_t* controls =
        xcb_xkb_get_controls_reply(c, xcb_xkb_get_controls(c, XCB_XKB_ID_USE_CORE_KBD), nullptr);
    if (!controls) return -1;
    const int delay = controls->repeatDelay;
    std::free(controls);
    return delay;
}

// Notes the connection's key events, as they come, before the program
// handles them; it takes none away.
class KeyWatch : public QObject, public QAbstractNativeEventFilter {
public:
    KeyWatch(QObject* parent, xcb_connection_t* c) : QObject(parent), keys_([c] { return AskRepeatDelay(c); }) {}
    const HeldKeys& Keys() const { return keys_; }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        const auto* key = static_cast<const xcb_key_press_event_t*>(message);
        // Key events typed ahead and handed on again (typedahead.h) were
        // noted as they came from the keyboard.
        if (e->response_type & 0x80) return false;
        switch (e->response_type & ~0x80) {
        case XCB_KEY_PRESS: keys_.Pressed(key->detail, key->time); break;
        case XCB_KEY_RELEASE: keys_.Released(key->detail, key->time); break;
        default: break;
        }
        return false;
    }

private:
    HeldKeys keys_;
};

QPointer<KeyWatch>& Watch() {
    static QPointer<KeyWatch> watch;
    return watch;
}

// Asks for detectable auto-repeat on this connection; true when granted.
bool AskDetectableRepeat(xcb_connection_t* c) {
    const xcb_query_extension_reply_t* xkb = xcb_get_extension_data(c, &xcb_xkb_id);
    if (!xkb || !xkb->present) return false;  // (the toolkit has taken XKB into use already)
    const uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    xcb_xkb_per_client_flags_reply_t* r = xcb_xkb_per_client_flags_reply(
        c, xcb_xkb_per_client_flags(c, XCB_XKB_ID_USE_CORE_KBD, flag, flag, 0, 0, 0), nullptr);
    if (!r) return false;
    const bool granted = (r->supported & flag) && (r->value & flag);
    std::free(r);
    return granted;
}

}  // namespace

void WatchHeldKeys() {
    if (Watch() || !qApp) return;
    xcb_connection_t* c = X11Connection();
    if (!c || !AskDetectableRepeat(c)) return;
    auto* watch = new KeyWatch(qApp, c);
    Watch() = watch;
    qApp->installNativeEventFilter(watch);
}

const HeldKeys* DisplayHeldKeys() {
    if (HeldKeysSeam()) return HeldKeysSeam();
    return Watch() ? &Watch()->Keys() : nullptr;
}

KeyState KeyStateNow(quint32 nativeScanCode) {
    if (Handler()) return Handler()(nativeScanCode);
    return AskX11(nativeScanCode);
}

namespace seams {
void SetKeyStateHandler(std::function<KeyState(quint32)> handler) { Handler() = std::move(handler); }
void SetDisplayHeldKeys(const HeldKeys* keys) { HeldKeysSeam() = keys; }
}  // namespace seams

}  // namespace gui
