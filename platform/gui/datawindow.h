#pragma once
// DATAWINDOW: a window over a table. Built from a dialog template; a child
// window in the shell's MDI area when a shell owns it, else a top-level
// window. Use(table) makes the table its server and binds every control
// named like a field of it: the control shows the current row's field, and
// a change the clerk makes is written straight through to the table.
// FieldGet/FieldPut reach a control by name: a bound control's field, an
// unbound control's value typed by its field spec. Moving the server
// through the window refreshes the bound controls and the browser.
#include "gui/window.h"

#include "runtime/value.h"

#include <memory>
#include <string_view>

class QStackedWidget;

namespace rdd {
class DBSERVER;
}

namespace gui {

class DATABROWSER;
struct DialogTemplate;

class DATAWINDOW : public WINDOW {
public:
    explicit DATAWINDOW(QObject* owner);
    ~DATAWINDOW() override;

    // Builds the frame and the template's controls.
    void Create(std::string_view templateName);

    void Use(std::shared_ptr<rdd::DBSERVER> server);
    rdd::DBSERVER* Server() const { return server_.get(); }
    const std::shared_ptr<rdd::DBSERVER>& ServerPtr() const { return server_; }

    rt::Value FieldGet(std::string_view name) const;
    bool FieldPut(std::string_view name, const rt::Value& value);

    bool GoTop();
    bool GoBottom();
    bool SkipNext();
    bool SkipPrevious();
    // The bound controls (and the browser) show the server's current row again.
    void Refresh();

    enum class ViewMode { Form, Browse };
    void ViewAs(ViewMode mode);
    ViewMode View() const { return view_; }
    void Browser(DATABROWSER* browser);
    DATABROWSER* Browser() const { return browser_; }

    virtual bool PREVALIDATE() { return true; }
    // A browser cell kept its value: the entry was no value of the field's
    // type (invalidEntry) or the table refused the write (lock or width).
    virtual void BrowserWriteRefused(std::string_view /*field*/, bool /*invalidEntry*/) {}
    // A value typed into a browser cell, before it is written: false keeps
    // the cell as it was (the window has said why).
    virtual bool BrowserAccepts(std::string_view /*field*/, const rt::Value& /*value*/) { return true; }

    void ControlEdited(CONTROL& control) override;

protected:
    // The frame around the window's client area (dialog forms override).
    virtual QWidget* MakeFrame(QWidget* client, const DialogTemplate& t);
    void RefreshControls();

private:
    std::shared_ptr<rdd::DBSERVER> server_;
    QStackedWidget* stack_ = nullptr;
    QWidget* browsePage_ = nullptr;
    DATABROWSER* browser_ = nullptr;
    ViewMode view_ = ViewMode::Form;
};

}  // namespace gui
