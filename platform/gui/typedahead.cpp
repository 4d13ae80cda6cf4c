#include "gui/typedahead.h"

#include "gui/keystate.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace gui {
namespace {

// The bit the display sets in an event that a program sent.
constexpr uint8_t kSent = 0x80;

bool SameKeyEvent(const xcb_key_press_event_t& a, const xcb_key_press_event_t& b) {
    return (a.response_type & ~kSent) == (b.response_type & ~kSent) && a.detail == b.detail && a.time == b.time &&
           a.state == b.state && a.event == b.event;
}

}  // namespace

TypedAhead::TypedAhead(Program program) : program_(std::move(program)) {}

// As the toolkit does: a key event goes to the window with the focus, else
// to its own window, which must be the program's.
bool TypedAhead::Takes(const xcb_key_press_event_t& e) const {
    return program_.takesKeys(e.event) && (!focus_ || program_.takesKeys(focus_));
}

bool TypedAhead::Arrived(const xcb_key_press_event_t& e) {
    if ((e.response_type & kSent) && !sent_.empty() && SameKeyEvent(e, sent_.front())) {
        // Handed on and back: typed before every key event waiting here.
        sent_.pop_front();
        if (heldAgain_ == 0 && Takes(e)) return false;
        // Its window no longer takes keys (the key before it closed a box).
        xcb_key_press_event_t again = e;
        again.response_type &= ~kSent;
        held_.insert(held_.begin() + long(heldAgain_++), again);
        if (sent_.empty()) heldAgain_ = 0;
        return true;
    }
    if (sent_.empty() && held_.empty() && Takes(e)) return false;
    held_.push_back(e);
    return true;
}

void TypedAhead::FocusIn(xcb_window_t window) {
    // The toolkit keeps the focus where it was when a blocked window gets it.
    if (program_.takesKeys(window)) focus_ = window;
    HandOn();
}

void TypedAhead::FocusOut() { focus_ = 0; }

void TypedAhead::HandOn() {
    if (held_.empty() || !sent_.empty()) return;
    xcb_window_t to = 0;
    if (!focus_) to = program_.keyWindow();
    else if (program_.takesKeys(focus_)) to = focus_;
    if (!to) return;
    for (xcb_key_press_event_t e : held_) {
        e.event = to;
        e.child = XCB_NONE;
        program_.send(e);
        sent_.push_back(e);
    }
    held_.clear();
}

namespace {

bool TakesKeys(xcb_window_t id) {
    QWidget* widget = id ? QWidget::find(WId(id)) : nullptr;
    if (!widget || !widget->window()->isVisible()) return false;
    QWidget* modal = QApplication::activeModalWidget();
    for (QWidget* w = widget->window(); w && modal; w = w->parentWidget())
        if (w == modal) return true;
    return !modal;
}

xcb_window_t KeyWindow() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) w = QApplication::activeWindow();
    const auto id = w ? xcb_window_t(w->internalWinId()) : 0;
    return TakesKeys(id) ? id : 0;
}

// The control a key goes to now: a popup's, else the focus of the modal
// window, else of the active one; null while none has the focus.
QWidget* KeyTarget() {
    if (QWidget* grabber = QWidget::keyboardGrabber()) return grabber;
    QWidget* window = QApplication::activePopupWidget();
    if (!window) window = QApplication::activeModalWidget();
    if (!window) window = QApplication::activeWindow();
    if (!window || !window->isVisible()) return nullptr;
    return window->focusWidget() ? window->focusWidget() : window;
}

bool IsKeyEvent(const QEvent* e) {
    return e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease || e->type() == QEvent::ShortcutOverride;
}

// A modal window's own event loop runs on a while after the window closed,
// the code that opened it not yet back: the toolkit's key events that come
// meanwhile (typed ahead of the close) wait, in order, until that code runs
// on, and then go to the control that has the focus. (They come for a window
// that takes keys, so the display's key events are not held for them.)
class Unwinding : public QObject {
public:
    // `held` hears of each key event that starts to wait, `closing` of each
    // modal window about to close.
    Unwinding(QObject* parent, std::function<void()> held, std::function<void(QWidget*)> closing)
        : QObject(parent), held_(std::move(held)), closing_(std::move(closing)) {}

    bool eventFilter(QObject* receiver, QEvent* e) override {
        // (The display's own show and hide, of a window minimised and
        // restored, open and close nothing.)
        if ((e->type() == QEvent::Show || e->type() == QEvent::Hide) && !e->spontaneous()) {
            Note(receiver, e->type() == QEvent::Show);
            return false;
        }
        if (e->type() == QEvent::Close) {
            if (QWidget* w = Modal(receiver)) closing_(w);
            return false;
        }
        // Held at the first receiver, the toolkit's window.
        if (!IsKeyEvent(e) || !e->spontaneous() || !receiver->isWindowType()) return false;
        if (!Busy() && waiting_.empty()) return false;
        if (e->type() == QEvent::ShortcutOverride) {
            e->accept();  // no shortcut acts now; one may when the key is handed on
            return true;
        }
        waiting_.emplace_back(static_cast<QKeyEvent*>(e)->clone());
        held_();
        return true;
    }

