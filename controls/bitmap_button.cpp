/*
 * Shows a push button as one of two images and keeps the flags that choose between them. Qt's
 * pressed and released signals become BM_SETSTATE events sent through messages_ to DISPATCH, which
 * sets LDOWN and asks for a repaint; the event filter then answers the paint event with EXPOSE.
 * SLEBUTTON runs its own DISPATCH ahead of this path, to turn the end of a click into a message
 * posted to its field.
 */
#include "controls/bitmap_button.h"

#include "controls/rightsle.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace controls {

// Draws the button instead of the style (the owner-drawn button).
class WMBITMAPBUTTON::Painter : public QObject {
public:
    // The widget is the parent, so Qt deletes the painter together with the widget.
    Painter(WMBITMAPBUTTON* b, QWidget* w) : QObject(w), b_(b) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        // Other events go on to the button untouched. For a paint event the filter returns true,
        // which keeps the button's own paintEvent from drawing over the image.
        if (e->type() != QEvent::Paint) return false;
        b_->EXPOSE();
        return true;
    }

private:
    WMBITMAPBUTTON* b_;
};

WMBITMAPBUTTON::WMBITMAPBUTTON(gui::WINDOW* owner, const gui::TemplateItem& item) : PUSHBUTTON(owner, item) {
    Setup();
}

WMBITMAPBUTTON::WMBITMAPBUTTON(gui::WINDOW* owner, int id, gui::POINT at, gui::DIMENSION size)
    : PUSHBUTTON(owner, id, at, size) {
    Setup();
}

WMBITMAPBUTTON::~WMBITMAPBUTTON() {
    // Both helpers hold this object's address, so they go before it does. If one was already
    // destroyed with the widget, its QPointer is null and the delete does nothing.
    delete messages_.data();
    delete painter_.data();
    // The signal lambdas capture this object and have the widget as their receiver. The widget can
    // outlive this object, so these connections are cut here.
    if (QWidget* w = Handle()) QObject::disconnect(w, nullptr, w, nullptr);
}

void WMBITMAPBUTTON::Setup() {
    StopForwarding();
    QPushButton* b = Button();
    messages_ = new gui::MessageTranslator(b, [this](const gui::Event& e) { return DISPATCH(e); });
    painter_ = new Painter(this, b);
    // The button's state follows the platform's state message.
    QObject::connect(b, &QPushButton::pressed, b,
                     [this] { messages_->Send(gui::Event{gui::BM_SETSTATE, 1, 0, this}); });
    QObject::connect(b, &QPushButton::released, b,
                     [this] { messages_->Send(gui::Event{gui::BM_SETSTATE, 0, 0, this}); });
}

long WMBITMAPBUTTON::DISPATCH(const gui::Event& e) {
    switch (e.message) {
    case gui::BM_SETSTATE: {
        const bool press = e.wParam == 1;
        // Toggle over two clicks: the first press sets LDOWN and LINSTATE, its release clears only
        // LINSTATE, so the button stays down. The second press finds LDOWN set and changes
        // nothing; its release finds LINSTATE clear and clears LDOWN.
        if (LTWOSTATE) {
            if (press && !LDOWN) {
                LINSTATE = true;
                LDOWN = true;
            } else if (!press && LINSTATE) {
                LINSTATE = false;
            } else if (!press) {
                LDOWN = false;
            }
        } else {
            LDOWN = press;
        }
        if (Handle()) Handle()->update();
        return HandOn(e);
    }
    case gui::WM_GETDLGCODE:
        // Wants the arrow keys; Enter keeps its course.
        HandOn(e);
        return 1;
    default: return HandOn(e);
    }
}

// Runs from the event filter during a paint event, the time when Qt allows a QPainter on a widget.
void WMBITMAPBUTTON::EXPOSE() {
    QWidget* w = Handle();
    if (!w) return;
    QPainter p(w);
    // Beyond the bitmap's edges the button shows its face colour.
    p.fillRect(w->rect(), w->palette().color(QPalette::Button));
    const gui::BITMAP& image = LDOWN ? HBITMAPDOWN : HBITMAPUP;
    if (!image.IsNull()) p.drawPixmap(0, 0, image.Pixmap());
    // A disabled button gets a veil of white over the image, at 110/255 or about 43 % opacity.
    if (!w->isEnabled()) p.fillRect(w->rect(), QColor(255, 255, 255, 110));
}

void WMBITMAPBUTTON::DESTROY() {
    // Counted before the bitmaps are replaced by empty ones: a call adds 0 to 2, and a second call
    // adds 0.
    destroyedBitmaps += (HBITMAPUP.IsNull() ? 0 : 1) + (HBITMAPDOWN.IsNull() ? 0 : 1);
    HBITMAPUP = gui::BITMAP();
    HBITMAPDOWN = gui::BITMAP();
    if (QWidget* w = Handle()) {
        w->hide();
        // Deferred, so that DESTROY can be called from a handler of the button itself.
        w->deleteLater();
    }
}

SLEBUTTON::SLEBUTTON(gui::WINDOW* owner, int id, gui::POINT at, gui::DIMENSION size, RIGHTSLE* field)
    : WMBITMAPBUTTON(owner, id, at, size), field_(field) {
    // Reached by the mouse; the keyboard opens the popup from the field (Ctrl+Enter).
    Button()->setFocusPolicy(Qt::NoFocus);
}

long SLEBUTTON::DISPATCH(const gui::Event& e) {
    // A button-up counts as the end of a click only after a button-down was seen here; otherwise
    // it takes the base class's course.
    if (e.message == gui::WM_LBUTTONUP && pressed_) {
        pressed_ = false;
        if (field_) {
            // Set before the message is posted, so the field finds the flag when the message
            // arrives.
            field_->LSENDFROMBUTTON = true;
            gui::PostMessage(field_->Edit(), NMESSAGE);
        }
        // The press ends here: the button shows released again.
        Button()->setDown(false);
        // setDown emits no released signal, so the state message is sent by hand; without it LDOWN
        // would keep the pressed image.
        messages_->Send(gui::Event{gui::BM_SETSTATE, 0, 0, this});
        return 1;
    }
    if (e.message == gui::WM_LBUTTONDOWN) pressed_ = true;
    return WMBITMAPBUTTON::DISPATCH(e);
}

}  // namespace controls
