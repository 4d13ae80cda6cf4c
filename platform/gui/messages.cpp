/*
 * Turns the Qt events of one widget into platform messages and runs the handler on each of them
 * within a frame of its own. For a live Qt event, Default() only marks the frame, and the filter
 * then lets Qt carry on with the original event. A sent or posted message has no such event behind
 * it, so Default() does the work at once, by setting the selection or making a key event. The
 * modifiers of the current key and the Insert toggle are shared by all translators, and
 * GetKeyState answers from them.
 */
#include "gui/messages.h"

#include "gui/cp1252.h"
#include "gui/keys.h"
#include "gui/resource.h"
#include "gui/window.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace gui {
namespace {

const char* const kTranslatorProperty = "qgui_messages";

// The modifiers of the key being handled; none is being handled when unset.
struct KeyContext {
    bool active = false;
    Qt::KeyboardModifiers modifiers;
};
KeyContext& CurrentKey() {
    static KeyContext k;
    return k;
}
// The keyboard here keeps no Insert state of its own: the toggle starts on,
// so that edits start in insert mode as every other text field does, and
// each press of Insert switches it.
bool& InsertToggled() {
    static bool on = true;
    return on;
}

// A message on its way through the event queue.
class PostedMessage : public QEvent {
public:
    explicit PostedMessage(const Event& e) : QEvent(Type()), message(e) {}
    static QEvent::Type Type() {
        // registerEventType gives a new number at each call, so the static keeps one for the whole
        // run; otherwise eventFilter would not recognise what PostMessage queued.
        static const auto t = static_cast<QEvent::Type>(QEvent::registerEventType());
        return t;
    }
    Event message;
};

// The platform's virtual-key code of a Qt key; 0 for keys it has none for,
// so that no Qt code is taken for another key's (Qt's "." is the platform's
// Delete).
int VirtualKeyOf(const QKeyEvent* k) {
    const bool keypad = k->modifiers() & Qt::KeypadModifier;
    const int key = k->key();
    // Qt gives keypad digits the codes of the main row, so only the modifier tells them apart:
    // keypad 7 gives 0x67, while the main row's 7 goes on to VirtualKey.
    if (keypad && key >= Qt::Key_0 && key <= Qt::Key_9) return 0x60 + (key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_PageUp: return 0x21;
    case Qt::Key_PageDown: return 0x22;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Insert: return VK_INSERT;
    // Off the keypad the asterisk has no key code, but CharacterOf still gives 42, so it arrives
    // through WM_CHAR.
    case Qt::Key_Asterisk: return keypad ? 0x6A : 0;
    // Off the keypad "+" and "=" share 0xBB; the WM_CHAR that follows tells them apart, 43 or 61.
    case Qt::Key_Plus: return keypad ? VK_ADD : 0xBB;
    case Qt::Key_Equal: return 0xBB;
    case Qt::Key_Comma: return 0xBC;
    case Qt::Key_Minus: return keypad ? VK_SUBTRACT : 0xBD;
    case Qt::Key_Period: return keypad ? 0x6E : 0xBE;
    case Qt::Key_Slash: return keypad ? 0x6F : 0xBF;
    default: return VirtualKey(key);
    }
}

// The character message of a key: 0 when the key types none. Ctrl with a
// letter types its control character (Ctrl+C is 3), as the platform does.
int CharacterOf(const QKeyEvent* k) {
    const Qt::KeyboardModifiers m = k->modifiers();
    // Tested before Ctrl, so Ctrl+Alt with a letter gives no character either.
    if (m & Qt::AltModifier) return 0;
    const int key = k->key();
    if (m & Qt::ControlModifier) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z) return key - Qt::Key_A + 1;
        if (key == Qt::Key_Return || key == Qt::Key_Enter) return 10;
        return 0;
    }
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Delete: return 0;
    default: break;
    }
    const QString text = k->text();
    if (text.isEmpty() || text[0].unicode() == 0x7F || text[0].unicode() < 0x20) return 0;
    const std::string bytes = FromQt(text.left(1));
    // The cast keeps bytes from 0x80 up positive: 0xE9 gives 233, not -23 where char is signed.
    return bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]);
}

// x goes in the low 16 bits and y in the next 16. The mask keeps a negative x from running into y:
// (-1, 2) gives 0x2FFFF.
int64_t PointParam(const QPoint& p) { return int64_t(p.x() & 0xFFFF) | (int64_t(p.y() & 0xFFFF) << 16); }

}  // namespace

