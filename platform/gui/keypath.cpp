#include "gui/keypath.h"

#include "gui/beep.h"
#include "gui/boxsight.h"
#include "gui/composekeys.h"
#include "gui/displayfocus.h"
#include "gui/heldkeys.h"
#include "gui/keystate.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface_p.h>

#include <xcb/xcb.h>
// The XKB header names a field "explicit".
#define explicit xkb_explicit
#include <xcb/xkb.h>
#undef explicit

#include <bitset>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace gui {
namespace {

using SystemEvent = QWindowSystemInterfacePrivate::WindowSystemEvent;
using KeyEvent = QWindowSystemInterfacePrivate::KeyEvent;

// The bit the display sets in an event that a program sent.
constexpr uint8_t kSent = 0x80;

// Whether the window takes keys now: shown, and no modal window blocks it.
bool TakesKeys(const QWidget* window) {
    if (!window || !window->isVisible()) return false;
    const QWidget* modal = QApplication::activeModalWidget();
    for (const QWidget* w = window; w && modal; w = w->parentWidget())
        if (w == modal) return true;
    return !modal;
}

QWidget* WidgetOf(const QWindow* window) {
    if (!window) return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == window) return w;
    return nullptr;
}

// The control a key goes to now: a popup's; else the focus of the active
// window, or of the modal window that blocks it (shown, if not yet active);
// else of the window the key was typed to. Null while none takes keys.
QWidget* KeyTarget(const QWindow* typedTo) {
    if (QWidget* grabber = QWidget::keyboardGrabber()) return grabber;
    QWidget* window = QApplication::activePopupWidget();
    if (!window && TakesKeys(QApplication::activeWindow())) window = QApplication::activeWindow();
    if (!window && TakesKeys(QApplication::activeModalWidget())) window = QApplication::activeModalWidget();
    if (!window && TakesKeys(WidgetOf(typedTo))) window = WidgetOf(typedTo);
    if (!window || !window->isVisible() || !window->windowHandle()) return nullptr;
    return window->focusWidget() ? window->focusWidget() : window;
}

// A window of the program that the toolkit knows, for a key event that
// names one gone since.
QWidget* SomeWindow() {
    if (QWidget* w = KeyTarget(nullptr)) return w->window();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->internalWinId()) return w;
    return nullptr;
}

// The loops of modal windows: whether one that has closed still runs (the
// code that opened the window not yet back).
class ModalLoops {
public:
    void Shown(QWidget* window) {
        std::erase_if(opened_, [](const Opened& o) { return !o.window; });
        Unwinding();  // the code that opens it runs
        opened_.push_back({window, Level()});
    }
    void Hidden(QWidget* window) {
        for (auto o = opened_.begin(); o != opened_.end(); ++o) {
            if (o->window != window) continue;
            if (closedAt_ < 0 || o->level < closedAt_) closedAt_ = o->level;
            opened_.erase(o);
            return;
        }
    }
    bool Unwinding() {
        if (closedAt_ >= 0 && Level() <= closedAt_) closedAt_ = -1;
        return closedAt_ >= 0;
    }

private:
    static int Level() { return QThread::currentThread()->loopLevel(); }
    struct Opened {
        QPointer<QWidget> window;
        int level;  // of the event loop that opened it
    };
    std::vector<Opened> opened_;
    int closedAt_ = -1;  // the level of the code that opened a window that closed since
};

