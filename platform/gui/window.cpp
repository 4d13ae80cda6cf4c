/*
 * Ties a window object to the Qt widgets that show it, and carries commands, closing and timers
 * between them. A menu command reaches DISPATCH, is turned into the name of a menu label, and runs
 * the method registered under that name or else opens the window class so named. Closing needs
 * approval, from QUERYCLOSE or by Destroy, and ends in FrameClosed, which acts a single time.
 * SetFrame must come before CreateControls, which uses the form without testing it.
 */
#include "gui/window.h"

#include "gui/accelerator.h"
#include "gui/control.h"
#include "gui/controls.h"
#include "gui/cp1252.h"
#include "gui/dialogplace.h"
#include "gui/dialogunits.h"
#include "gui/keygate.h"
#include "gui/menu.h"
#include "gui/registry.h"
#include "gui/resource.h"
#include "gui/textbox.h"

#include "runtime/value.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <exception>

namespace gui {
namespace {
const char* const kWindowProperty = "qgui_window";
}

WINDOW::WINDOW(QObject* owner) : QObject(owner) { InstallKeyGate(); }

// Controls and menu go while the frame still exists. The property is cleared before the frame is
// deleted, so that FromWidget, called from an event during the deletion, does not return this
// half-destroyed window.
WINDOW::~WINDOW() {
    controls_.clear();
    menu_.reset();
    if (form_) form_->setProperty(kWindowProperty, QVariant());
    if (frame_) {
        frame_->setProperty(kWindowProperty, QVariant());
        delete frame_.data();
    }
}

WINDOW* WINDOW::OwnerWindow() const { return dynamic_cast<WINDOW*>(parent()); }

// Climbs from the widget to its top-level window and tests that one too before stopping, so a
// dialog without the property is not taken for the window of its parent.
WINDOW* WINDOW::FromWidget(const QWidget* w) {
    for (; w; w = w->parentWidget()) {
        QVariant v = w->property(kWindowProperty);
        if (v.isValid()) return static_cast<WINDOW*>(v.value<void*>());
        if (w->isWindow()) break;
    }
    return nullptr;
}

void WINDOW::SetName(std::string name) {
    name_ = std::move(name);
    setObjectName(ToQt(name_));
    if (frame_) frame_->setObjectName(ToQt(name_));
    if (form_) form_->setObjectName(ToQt(name_));
}

void WINDOW::SetFrame(QWidget* frame, QWidget* form) {
    frame_ = frame;
    form_ = form;
    frame->setProperty(kWindowProperty, QVariant::fromValue<void*>(this));
    form->setProperty(kWindowProperty, QVariant::fromValue<void*>(this));
    // Applies a name that was given before the widgets existed.
    if (!name_.empty()) SetName(name_);
}

const DialogTemplate& WINDOW::FindTemplate(std::string_view name) {
    if (const DialogTemplate* t = Resources::Instance().Dialog(name)) return *t;
    qWarning("no dialog template %.*s", static_cast<int>(name.size()), name.data());
    // Static, so that the reference returned stays valid.
    static const DialogTemplate empty;
    return empty;
}

QRect WINDOW::DialogRect(int x, int y, int width, int height) const {
    return DialogToPixels(BaseUnits(dialogFont_), x, y, width, height);
}

void WINDOW::CreateControls(const DialogTemplate& t) {
    // Only the address is kept, so the template must outlive its use through template_.
    template_ = &t;
    // Must be set before DialogRect is called, which derives its pixel units from this font.
    dialogFont_ = DialogFont(t.fontName, t.fontSize);
    form_->setFont(dialogFont_);
    QRect r = DialogRect(0, 0, t.width, t.height);
    form_->setMinimumSize(r.size());
    form_->resize(r.size());
    if (t.style & WindowStyle::White) Background(BRUSH(COLORWHITE));
    if (!t.caption.empty()) Caption(t.caption);
    for (const TemplateItem& item : t.items) CreateControl(item);
    ShowDefaultWithFocus(t);
}

// In a window with a default button, Enter presses the button that has the
// focus: that one is drawn as the default while it has it, and the window's
// default button again once the focus leaves the buttons.
void WINDOW::ShowDefaultWithFocus(const DialogTemplate& t) {
    if (std::none_of(t.items.begin(), t.items.end(),
                     [](const TemplateItem& item) { return item.style & ItemStyle::Default; }))
        return;
    for (const auto& c : controls_)
        if (auto* button = dynamic_cast<PUSHBUTTON*>(c.get())) button->Button()->setAutoDefault(true);
}

CONTROL* WINDOW::CreateControl(const TemplateItem& item) { return MakeControl(this, item); }

// Takes ownership: the control is deleted with controls_, so it must not be adopted twice or
// deleted elsewhere.
void WINDOW::Adopt(CONTROL* control) { controls_.emplace_back(control); }

CONTROL* WINDOW::Control(std::string_view name) const {
    // Unnamed controls are skipped, so an empty name finds nothing. Case is ignored, and the first
    // match in order of adoption wins.
    for (const auto& c : controls_)
        if (!c->Name().empty() && rt::EqualsNoCase(c->Name(), name)) return c.get();
    return nullptr;
}

CONTROL* WINDOW::Control(int id) const {
    for (const auto& c : controls_)
        if (c->ControlID() == id) return c.get();
    return nullptr;
}

bool WINDOW::IsControlWidget(const QWidget* widget) const {
    for (const auto& c : controls_)
        if (c->Handle() == widget) return true;
    return false;
}

// A stack of the windows whose methods are running, innermost last. The pointers are guarded, so
// an entry turns null if its window is deleted while its method runs.
std::vector<QPointer<WINDOW>>& WINDOW::RunningMethods() {
    static std::vector<QPointer<WINDOW>> running;
    return running;
}

const WINDOW* WINDOW::MethodRunning() {
    const auto& running = RunningMethods();
    return running.empty() ? nullptr : running.back().data();
}

void WINDOW::RegisterMethod(std::string name, std::function<void()> method) {
    methods_[rt::Upper(name)] = std::move(method);
}

bool WINDOW::HasMethod(std::string_view name) const { return methods_.count(rt::Upper(name)) > 0; }

bool WINDOW::CallMethod(std::string_view name) {
    auto it = methods_.find(rt::Upper(name));
    if (it == methods_.end()) return false;
    auto method = it->second;  // the method may close this window
    // A scope object, so the count and the stack are restored even when the method throws. If a
    // method of window A calls one of window B, the stack holds A, B, and MethodRunning() gives B
    // until that call ends.
    struct Running {
        QPointer<WINDOW> window;
        explicit Running(WINDOW* w) : window(w) {
            ++w->methodsRunning_;
            RunningMethods().push_back(w);
        }
        ~Running() {
            RunningMethods().pop_back();
            // The method may have deleted the window, and the counter with it.
            if (window) --window->methodsRunning_;
        }
    } running(this);
    method();
    return true;
}

long WINDOW::DISPATCH(const Event& e) {
    // By the platform's rule for WM_COMMAND the high word is 0 for a menu choice and 1 for an
    // accelerator; larger values are control notifications and fall through to 1, not handled.
    if (e.message == WM_COMMAND && e.HiWord() <= 1) {
        MenuCommand(static_cast<int>(e.LoWord()));
        return 0;
    }
    return 1;
}

void WINDOW::ButtonClick(CONTROL& button) { CallMethod(button.Name()); }

void WINDOW::MenuCommand(int itemId) {
    if (!menu_) return;
    if (const HYPERLABEL* label = menu_->ItemLabel(itemId)) DispatchEvent(label->Name());
}

bool WINDOW::DispatchEvent(std::string_view eventName) {
    // A registered method wins over a window class of the same name.
    if (CallMethod(eventName)) return true;
    if (WindowFactory make = FindWindowClass(eventName)) {
        // Guarded, because the window may be deleted before Show returns. The event counts as
        // handled even if the factory gives null.
        QPointer<WINDOW> w = make(this);
        if (w) w->Show();
        // A modal dialog has ended when Show returns; it is ours to free.
        if (w && !w->AutoDelete()) delete w.data();
        return true;
    }
    return false;
}

void WINDOW::Show(int state) {
    // A window that has closed (for instance while it was being built) stays closed.
    if (!frame_ || closed_) return;
    // From here on the window frees itself once closed, so DispatchEvent leaves it alone.
    SetAutoDelete(true);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(frame_.data())) {
        if (state == SHOWZOOMED) sub->showMaximized();
        else sub->show();
        if (sub->mdiArea()) sub->mdiArea()->setActiveSubWindow(sub);
    } else {
        if (state == SHOWZOOMED) frame_->showMaximized();
        else frame_->show();
        frame_->raise();
        if (!TakesNoInput(frame_)) frame_->activateWindow();
    }
}