MessageTranslator::MessageTranslator(QWidget* widget, Handler handler, std::function<void(bool)> focus)
    : QObject(widget), widget_(widget), handler_(std::move(handler)), focus_(std::move(focus)) {
    // Of() reads this pointer back. A second translator on the same widget would replace it here,
    // while both filters stayed installed.
    widget->setProperty(kTranslatorProperty, QVariant::fromValue<void*>(this));
    widget->installEventFilter(this);
}

MessageTranslator* MessageTranslator::Of(const QWidget* widget) {
    if (!widget) return nullptr;
    QVariant v = widget->property(kTranslatorProperty);
    return v.isValid() ? static_cast<MessageTranslator*>(v.value<void*>()) : nullptr;
}

// Frames nest: a handler that calls Send() during a live WM_KEYDOWN gets a second frame with live
// false, so Default() acts at once there and leaves the outer frame's mark alone. The answer is 0
// unless the handler returns one.
long MessageTranslator::Run(const Event& e, bool live, bool* defaultWanted) {
    frames_.push_back({live, false});
    long r = 0;
    RunGuarded([&] { r = handler_(e); });
    if (defaultWanted) *defaultWanted = frames_.back().defaultWanted;
    frames_.pop_back();
    return r;
}

long MessageTranslator::Send(const Event& e) { return Run(e, false, nullptr); }

long MessageTranslator::Default(const Event& e) {
    // In a live frame the message passed in is not looked at: the mark stands for the whole Qt
    // event, whose processing comes after the handler returns.
    if (!frames_.empty() && frames_.back().live) {
        frames_.back().defaultWanted = true;
        return 0;
    }
    DoDefault(e);
    return 0;
}

void MessageTranslator::DoDefault(const Event& e) {
    // Only line edits have a default here; for other widgets the message ends without effect.
    auto* edit = qobject_cast<QLineEdit*>(widget_.data());
    if (!edit) return;
    switch (e.message) {
    case EM_SETSEL: {
        const int start = static_cast<int>(e.wParam);
        const int end = static_cast<int>(e.lParam);
        const int length = static_cast<int>(edit->text().size());
        // An end below 0 or past the text means up to its end: in 5 characters, 0 and -1 select
        // all 5, and 2 and 99 select the last 3.
        if (end < 0 || end > length) {
            edit->setSelection(start, length - start);
        } else if (start == end) {
            edit->setCursorPosition(start);
        } else {
            edit->setSelection(start, end - start);
        }
        break;
    }
    case WM_KEYDOWN:
    case WM_CHAR: {
        int key = 0;
        QString text;
        if (e.message == WM_CHAR) {
            // Backspace erases on its WM_CHAR alone. VK_BACK as WM_KEYDOWN takes the default
            // below, so the two messages of one press erase once. Delete works the other way
            // round, as it gives no character.
            if (e.wParam == 8) key = Qt::Key_Backspace;
            else if (e.wParam >= 0x20) text = ToQt(std::string(1, static_cast<char>(e.wParam)));
            else return;
        } else {
            switch (e.wParam) {
            case VK_DELETE: key = Qt::Key_Delete; break;
            case VK_LEFT: key = Qt::Key_Left; break;
            case VK_RIGHT: key = Qt::Key_Right; break;
            case VK_HOME: key = Qt::Key_Home; break;
            case VK_END: key = Qt::Key_End; break;
            default: return;  // other keys press without typing
            }
        }
        QKeyEvent made(QEvent::KeyPress, key, Qt::NoModifier, text);
        // sendEvent comes back through eventFilter before it returns. Without the flag the made
        // key would be translated into messages again instead of reaching the edit.
        bypass_ = true;
        QCoreApplication::sendEvent(edit, &made);
        bypass_ = false;
        break;
    }
    default: break;
    }
}

bool MessageTranslator::eventFilter(QObject* watched, QEvent* e) {
    if (watched != widget_ || bypass_) return false;
    // Run as not live, since no Qt processing waits behind a posted message; true ends the event
    // here.
    if (e->type() == PostedMessage::Type()) {
        Run(static_cast<PostedMessage*>(e)->message, false, nullptr);
        return true;
    }
    return Translate(e);
}

bool MessageTranslator::Translate(QEvent* e) {
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: return Key(e);
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::ContextMenu: return Mouse(e);
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        // The widget's own focus processing first, then the control's.
        QPointer<QWidget> w = widget_;
        // Called through QObject, where event() is public, and past the event filters. Returning
        // true below then keeps Qt from delivering the same event twice. The widget is tested
        // before focus_, because the translator is its child and goes with it.
        static_cast<QObject*>(w.data())->event(e);
        if (w && focus_) focus_(e->type() == QEvent::FocusIn);
        return true;
    }
    default: return false;
    }
}

