/*
 * Ties a control object to the Qt widget that draws it. Each constructor calls Init, which stores
 * the owner and the widget, hands the control to the window and starts the event filter. From then
 * on key and double-click events go through Forwarder to DISPATCH, while a derived class reports a
 * changed value with Edited, which goes to the window. The widget is held by a QPointer that turns
 * null when Qt destroys it first, so the methods test it before use.
 */
#include "gui/control.h"

#include "gui/cp1252.h"
#include "gui/fieldvalue.h"
#include "gui/keys.h"
#include "gui/resource.h"
#include "gui/window.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QKeyEvent>
#include <QPalette>

namespace gui {

// Hands the control's key and double-click events to its DISPATCH.
class CONTROL::Forwarder : public QObject {
public:
    Forwarder(CONTROL* c, QObject* parent) : QObject(parent), c_(c) {}
    bool eventFilter(QObject*, QEvent* e) override {
        Event ev;
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto* k = static_cast<QKeyEvent*>(e);
            ev = Event::Key(e->type() == QEvent::KeyPress ? WM_KEYDOWN : WM_KEYUP,
                            VirtualKey(k->key()), c_);
            break;
        }
        case QEvent::MouseButtonDblClick: ev = Event{WM_LBUTTONDBLCLK, 0, 0, c_}; break;
        default: return false;
        }
        // Starts at 1 so that a DISPATCH that ends without an answer leaves the event to the
        // widget. An answer of 0 makes the filter return true, and Qt then drops the event.
        long answer = 1;
        RunGuarded([&] { answer = c_->DISPATCH(ev); });
        return answer == 0;
    }

private:
    CONTROL* c_;
};

CONTROL::CONTROL(WINDOW* owner, const TemplateItem& item, QWidget* widget)
    : id_(item.id), name_(item.name) {
    // Init hands the control to the window while the derived class is not yet constructed: a
    // virtual call made from Adopt would reach CONTROL's own version. The id and name are already
    // set, the geometry and label are not.
    Init(owner, widget);
    widget->setGeometry(owner->DialogRect(item.x, item.y, item.width, item.height));
    label_ = HYPERLABEL(item.name, item.caption.empty() ? item.text : item.caption, item.description,
                        item.helpContext);
    // tooltipSet_ stays false here, so a later HyperLabel still replaces this tooltip.
    if (!item.description.empty()) widget->setToolTip(ToQt(item.description));
    if (item.style & ItemStyle::Hidden) widget->hide();
    if (item.style & ItemStyle::Disabled) widget->setEnabled(false);
    if (item.style & ItemStyle::White) {
        widget->setAutoFillBackground(true);
        QPalette p = widget->palette();
        p.setColor(QPalette::Window, Qt::white);
        widget->setPalette(p);
    }
    if (item.style & ItemStyle::Bold || item.fontSize > 0) {
        QFont f = widget->font();
        // With a fontSize of 0 the widget keeps its own point size and only the weight changes.
        if (item.fontSize > 0) f.setPointSize(item.fontSize);
        f.setBold(item.style & ItemStyle::Bold);
        widget->setFont(f);
    }
    if (item.style & ItemStyle::NoTabStop) widget->setFocusPolicy(Qt::ClickFocus);
    if (!item.fieldSpec.empty()) spec_ = MakeFieldSpec(item.fieldSpec);
}

CONTROL::CONTROL(WINDOW* owner, int id, POINT at, DIMENSION size, QWidget* widget) : id_(id) {
    Init(owner, widget);
    int formHeight = owner->Form() ? owner->Form()->height() : 0;
    // Qt counts y from the top edge and downwards. With a form 400 high, at.y 10 and a height of
    // 20, the widget's top is at 400 - 10 - 20 = 370.
    widget->setGeometry(at.x, formHeight - at.y - size.height, size.width, size.height);
}

void CONTROL::Init(WINDOW* owner, QWidget* widget) {
    owner_ = owner;
    widget_ = widget;
    owner->Adopt(this);
    ForwardEvents();
}

