#pragma once
// CONTROL: the base of the controls. A control is built over an item of its
// window's dialog template (or from code with an id, a point counted from
// the bottom of the window, and a size in pixels); the window owns it. Its
// widget's objectName is the control's name. The tooltip is the hyperlabel's
// description unless TooltipText sets another.
#include "gui/event.h"
#include "gui/graphics.h"

#include "rdd/fieldspec.h"
#include "rdd/hyperlabel.h"
#include "runtime/value.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>

namespace gui {

class WINDOW;
struct TemplateItem;
using rdd::HYPERLABEL;

class CONTROL {
public:
    CONTROL(WINDOW* owner, const TemplateItem& item, QWidget* widget);
    CONTROL(WINDOW* owner, int id, POINT at, DIMENSION size, QWidget* widget);
    virtual ~CONTROL();
    CONTROL(const CONTROL&) = delete;
    CONTROL& operator=(const CONTROL&) = delete;

    WINDOW* Owner() const { return owner_; }
    QWidget* Handle() const { return widget_; }
    int ControlID() const { return id_; }
    const std::string& Name() const { return name_; }

    void HyperLabel(HYPERLABEL label);
    const HYPERLABEL& HyperLabel() const { return label_; }
    void TooltipText(std::string text);
    std::string TooltipText() const;

    virtual void FieldSpec(std::shared_ptr<rdd::FIELDSPEC> spec);
    const std::shared_ptr<rdd::FIELDSPEC>& FieldSpec() const { return spec_; }

    // The value, typed by the field spec, and the text as shown.
    virtual rt::Value Value() const;
    virtual void Value(const rt::Value& value);
    virtual std::string TextValue() const { return {}; }
    virtual void TextValue(const std::string&) {}
    std::string CurrentText() const { return TextValue(); }
    virtual void Caption(const std::string& caption) { TextValue(caption); }
    virtual std::string Caption() const { return TextValue(); }

    void Show();
    void Hide();
    bool IsVisible() const;
    void Enable();
    void Disable();
    bool IsEnabled() const;
    void SetFocus();
    bool HasFocus() const;
    void Font(const FONT& font);
    void Background(const BRUSH& brush);
    POINT Origin() const;  // counted from the bottom of the window
    DIMENSION Size() const;

    // The context of the control's signal connections: it goes with the
    // control, and every connection made with it goes too.
    QObject* Context() const { return context_.get(); }

    // Sees the key and mouse events of the control; 0 = handled.
    virtual long DISPATCH(const Event&) { return 1; }

    // Bound to the field of the same name of the window's server.
    bool Bound() const { return bound_; }
    void SetBound(bool on) { bound_ = on; }
    // The clerk has typed into it and the window has not yet heard of it
    // (ControlEdited comes when the entry is left).
    virtual bool Unwritten() const { return false; }

protected:
    // The window hears that the clerk changed the control.
    void Edited();
    void ForwardEvents();  // hands key and double-click events to DISPATCH
    void StopForwarding();  // for a control that takes its own messages (gui/messages.h)

private:
    void Init(WINDOW* owner, QWidget* widget);
    WINDOW* owner_ = nullptr;
    QPointer<QWidget> widget_;
    int id_ = 0;
    std::string name_;
    HYPERLABEL label_;
    std::string tooltip_;
    bool tooltipSet_ = false;
    std::shared_ptr<rdd::FIELDSPEC> spec_;
    bool bound_ = false;
    class Forwarder;
    QPointer<QObject> forwarder_;  // a child of the widget
    std::unique_ptr<QObject> context_ = std::make_unique<QObject>();
};

// Builds the control of a template item on a window.
CONTROL* MakeControl(WINDOW* owner, const TemplateItem& item);

}  // namespace gui