    // Hands the waiting key events on, one at a time (each may open or
    // close a window), while the code that opened a window runs on.
    void HandOn() {
        while (!waiting_.empty() && !Busy()) {
            QPointer<QWidget> target = KeyTarget();
            if (!target) return;
            std::unique_ptr<QKeyEvent> k = std::move(waiting_.front());
            waiting_.pop_front();
            QCoreApplication::sendEvent(target, k.get());
        }
    }
    bool Waiting() const { return !waiting_.empty(); }

private:
    static int Level() { return QThread::currentThread()->loopLevel(); }

    static QWidget* Modal(QObject* receiver) {
        auto* w = qobject_cast<QWidget*>(receiver);
        return w && w->isWindow() && w->windowModality() != Qt::NonModal ? w : nullptr;
    }

    void Note(QObject* receiver, bool shown) {
        QWidget* w = Modal(receiver);
        if (!w) return;
        std::erase_if(opened_, [](const Opened& o) { return !o.window; });
        if (shown) {
            opened_.push_back({w, Level()});
            Busy();  // the code that opens it runs
            return;
        }
        for (auto o = opened_.begin(); o != opened_.end(); ++o) {
            if (o->window != w) continue;
            if (closedAt_ < 0 || o->level < closedAt_) closedAt_ = o->level;
            opened_.erase(o);
            return;
        }
    }

    // A closed window's loop still runs.
    bool Busy() {
        if (closedAt_ >= 0 && Level() <= closedAt_) closedAt_ = -1;
        return closedAt_ >= 0;
    }

    struct Opened {
        QPointer<QWidget> window;
        int level;  // of the event loop that opened it
    };
    std::function<void()> held_;
    std::function<void(QWidget*)> closing_;
    std::vector<Opened> opened_;
    int closedAt_ = -1;  // the level of the code that opened a window that closed since
    std::deque<std::unique_ptr<QKeyEvent>> waiting_;
};

// Holds key events: the toolkit's while a closed window's loop runs on and,
// on an X11 display, the display's as they come, before the toolkit handles
// them. It looks again every few milliseconds while some wait.
class Holder : public QObject, public QAbstractNativeEventFilter {
public:
    Holder(QObject* parent, xcb_connection_t* c)
        : QObject(parent), unwinding_(this, [this] { Watch(); }, [this, c](QWidget* w) { Closing(c, w); }) {
        if (c)
            typed_.emplace(TypedAhead::Program{TakesKeys, KeyWindow, [c](const xcb_key_press_event_t& e) {
                                                   // To the program that made the window: this one.
                                                   xcb_send_event(c, false, e.event, XCB_EVENT_MASK_NO_EVENT,
                                                                  reinterpret_cast<const char*>(&e));
                                                   xcb_flush(c);
                                               }});
        qApp->installEventFilter(&unwinding_);
        if (c) qApp->installNativeEventFilter(this);
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, [this] {
            // The toolkit's key events came first.
            unwinding_.HandOn();
            if (typed_ && !unwinding_.Waiting()) typed_->HandOn();
            if (!Waiting()) timer_.stop();
        });
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t" || !typed_) return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        const auto* focus = static_cast<const xcb_focus_in_event_t*>(message);
        switch (e->response_type & ~kSent) {
        case XCB_KEY_PRESS:
        case XCB_KEY_RELEASE: {
            const bool held = typed_->Arrived(*static_cast<const xcb_key_press_event_t*>(message));
            Watch();
            return held;
        }
        // As the toolkit does, focus events that only follow the pointer are left aside.
        case XCB_FOCUS_IN:
            if (focus->detail != XCB_NOTIFY_DETAIL_POINTER) typed_->FocusIn(focus->event);
            return false;
        case XCB_FOCUS_OUT:
            if (focus->detail != XCB_NOTIFY_DETAIL_POINTER) typed_->FocusOut();
            return false;
        default: return false;
        }
    }

private:
    bool Waiting() const { return (typed_ && typed_->Waiting()) || unwinding_.Waiting(); }
    // Looks again while key events wait.
    void Watch() {
        if (!timer_.isActive()) timer_.start();
    }

    // The display's focus goes back to the window under a closing one
    // before that one goes: the keys typed meanwhile reach no other
    // program's window.
    void Closing(xcb_connection_t* c, QWidget* w) {
        QWidget* under = w->parentWidget() ? w->parentWidget()->window() : nullptr;
        if (!typed_ || !under || !under->isVisible() || typed_->Focus() != xcb_window_t(w->internalWinId())) return;
        xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, xcb_window_t(under->internalWinId()), XCB_CURRENT_TIME);
        xcb_flush(c);
    }

    Unwinding unwinding_;
    std::optional<TypedAhead> typed_;
    QTimer timer_;
};

}  // namespace

void HoldTypedAhead() {
    static QPointer<Holder> holder;
    if (holder || !qApp) return;
    holder = new Holder(qApp, X11Connection());
}

}  // namespace gui
