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

#include <bitset>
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

// The X server's keymap: one bit a keycode (the native scan code on X11).
bool IsDown(const xcb_query_keymap_reply_t* keymap, size_t keycode) {
    return keymap->keys[keycode / 8] & (1u << (keycode % 8));
}

KeyState AskX11(quint32 keycode) {
    xcb_connection_t* c = X11Connection();
    if (!c || keycode == 0 || keycode > 255) return KeyState::Unknown;
    xcb_query_keymap_reply_t* keymap = xcb_query_keymap_reply(c, xcb_query_keymap(c), nullptr);
    if (!keymap) return KeyState::Unknown;
    const bool down = IsDown(keymap, keycode);
    std::free(keymap);
    return down ? KeyState::Down : KeyState::Up;
}

// Notes the connection's key events, as they come, before the program
// handles them; it takes none away. When the keyboard focus comes to a
// window of the program, it asks the display once which keys are down.
class KeyWatch : public QObject, public QAbstractNativeEventFilter {
public:
    KeyWatch(QObject* parent, xcb_connection_t* c) : QObject(parent), c_(c) {}
    const HeldKeys& Keys() const { return keys_; }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        const auto* key = static_cast<const xcb_key_press_event_t*>(message);
        // Once an event comes that the display sent after it answered which
        // keys are down, so does every event that follows.
        if (asking_ && qint32(e->full_sequence - asked_) >= 0) asking_ = false;
        // Key events typed ahead and handed on again (typedahead.h) were
        // noted as they came from the keyboard.
        const bool handedOn = e->response_type & 0x80;
        switch (e->response_type & ~0x80) {
        case XCB_KEY_PRESS:
            if (!handedOn) keys_.Pressed(key->detail, key->time, asking_);
            break;
        case XCB_KEY_RELEASE:
            if (!handedOn) keys_.Released(key->detail, key->time);
            break;
        case XCB_FOCUS_OUT:
            if (Moved(message) && focused_) {
                focused_ = false;
                left_ = true;
                leftAt_ = e->full_sequence;
            }
            break;
        case XCB_FOCUS_IN:
            // The focus leaving a window of the program and coming to
            // another one at once (one change of the focus) makes two events
            // the display sent after the same request of this connection.
            if (Moved(message)) {
                AskKeysDown(!focused_ && (!left_ || e->full_sequence != leftAt_));
                focused_ = true;
            }
            break;
        default: break;
        }
        return false;
    }

private:
    // The focus came or went (not into a window inside this one, or out of it).
    static bool Moved(const void* message) {
        return static_cast<const xcb_focus_in_event_t*>(message)->detail != XCB_NOTIFY_DETAIL_INFERIOR;
    }

    void AskKeysDown(bool fromElsewhere) {
        const xcb_query_keymap_cookie_t asked = xcb_query_keymap(c_);
        xcb_query_keymap_reply_t* keymap = xcb_query_keymap_reply(c_, asked, nullptr);
        if (!keymap) return;
        std::bitset<256> down;
        for (size_t code = 0; code < down.size(); ++code) down[code] = IsDown(keymap, code);
        std::free(keymap);
        keys_.FocusCame(down, fromElsewhere);
        asked_ = asked.sequence;
        asking_ = true;
    }

    xcb_connection_t* c_;
    HeldKeys keys_;
    bool focused_ = false;  // a window of the program has the keyboard focus
    bool left_ = false;  // it had it before, ...
    quint32 leftAt_ = 0;  // ... and lost it after this request
    quint32 asked_ = 0;  // the request that asked which keys are down ...
    bool asking_ = false;  // ... while the events come that the display sent before it answered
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

xcb_connection_t* X11Connection() {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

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