// The window manager's own keys (its close key, its window switcher): it
// grabs the keyboard while such a key is down, and acts by a message to the
// program, which may come after keys typed later. Those were meant for
// what it opens (the close question): they wait until the program takes
// its request to close a window, or a moment after the grab ended (it did
// nothing that the program hears of). The keys typed before the window
// manager's key go on to the window they were typed in.
class ManagerKeys {
public:
    // The display moved the focus from a window of the program for a grab
    // of the keyboard; `own`: to a window of the program (its popup menu).
    // `lastKey`: the display's time of the last key event it sent before.
    void Grabbed(bool own, std::optional<uint32_t> lastKey) {
        grabbed_ = !own;
        acted_ = own;
        after_ = lastKey;
        since_.start();
    }
    void Ungrabbed() {
        if (grabbed_) since_.start();
        grabbed_ = false;
    }
    void Acted() { acted_ = true; }
    // Whether a key typed at the display's time `typed` waits.
    bool Holding(uint32_t typed) const {
        if (acted_ || !since_.isValid()) return false;
        if (after_ && static_cast<int32_t>(typed - *after_) <= 0) return false;  // typed before the grab
        return since_.elapsed() < (grabbed_ ? kWhileGrabbed : kAfterGrab);
    }

private:
    static constexpr qint64 kWhileGrabbed = 2000, kAfterGrab = 500;  // ms
    bool grabbed_ = false;
    bool acted_ = true;
    std::optional<uint32_t> after_;
    QElapsedTimer since_;
};

// The message boxes up, each with when the clerk could see it: a box takes
// only keys typed after that (boxsight.h). Its time on the screen is the
// display's, to compare with the keys' own: once the box is exposed, the
// program changes a property of its window and the display's notice of the
// change carries the time. Every key event the display sent before that
// notice was typed before the box was on the screen.
class Boxes {
public:
    enum class Verdict { Take, Drop, Wait };

    static QMessageBox* Box(QWidget* window) { return qobject_cast<QMessageBox*>(window); }

    // The box's window is exposed on the screen; `now`: the time, where the
    // program knows it without asking the display.
    void Exposed(QMessageBox* box, std::optional<uint32_t> now) {
        Entry& e = Of(box);
        if (now && !e.sight.Seen()) e.sight.Shown(*now);
    }
    // The display's time the box was on the screen.
    void Shown(xcb_window_t window, uint32_t at) {
        for (Entry& e : boxes_)
            if (e.box && xcb_window_t(e.box->internalWinId()) == window && !e.sight.Seen()) e.sight.Shown(at);
    }
    std::optional<uint32_t> ShownAt(const QWidget* box) const {
        for (const Entry& e : boxes_)
            if (e.box == box) return e.sight.ShownAt();
        return std::nullopt;
    }

    // A key for `window`, typed after the key event at `before`.
    Verdict Judge(QWidget* window, const KeyEvent& k, std::optional<uint32_t> before) {
        QMessageBox* box = Box(window);
        if (!box) return Verdict::Take;
        Entry& e = Of(box);
        if (!e.sight.Seen()) return Verdict::Wait;  // not yet on the screen: the display tells when
        const bool takes = k.keyType == QEvent::KeyPress ? e.sight.TakesPress(uint32_t(k.timestamp), before)
                                                         : e.sight.TakesRelease();
        return takes ? Verdict::Take : Verdict::Drop;
    }

private:
    struct Entry {
        QPointer<QMessageBox> box;
        BoxSight sight;
    };
    Entry& Of(QMessageBox* box) {
        std::erase_if(boxes_, [](const Entry& e) { return !e.box || !e.box->isVisible(); });
        for (Entry& e : boxes_)
            if (e.box == box) return e;
        return boxes_.emplace_back(Entry{box, {}});
    }
    std::vector<Entry> boxes_;
};

QWidget* Modal(QObject* receiver) {
    auto* w = qobject_cast<QWidget*>(receiver);
    return w && w->isWindow() && w->windowModality() != Qt::NonModal ? w : nullptr;
}

// The display's held keys: asks for detectable auto-repeat on this
// connection; true when granted.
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