void WINDOW::Hide() { if (frame_) frame_->hide(); }
bool WINDOW::IsVisible() const { return frame_ && frame_->isVisible(); }

void WINDOW::EndWindow() {
    if (!approved_) {
        if (!QUERYCLOSE()) return;
        // Set before the frame closes, so that CloseRequested() during the close agrees without
        // asking a second time.
        approved_ = true;
    }
    if (frame_ && frame_->isVisible()) frame_->close();
    else FrameClosed();
}

void WINDOW::Destroy() {
    // Approval is given without calling QUERYCLOSE, so the window cannot refuse.
    approved_ = true;
    if (frame_ && frame_->isVisible()) frame_->close();
    else FrameClosed();
}

bool WINDOW::CloseRequested() {
    if (approved_) return true;
    // Stays false if QUERYCLOSE throws, so an error keeps the window open. A refusal is not final:
    // the next request asks again.
    bool ok = false;
    RunGuarded([&] { ok = QUERYCLOSE(); });
    approved_ = ok;
    return ok;
}

void WINDOW::FrameClosed() {
    if (closed_) return;
    // Set before Closed() runs, so a close made from within it returns at once.
    closed_ = true;
    RunGuarded([&] { Closed(); });
    // Deferred, since methods of this window may still be on the call stack.
    if (autoDelete_) deleteLater();
}