// A window frees its controls before their widgets, and a widget that goes
// later may still emit: a focused edit that loses the focus ends its edit, a
// button held down is released. Nothing of it reaches the control after: the
// key forwarder goes, and so do the connections made with Context() and
// those made with the widget itself as context.
CONTROL::~CONTROL() {
    StopForwarding();
    if (widget_) QObject::disconnect(widget_, nullptr, widget_, nullptr);
}

void CONTROL::HyperLabel(HYPERLABEL label) {
    label_ = std::move(label);
    // Once TooltipText has been called, even with an empty text, a new label leaves the tooltip
    // alone.
    if (!tooltipSet_ && widget_) widget_->setToolTip(ToQt(label_.Description()));
}

void CONTROL::TooltipText(std::string text) {
    tooltip_ = std::move(text);
    tooltipSet_ = true;
    if (widget_) widget_->setToolTip(ToQt(tooltip_));
}

// Asks the widget first, since the tooltip may come from the hyperlabel and not be in tooltip_.
std::string CONTROL::TooltipText() const { return widget_ ? FromQt(widget_->toolTip()) : tooltip_; }

void CONTROL::FieldSpec(std::shared_ptr<rdd::FIELDSPEC> spec) { spec_ = std::move(spec); }

rt::Value CONTROL::Value() const { return ReadValue(TextValue(), spec_.get()); }
void CONTROL::Value(const rt::Value& value) { TextValue(ShowValue(value, spec_.get())); }

void CONTROL::Show() { if (widget_) widget_->show(); }
void CONTROL::Hide() { if (widget_) widget_->hide(); }
// isHidden rather than isVisible: a control that was shown on a window itself hidden still counts
// as visible.
bool CONTROL::IsVisible() const { return widget_ && !widget_->isHidden(); }
void CONTROL::Enable() { if (widget_) widget_->setEnabled(true); }
void CONTROL::Disable() { if (widget_) widget_->setEnabled(false); }
bool CONTROL::IsEnabled() const { return widget_ && widget_->isEnabled(); }
void CONTROL::SetFocus() { if (widget_) widget_->setFocus(Qt::OtherFocusReason); }
bool CONTROL::HasFocus() const { return widget_ && widget_->hasFocus(); }
void CONTROL::Font(const FONT& font) { if (widget_) widget_->setFont(font.ToQt()); }

void CONTROL::Background(const BRUSH& brush) {
    if (!widget_) return;
    widget_->setAutoFillBackground(true);
    QPalette p = widget_->palette();
    p.setColor(QPalette::Window, brush.Color().ToQt());
    // Edit and list widgets paint their background with Base, plain ones with Window, so both are
    // set.
    p.setColor(QPalette::Base, brush.Color().ToQt());
    widget_->setPalette(p);
}

POINT CONTROL::Origin() const {
    if (!widget_) return {};
    int formHeight = owner_->Form() ? owner_->Form()->height() : 0;
    // The reverse of the constructor's sum: a top of 370 and a height of 20 in a form 400 high
    // give 400 - 370 - 20 = 10.
    return {widget_->x(), formHeight - widget_->y() - widget_->height()};
}

DIMENSION CONTROL::Size() const {
    return widget_ ? DIMENSION{widget_->width(), widget_->height()} : DIMENSION{};
}

void CONTROL::Edited() { owner_->ControlEdited(*this); }

void CONTROL::ForwardEvents() {
    if (!widget_ || forwarder_) return;
    forwarder_ = new Forwarder(this, widget_);
    widget_->installEventFilter(forwarder_);
    // A scroll area gets its mouse events on its viewport, which needs the filter as well.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget_.data()))
        area->viewport()->installEventFilter(forwarder_);
}

void CONTROL::StopForwarding() {
    if (!forwarder_) return;
    if (widget_) widget_->removeEventFilter(forwarder_);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget_.data())) area->viewport()->removeEventFilter(forwarder_);
    // Deleting it turns the QPointer null, so a second StopForwarding, such as the destructor's,
    // does nothing, and ForwardEvents could install a new one.
    delete forwarder_.data();
}

}  // namespace gui