class KeyPath : public QObject, public QAbstractNativeEventFilter, public QWindowSystemEventHandler {
public:
    KeyPath(QObject* parent, xcb_connection_t* c) : QObject(parent), c_(c) {
        watching_ = c && AskDetectableRepeat(c);
        QWindowSystemInterfacePrivate::installWindowSystemEventHandler(this);
        if (QWindowSystemInterfacePrivate::eventHandler != this)
            qWarning("Another handler of the window system's events is installed: keys typed ahead may be lost.");
        qApp->installEventFilter(this);
        if (c) qApp->installNativeEventFilter(this);
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, [this] { Take(); });
        if (c) shownAtom_ = Intern(c, "_GUI_BOX_SHOWN");
    }
    ~KeyPath() override { QWindowSystemInterfacePrivate::removeWindowSystemEventhandler(this); }

    const HeldKeys* Held() const { return watching_ ? &held_ : nullptr; }
    int Waiting() const { return int(waiting_.size()); }
    std::optional<uint32_t> BoxShownAt(const QWidget* box) const { return boxes_.ShownAt(box); }

    // The toolkit's events from the window system, one at a time, as the
    // program's event loop takes them: key events join the queue.
    bool sendEvent(SystemEvent* e) override {
        if (e->type == QWindowSystemInterfacePrivate::Key) {
            waiting_.push_back(*static_cast<KeyEvent*>(e));
        } else {
            // The window manager asks a window to close (its close key): the
            // keys typed after that key go to what the close opens.
            if (e->type == QWindowSystemInterfacePrivate::Close) manager_.Acted();
            QWindowSystemEventHandler::sendEvent(e);
        }
        Take();
        return true;
    }

    // Modal windows opening and closing.
    bool eventFilter(QObject* receiver, QEvent* e) override {
        // (The display's own show and hide, of a window minimised and
        // restored, open and close nothing.)
        if ((e->type() == QEvent::Show || e->type() == QEvent::Hide) && !e->spontaneous()) {
            if (QWidget* w = Modal(receiver)) e->type() == QEvent::Show ? loops_.Shown(w) : Hidden(w);
        } else if (e->type() == QEvent::Close) {
            if (QWidget* w = Modal(receiver)) Closing(w);
        } else if (e->type() == QEvent::Expose) {
            auto* window = qobject_cast<QWindow*>(receiver);
            if (QMessageBox* box = window && window->isExposed() ? Boxes::Box(WidgetOf(window)) : nullptr)
                BoxExposed(box);
        }
        return false;
    }

    // The display's events as they come, before the toolkit reads them.
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        auto* e = static_cast<xcb_generic_event_t*>(message);
        // Once an event comes that the display sent after it answered which
        // keys are down, so does every event that follows.
        if (asking_ && qint32(e->full_sequence - asked_) >= 0) asking_ = false;
        const auto* focus = static_cast<const xcb_focus_in_event_t*>(message);
        switch (e->response_type & ~kSent) {
        case XCB_KEY_PRESS:
        case XCB_KEY_RELEASE: Arrived(*static_cast<xcb_key_press_event_t*>(message)); break;
        case XCB_PROPERTY_NOTIFY: {
            const auto* p = static_cast<const xcb_property_notify_event_t*>(message);
            if (shownAtom_ != XCB_NONE && p->atom == shownAtom_) boxes_.Shown(p->window, p->time);
            break;
        }
        case XCB_FOCUS_OUT:
            if (focus->mode == XCB_NOTIFY_MODE_GRAB) manager_.Grabbed(false, lastKey_);
            if (Moved(focus)) focus_.Out(focus->event);
            break;
        case XCB_FOCUS_IN:
            if (focus->mode == XCB_NOTIFY_MODE_GRAB) manager_.Grabbed(true, lastKey_);
            if (focus->mode == XCB_NOTIFY_MODE_UNGRAB) manager_.Ungrabbed();
            if (Moved(focus)) {
                const bool fromElsewhere = focus_.In(focus->event);
                if (watching_) AskKeysDown(fromElsewhere);
            }
            break;
        default: break;
        }
        return false;
    }

