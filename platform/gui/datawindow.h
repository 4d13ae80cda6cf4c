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
struct RowImage;
}  // namespace rdd

namespace gui {

class DATABROWSER;
class PRINTINGDEVICE;
struct DialogTemplate;

class DATAWINDOW : public WINDOW {
public:
    explicit DATAWINDOW(QObject* owner);
    ~DATAWINDOW() override;

    // Builds the frame and the template's controls.
    void Create(std::string_view templateName);
    // The same from a template made at run time; the window keeps it.
    void Create(std::shared_ptr<const DialogTemplate> t);
    // The form of a table the window has no template for: a label and an
    // entry per field, in a column (fieldform.h).
    void CreateFieldForm(const rdd::DBSERVER& table);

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
    // The window shows what is saved: the browser's rows read again, its
    // current row and column kept, or without a browser the server's
    // current row read again; then the form shows that row (ShowSavedRow).
    // Nothing while the clerk is in the middle of an edit (InEdit), or
    // while a method of the window runs (a question it asks: what it does
    // next is for the row as it asked about it). Done when the window
    // becomes the active one and when another window saves. The table's
    // status stays as it was (a refusal's words last until the clerk's
    // next operation).
    void ShowSaved();
    // A save through another table object of the program over this
    // window's table, `committed` standing on the row it saved: a window in
    // the middle of an edit takes the row as saved (TakeSavedRow), any
    // other shows what is saved (ShowSaved). Either at once, so that keys
    // typed before the next event is run find the row as saved; only the
    // repaint waits.
    void SavedElsewhere(const rdd::DBSERVER& committed);
    // The window is the one the clerk works in: the active window, or the
    // shell's active child window.
    bool IsActive() const;
    // The clerk is in the middle of an edit that reading the row again
    // would lose: a grid cell being edited, or a bound entry typed into and
    // not yet written. A window with an edit state of its own adds it.
    virtual bool InEdit() const;

    enum class ViewMode { Form, Browse };
    void ViewAs(ViewMode mode);
    ViewMode View() const { return view_; }
    void Browser(DATABROWSER* browser);
    DATABROWSER* Browser() const { return browser_; }
    // The library's view switches: the form, or the browse view (a grid of
    // every field of the server when the window has no browser yet).
    bool ViewForm();
    bool ViewTable();
    // Writes the rows that the browse view shows (every field of each
    // visible row of the server) to the printing device: to its printer,
    // or to its PDF file when it prints to a file or no printer took the
    // print; false when the print could not be written. `file` receives
    // the PDF file it went to ("" when a printer took it), `notPrinted`
    // why it did not go to a printer when no file was chosen ("" when it
    // did, or a file was chosen).
    bool Print(PRINTINGDEVICE& device, std::string* file = nullptr, std::string* notPrinted = nullptr);

    // A menu on a data window shows above its form, with its tool bar.
    void Menu(std::unique_ptr<MENU> menu) override;
    using WINDOW::Menu;
    // Gives the window the library's own operations on its table and its
    // entries, reached by these names from a menu: CUT, COPY, PASTE,
    // APPEND, DELETE, GOTOP, SKIPPREVIOUS, SKIPNEXT, GOBOTTOM.
    void UseStandardOperations();

    virtual bool PREVALIDATE() { return true; }
    // Why a browser cell kept its value.
    enum class CellRefusal {
        NotAValue,     // the entry is no value of the field's type
        TableRefused,  // the table refused the write (a lock, a width); its status tells why
        RowChanged,    // the row was deleted or changed elsewhere since the grid showed it
    };
    virtual void BrowserWriteRefused(std::string_view /*field*/, CellRefusal /*why*/) {}
    // The table refused an insert or a delete of the standard operations;
    // its status tells why while this runs.
    virtual void ChangeRefused() {}
    // A value typed into a browser cell, before it is written: false keeps
    // the cell as it was (the window has said why).
    virtual bool BrowserAccepts(std::string_view /*field*/, const rt::Value& /*value*/) { return true; }

    void ControlEdited(CONTROL& control) override;

protected:
    // A closed window writes a cell still being edited and lets go of its
    // server, so that its table object closes with it (unless another
    // holder keeps it) and not only once the window object goes.
    void Closed() override;
    // The frame around the window's client area (dialog forms override).
    virtual QWidget* MakeFrame(QWidget* client, const DialogTemplate& t);
    void RefreshControls();
    // The row the bound controls show, as read (see DBSERVER::Image).
    void TakeFormImage();
    // The form shows the server's current row, just read again (ShowSaved):
    // the bound controls; without a browser, a row deleted meanwhile gives
    // its place to the next one, else the last, as in a grid. A window
    // whose form is its own shows the row its way.
    virtual void ShowSavedRow();
    // The window is in the middle of an edit and another window of the
    // program saved the row `committed` stands on: a row the window shows
    // is taken as saved, so that the clerk's next write finds it as shown,
    // and what the clerk has typed and not yet written stays; every other
    // field shows the saved value. The form's bound entries and the grid's
    // rows; a window whose form is its own takes the row its way. A row
    // deleted is not taken.
    virtual void TakeSavedRow(const rdd::DBSERVER& committed);
    // The server's current row is one marked deleted that the process-wide
    // setting hides.
    bool RowHidden() const;

private:
    void Build(const DialogTemplate& t);
    void Enlist();
    void Delist();
    void WatchActivation(QWidget* frame);
    std::shared_ptr<rdd::DBSERVER> server_;
    std::shared_ptr<const DialogTemplate> ownTemplate_;
    QWidget* client_ = nullptr;  // menu bar, tool bar and the stack of views
    QStackedWidget* stack_ = nullptr;
    QWidget* browsePage_ = nullptr;
    DATABROWSER* browser_ = nullptr;
    ViewMode view_ = ViewMode::Form;
    std::unique_ptr<rdd::RowImage> formRow_;  // the row the bound controls show
};

}  // namespace gui