bool MessageTranslator::Key(QEvent* e) {
    auto* k = static_cast<QKeyEvent*>(e);
    // Tab and Escape are the dialog's, as its dialog manager takes them first.
    if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab || k->key() == Qt::Key_Escape) return false;
    const int vk = VirtualKeyOf(k);
    KeyContext saved = CurrentKey();
    CurrentKey() = {true, k->modifiers()};
    // Restores on every way out. The earlier context is put back rather than cleared, so a key
    // handled while another is still in its handler leaves the outer one its modifiers.
    struct Restore {
        KeyContext saved;
        ~Restore() { CurrentKey() = saved; }
    } restore{saved};
    QPointer<QWidget> alive = widget_;

    if (e->type() == QEvent::KeyRelease) {
        bool wanted = false;
        Run(Event{WM_KEYUP, uint64_t(vk), 0, nullptr}, true, &wanted);
        return !(alive && wanted);
    }
    // Switched before WM_KEYDOWN runs, so a handler that asks GetKeyState sees the new state.
    // Holding the key down switches it once.
    if (vk == VK_INSERT && !k->isAutoRepeat()) InsertToggled() = !InsertToggled();
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        bool wanted = false;
        // The handler's return value is not used: calling Default() means the control leaves Enter
        // alone, and the press goes on as WM_KEYDOWN and WM_CHAR.
        Run(Event{WM_GETDLGCODE, 13, 0, nullptr}, true, &wanted);
        if (!alive) return true;
        if (!wanted) return true;  // the control took Enter
    }
    bool downWanted = false;
    Run(Event{WM_KEYDOWN, uint64_t(vk), 0, nullptr}, true, &downWanted);
    if (!alive) return true;
    // Starts true so that a key without a character is decided by WM_KEYDOWN alone. When there is
    // one, both messages must ask for the default before Qt gets the key.
    bool charWanted = true;
    if (const int c = CharacterOf(k)) {
        charWanted = false;
        Run(Event{WM_CHAR, uint64_t(c), 0, nullptr}, true, &charWanted);
        if (!alive) return true;
    }
    return !(downWanted && charWanted);
}

bool MessageTranslator::Mouse(QEvent* e) {
    Event ev;
    if (e->type() == QEvent::ContextMenu) {
        ev.message = WM_CONTEXTMENU;
    } else {
        auto* m = static_cast<QMouseEvent*>(e);
        ev.lParam = PointParam(m->position().toPoint());
        // The right button gives a message only when pressed; its release and double click fail
        // the next test and go to Qt untouched, as do the other buttons.
        if (e->type() == QEvent::MouseButtonPress && m->button() == Qt::RightButton) ev.message = WM_RBUTTONDOWN;
        else if (m->button() != Qt::LeftButton) return false;
        else if (e->type() == QEvent::MouseButtonPress) ev.message = WM_LBUTTONDOWN;
        else if (e->type() == QEvent::MouseButtonRelease) ev.message = WM_LBUTTONUP;
        else ev.message = WM_LBUTTONDBLCLK;
    }
    QPointer<QWidget> alive = widget_;
    bool wanted = false;
    Run(ev, true, &wanted);
    return !(alive && wanted);
}

void PostMessage(QWidget* widget, unsigned message, uint64_t wParam, int64_t lParam) {
    if (!widget) return;
    // The event must be on the heap, as postEvent takes ownership and deletes it after delivery.
    QCoreApplication::postEvent(widget, new PostedMessage(Event{message, wParam, lParam, nullptr}));
}

int16_t GetKeyState(int vk) {
    if (vk == VK_INSERT) return InsertToggled() ? 1 : 0;
    // Outside a key event, as in a mouse or posted message, no context is set and the
    // application's current modifiers are used.
    const Qt::KeyboardModifiers m =
        CurrentKey().active ? CurrentKey().modifiers : QGuiApplication::keyboardModifiers();
    bool held = false;
    switch (vk) {
    case VK_SHIFT: held = m & Qt::ShiftModifier; break;
    case VK_CONTROL: held = m & Qt::ControlModifier; break;
    case VK_MENU: held = m & Qt::AltModifier; break;
    default: break;
    }
    // As int16_t this is -32768, so both a test for below zero and a test of bit 0x8000 find a
    // held key.
    return held ? static_cast<int16_t>(0x8000) : 0;
}

}  // namespace gui