private:
    // Takes the waiting key events, one at a time (each may open or close
    // a window), while the program takes keys; looks again every few
    // milliseconds while some wait.
    void Take() {
        while (!waiting_.empty()) {
            const KeyEvent& front = waiting_.front();
            QWidget* to = loops_.Unwinding() || manager_.Holding(uint32_t(front.timestamp)) ? nullptr
                                                                                           : KeyTarget(front.window);
            const Boxes::Verdict verdict = to ? boxes_.Judge(to->window(), front, typedBefore_) : Boxes::Verdict::Wait;
            if (verdict == Boxes::Verdict::Wait) {
                if (!timer_.isActive()) timer_.start();
                return;
            }
            KeyEvent k = std::move(waiting_.front());
            waiting_.pop_front();
            typedBefore_ = uint32_t(k.timestamp);
            if (verdict == Boxes::Verdict::Drop) {
                Refused(k);
                continue;
            }
            if (!Composed(k, to)) continue;
            // A box is the active window from when it takes a key, as the
            // window manager makes it soon after: its own shortcuts apply,
            // the blocked window's do not.
            QWidget* window = to->window();
            if (window == QApplication::activeModalWidget() && window != QApplication::activeWindow())
                QApplication::setActiveWindow(window);
            k.window = window->windowHandle();
            k.flags &= ~SystemEvent::NullWindow;
            QWindowSystemEventHandler::sendEvent(&k);
        }
        timer_.stop();
    }

    // A key refused: a press with a beep (a held key's repeats too), and
    // its release after it.
    void Refused(const KeyEvent& k) {
        const std::pair<int, quint32> key{k.key, k.nativeScanCode};
        if (k.keyType == QEvent::KeyPress) {
            refusedDown_.insert(key);
            compose_.Reset();  // a letter begun is not finished by a key after the refused one
            MessageBeep();
        } else {
            refusedDown_.erase(key);
        }
    }

    // The key as the control is to get it: a letter of several keys is
    // composed here, as the program takes each. False: the key goes no
    // further (part of a sequence, or one no sequence has; its release
    // too).
    bool Composed(KeyEvent& k, QWidget* to) {
        const std::pair<int, quint32> key{k.key, k.nativeScanCode};
        if (k.keyType != QEvent::KeyPress) return !refusedDown_.erase(key) && !swallowedDown_.erase(key);
        if (composingFor_ != to) compose_.Reset();
        QString letter;
        switch (compose_.Press(k.nativeVirtualKey, &letter)) {
        case ComposeKeys::Outcome::Pass: return true;
        case ComposeKeys::Outcome::Composed: k.unicode = letter; return true;
        case ComposeKeys::Outcome::Swallowed:
            composingFor_ = to;
            swallowedDown_.insert(key);
            return false;
        case ComposeKeys::Outcome::Cancelled: break;
        }
        Refused(k);
        return false;
    }

    // A box's window is on the screen: the display is asked for its time.
    void BoxExposed(QMessageBox* box) {
        if (!c_ || shownAtom_ == XCB_NONE || !box->internalWinId()) {
            boxes_.Exposed(box, uint32_t(QWindowSystemInterfacePrivate::eventTime.elapsed()));
            return;
        }
        if (boxes_.ShownAt(box)) return;
        boxes_.Exposed(box, std::nullopt);
        xcb_change_property(c_, XCB_PROP_MODE_APPEND, xcb_window_t(box->internalWinId()), shownAtom_,
                            XCB_ATOM_STRING, 8, 0, nullptr);
        xcb_flush(c_);
    }

    static xcb_atom_t Intern(xcb_connection_t* c, const char* name) {
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
        if (!r) return XCB_NONE;
        const xcb_atom_t atom = r->atom;
        std::free(r);
        return atom;
    }

    void Arrived(xcb_key_press_event_t& key) {
        lastKey_ = key.time;
        if (watching_) {
            if ((key.response_type & ~kSent) == XCB_KEY_PRESS) held_.Pressed(key.detail, key.time, asking_);
            else held_.Released(key.detail, key.time);
        }
        // The toolkit drops a key event of a window it no longer knows (a
        // box gone since the key was typed to it).
        if (QWidget::find(WId(key.event))) return;
        if (QWidget* w = SomeWindow()) key.event = xcb_window_t(w->internalWinId());
    }

    // The focus came or went (not only into a window inside this one, or
    // under the pointer).
    static bool Moved(const xcb_focus_in_event_t* e) {
        return e->detail != XCB_NOTIFY_DETAIL_INFERIOR && e->detail != XCB_NOTIFY_DETAIL_POINTER;
    }

    void AskKeysDown(bool fromElsewhere) {
        const xcb_query_keymap_cookie_t asked = xcb_query_keymap(c_);
        xcb_query_keymap_reply_t* keymap = xcb_query_keymap_reply(c_, asked, nullptr);
        if (!keymap) return;
        std::bitset<256> down;
        for (size_t code = 0; code < down.size(); ++code) down[code] = keymap->keys[code / 8] & (1u << (code % 8));
        std::free(keymap);
        held_.FocusCame(down, fromElsewhere);
        asked_ = asked.sequence;
        asking_ = true;
    }

    // A box that took keys before the display gave it the focus was made
    // the active window then; gone, it leaves the window under it active
    // (the display's focus stayed there, or comes back there), as the
    // display's focus coming back would.
    void Hidden(QWidget* box) {
        loops_.Hidden(box);
        QWidget* under = box->parentWidget() ? box->parentWidget()->window() : nullptr;
        if (!under || !under->isVisible() || (QApplication::activeWindow() && QApplication::activeWindow() != box))
            return;
        const xcb_window_t display = focus_.Focus();
        if (!c_ || display == xcb_window_t(under->internalWinId()) || display == xcb_window_t(box->internalWinId()))
            QApplication::setActiveWindow(under);
    }

    // The display's focus goes back to the window under a closing box
    // before the box goes: the keys typed meanwhile reach no other
    // program's window.
    // The display is asked where the focus is: a box that took its keys
    // before the window manager gave it the focus may have it by now
    // without the program having heard of it.
    void Closing(QWidget* box) {
        QWidget* under = box->parentWidget() ? box->parentWidget()->window() : nullptr;
        if (!c_ || !under || !under->isVisible() || !box->internalWinId()) return;
        xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr);
        if (!r) return;
        const xcb_window_t focus = r->focus;
        std::free(r);
        // (None, or the whole screen: the focus went with a box closed before.)
        if (focus != xcb_window_t(box->internalWinId()) && focus != XCB_NONE && focus != XCB_INPUT_FOCUS_POINTER_ROOT)
            return;
        xcb_set_input_focus(c_, XCB_INPUT_FOCUS_PARENT, xcb_window_t(under->internalWinId()), XCB_CURRENT_TIME);
        xcb_flush(c_);
    }

    xcb_connection_t* c_;
    std::deque<KeyEvent> waiting_;  // in the order typed
    std::optional<uint32_t> typedBefore_;  // the display's time of the key event taken last
    std::optional<uint32_t> lastKey_;  // ... of the last key event the display sent
    Boxes boxes_;
    xcb_atom_t shownAtom_ = XCB_NONE;
    ComposeKeys compose_;
    QPointer<QWidget> composingFor_;
    std::set<std::pair<int, quint32>> refusedDown_, swallowedDown_;  // keys whose release goes no further
    ModalLoops loops_;
    QTimer timer_;
    DisplayFocus focus_;
    ManagerKeys manager_;
    bool watching_ = false;  // the display reports held keys detectably
    HeldKeys held_;
    quint32 asked_ = 0;  // the request that asked which keys are down ...
    bool asking_ = false;  // ... while the events come that the display sent before it answered
};

QPointer<KeyPath>& Path() {
    static QPointer<KeyPath> path;
    return path;
}

}  // namespace

void TakeKeyPath() {
    if (Path() || !qApp) return;
    Path() = new KeyPath(qApp, X11Connection());
}

const HeldKeys* PathHeldKeys() { return Path() ? Path()->Held() : nullptr; }

int KeysWaiting() { return Path() ? Path()->Waiting() : 0; }

std::optional<unsigned long> BoxShownAt(const QWidget* box) {
    if (!Path()) return std::nullopt;
    if (std::optional<uint32_t> at = Path()->BoxShownAt(box)) return *at;
    return std::nullopt;
}

}  // namespace gui
