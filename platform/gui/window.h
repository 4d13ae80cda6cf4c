#pragma once
// WINDOW: the base of every window of the library. A window is owned by its
// owner (a window or the application object) and owns its frame widget and
// its controls. Windows built from a dialog template get one control per
// template item, in template (tab) order.
//
// Program classes build themselves in their constructor, in the order the
// program gives: PREINIT(), the frame from the template (Create...), their
// own settings, POSTINIT(). Methods are found by name: a clicked button runs
// the window's method of the button's name, a menu command the method of
// the item's event name (see RegisterMethod).
//
// Lifetime: a window shown without a modal loop belongs to the library from
// Show() on and deletes itself once it has closed. A modal dialog belongs to
// whoever created it. A window that has closed cannot be shown again.
#include "gui/event.h"
#include "gui/graphics.h"

#include "rdd/hyperlabel.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QTimer;

namespace gui {

class ACCELERATOR;
class CONTROL;
class MENU;
struct DialogTemplate;
struct TemplateItem;
using rdd::HYPERLABEL;

class WINDOW : public QObject {
public:
    explicit WINDOW(QObject* owner);
    ~WINDOW() override;
    WINDOW(const WINDOW&) = delete;
    WINDOW& operator=(const WINDOW&) = delete;

    QObject* Owner() const { return parent(); }
    WINDOW* OwnerWindow() const;
    // The window that a widget belongs to (not crossing into other top-level windows).
    static WINDOW* FromWidget(const QWidget* widget);

    // The class name, also the frame widget's objectName.
    const std::string& Name() const { return name_; }

    // Hooks for program classes.
    virtual void PREINIT() {}
    virtual void POSTINIT() {}
    virtual bool QUERYCLOSE() { return true; }
    // Escape in a dialog: true when the window has dealt with it (as its
    // Cancel button does); false lets the dialog close.
    virtual bool EscapePressed() { return false; }
    virtual void TIMER() {}
    // Sees commands (menu and accelerator) and the events the library hands
    // on; answers 0 when it handled the event.
    virtual long DISPATCH(const Event& event);
    // A click on a push button: the window's method of the button's name.
    virtual void ButtonClick(CONTROL& button);
    // A menu command: the item's event name dispatched (DispatchEvent).
    virtual void MenuCommand(int itemId);
    // The item's event name: the window's method of that name, else a new
    // window of the class of that name with this window as owner, else
    // nothing. True when something ran.
    virtual bool DispatchEvent(std::string_view eventName);
    // Builds the control of a template item; a window class that wants its
    // own control class for an item overrides this.
    virtual CONTROL* CreateControl(const TemplateItem& item);
    // The clerk changed a control (data windows write bound controls back).
    virtual void ControlEdited(CONTROL&) {}

    // The frame.
    QWidget* Handle() const { return frame_; }  // top-level window or MDI subwindow
    QWidget* Form() const { return form_; }     // the surface that holds the controls
    virtual void Show(int state = SHOWNORMAL);
    void Hide();
    bool IsVisible() const;
    void EndWindow();  // closes once QUERYCLOSE agrees
    void Destroy();    // closes without asking
    void Repaint();
    void SetFocus();

    void Caption(std::string caption);
    std::string Caption() const;
    void HyperLabel(HYPERLABEL label) { label_ = std::move(label); }
    const HYPERLABEL& HyperLabel() const { return label_; }
    void Icon(const ICON& icon);
    void IconSm(const ICON& icon);
    void Background(const BRUSH& brush);
    virtual void Menu(std::unique_ptr<MENU> menu);
    MENU* Menu() const { return menu_.get(); }
    void Accelerator(std::shared_ptr<ACCELERATOR> table) { accelerator_ = std::move(table); }
    ACCELERATOR* Accelerator() const { return accelerator_.get(); }

    // Calls TIMER() after `seconds`, once or every time.
    void RegisterTimer(int seconds, bool oneShot = false);

    // Controls, by name (letter case aside) or id.
    CONTROL* Control(std::string_view name) const;
    CONTROL* Control(int id) const;
    template <class T>
    T* ControlAs(std::string_view name) const { return dynamic_cast<T*>(Control(name)); }
    const std::vector<std::unique_ptr<CONTROL>>& Controls() const { return controls_; }
    // Takes a control that was built on this window (controls do this themselves).
    void Adopt(CONTROL* control);

    // Methods by name.
    bool HasMethod(std::string_view name) const;
    bool CallMethod(std::string_view name);  // false when there is none
    // A method of the window is running (it may be waiting for the clerk's
    // answer to a question it asked).
    bool InMethod() const { return methodsRunning_ > 0; }
    // The window whose method runs now, the innermost (null: none, or it
    // is gone): the window a box opened by that code belongs to.
    static const WINDOW* MethodRunning();

    // Library plumbing: the frame asks before it closes, and reports when it has.
    bool CloseRequested();
    void FrameClosed();
    bool IsClosed() const { return closed_; }
    // Owned by the library (shown modeless): freed once closed.
    bool AutoDelete() const { return autoDelete_; }
    // Enter in an entry control moves the focus to the next control.
    void EnterMovesToNextField(bool on) { enterMoves_ = on; }
    bool EnterMovesToNextField() const { return enterMoves_; }
    bool IsControlWidget(const QWidget* widget) const;
    // Pixels of dialog units in this window's dialog font.
    QRect DialogRect(int x, int y, int width, int height) const;
    const DialogTemplate* Template() const { return template_; }

protected:
    void RegisterMethod(std::string name, std::function<void()> method);
    void SetName(std::string name);
    // For window kinds: installs the frame and the surface of the controls.
    void SetFrame(QWidget* frame, QWidget* form);
    // Builds the controls of a template onto the form and sizes the form.
    void CreateControls(const DialogTemplate& t);
    static const DialogTemplate& FindTemplate(std::string_view name);
    void SetAutoDelete(bool on) { autoDelete_ = on; }
    // Runs once the frame has closed, before a library-owned window goes.
    virtual void Closed() {}
    bool ApprovedToClose() const { return approved_; }
    void ApproveClose() { approved_ = true; }

private:
    void ShowDefaultWithFocus(const DialogTemplate& t);

    std::string name_;
    HYPERLABEL label_;
    QPointer<QWidget> frame_;
    QPointer<QWidget> form_;
    const DialogTemplate* template_ = nullptr;
    QFont dialogFont_;
    std::vector<std::unique_ptr<CONTROL>> controls_;
    std::map<std::string, std::function<void()>, std::less<>> methods_;
    std::unique_ptr<MENU> menu_;
    std::shared_ptr<ACCELERATOR> accelerator_;
    bool autoDelete_ = false;
    bool approved_ = false;
    bool closed_ = false;
    bool enterMoves_ = false;
    int methodsRunning_ = 0;
    static std::vector<QPointer<WINDOW>>& RunningMethods();
};

// Runs a piece of program code for the library: an abandoned operation ends
// quietly.
void RunGuarded(const std::function<void()>& code);

}  // namespace gui