void WINDOW::Repaint() { if (form_) form_->update(); }

void WINDOW::SetFocus() {
    if (!frame_) return;
    frame_->activateWindow();
    // The control that has (or last had) the focus in the window keeps it.
    QWidget* inside = frame_->focusWidget();
    (inside ? inside : frame_.data())->setFocus(Qt::OtherFocusReason);
}

void WINDOW::Caption(std::string caption) { if (frame_) frame_->setWindowTitle(ToQt(caption)); }
std::string WINDOW::Caption() const { return frame_ ? FromQt(frame_->windowTitle()) : std::string(); }

void WINDOW::Icon(const ICON& icon) { if (frame_) frame_->setWindowIcon(icon.Icon()); }
void WINDOW::IconSm(const ICON& icon) {
    // One window icon carries both sizes; the small one joins it.
    if (!frame_) return;
    // Call this after Icon(), which replaces the whole window icon and would drop the sizes added
    // here.
    QIcon merged = frame_->windowIcon();
    for (QSize s : icon.Icon().availableSizes()) merged.addPixmap(icon.Icon().pixmap(s));
    frame_->setWindowIcon(merged);
}

void WINDOW::Background(const BRUSH& brush) {
    if (!form_) return;
    // Without this Qt does not paint a child widget's own background, and the colour would not
    // show.
    form_->setAutoFillBackground(true);
    QPalette p = form_->palette();
    p.setColor(QPalette::Window, brush.Color().ToQt());
    form_->setPalette(p);
}

void WINDOW::Menu(std::unique_ptr<MENU> menu) {
    menu_ = std::move(menu);
    if (menu_ && menu_->AcceleratorTable()) accelerator_ = menu_->AcceleratorTable();
}

void WINDOW::RegisterTimer(int seconds, bool oneShot) {
    // A child of the window, so it stops when the window is deleted.
    auto* t = new QTimer(this);
    t->setSingleShot(oneShot);
    t->setInterval(seams::TimerInterval(seconds * 1000));
    connect(t, &QTimer::timeout, this, [this, t, oneShot] {
        // Deferred, because the timer is still emitting its signal here.
        if (oneShot) t->deleteLater();
        RunGuarded([&] { TIMER(); });
    });
    t->start();
}

// Keeps these exceptions from escaping into Qt's event handling; a type not derived from either
// one still passes through.
void RunGuarded(const std::function<void()>& code) {
    try {
        code();
    } catch (const OperationAbandoned&) {
        // The operation ends here; its own message has been shown.
    } catch (const std::exception& e) {
        ShowErrorDialog(e.what());
    }
}

}  // namespace gui
