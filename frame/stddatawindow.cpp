/*
 * Shows a table in a browse window, as a form or as a grid, with the standard shell menu. Commands
 * come in by method name through DispatchEvent, which tries this window first and then its owner.
 * Refused edits from form controls and from grid cells meet in ReportRefused, which picks the
 * message and shows it later from the event loop.
 */
#include "frame/stddatawindow.h"

#include "frame/msgbox.h"
#include "frame/shell.h"
#include "frame/shellmenus.h"

#include "gui/menu.h"
#include "gui/printingdevice.h"
#include "gui/control.h"
#include "gui/databrowser.h"
#include "gui/toolbar.h"

#include <QPointer>
#include <QTimer>

namespace frame {

// An open that fails is not reported here; DOOPENFILE reads the server's status after construction
// and deletes the window.
STDDATAWINDOW::STDDATAWINDOW(gui::WINDOW* owner, const std::string& fileName, bool readOnly,
                             std::shared_ptr<rdd::DBSERVER> table)
    : DATAWINDOW(owner) {
    SetName("STDDATAWINDOW");
    const bool given = table != nullptr;
    if (!given) table = std::make_shared<rdd::DBSERVER>(fileName, std::nullopt, readOnly);
    CreateFieldForm(*table);
    Menu(std::make_unique<STANDARDSHELLMENU>(this));
    // Needs the menu installed just above, whose tool bar it marks; the form is the first view.
    Menu()->ToolBar()->PressItem(IDM_STANDARDSHELLMENU_VIEWFORM);
    Use(table);
    Caption("Browse Database: " + (given ? table->FileSpec().FileName() : fileName));
    UseStandardOperations();
    RegisterMethod("FILECLOSE", [this] { FILECLOSE(); });
    RegisterMethod("FILEPRINT", [this] { FILEPRINT(); });
    RegisterMethod("VIEWFORM", [this] { VIEWFORM(); });
    RegisterMethod("VIEWTABLE", [this] { VIEWTABLE(); });
    RegisterMethod("CLOSEALLCHILDREN", [this] { CLOSEALLCHILDREN(); });
}

void STDDATAWINDOW::FILECLOSE() {
    if (Server()) Server()->Close();
    EndWindow();
}

void STDDATAWINDOW::FILEPRINT() {
    // Without a shell as owner the cast gives null, and a device local to this call is used.
    auto* shell = dynamic_cast<STANDARDSHELLWINDOW*>(OwnerWindow());
    gui::PRINTINGDEVICE own;
    std::string file, notPrinted;
    if (!Print(shell ? shell->PRINTER() : own, &file, &notPrinted))
        MYINFOBOX("The print could not be written to " + file, this);
    else if (!notPrinted.empty())
        MYINFOBOX("The print did not go to a printer: " + notPrinted + ". It is saved in " + file, this);
}

bool STDDATAWINDOW::VIEWFORM() {
    Menu()->ToolBar()->UnPressItem(IDM_STANDARDSHELLMENU_VIEWTABLE);
    Menu()->ToolBar()->PressItem(IDM_STANDARDSHELLMENU_VIEWFORM);
    return ViewForm();
}

bool STDDATAWINDOW::VIEWTABLE() {
    Menu()->ToolBar()->UnPressItem(IDM_STANDARDSHELLMENU_VIEWFORM);
    Menu()->ToolBar()->PressItem(IDM_STANDARDSHELLMENU_VIEWTABLE);
    return ViewTable();
}

void STDDATAWINDOW::CLOSEALLCHILDREN() {
    auto* shell = dynamic_cast<gui::SHELLWINDOW*>(OwnerWindow());
    if (!shell) {
        EndWindow();
        return;
    }
    for (gui::WINDOW* w : shell->ChildWindows()) w->EndWindow();
}

void STDDATAWINDOW::ControlEdited(gui::CONTROL& control) {
    // The typed value is read before the base class handles the edit, because the control may hold
    // another value afterwards; a difference between the two is reported as a refusal by the
    // table.
    const rt::Value typed = control.Value();
    DATAWINDOW::ControlEdited(control);
    if (!control.Bound()) return;
    const rt::Value held = control.Value();
    // Text is compared without trailing blanks, so "Ford" equals a padded "Ford   ".
    const bool same = typed.IsText() && held.IsText() ? rt::RTrim(typed.AsText()) == rt::RTrim(held.AsText())
                                                      : typed == held;
    if (!same) ReportRefused(control.Name(), CellRefusal::TableRefused);
}

void STDDATAWINDOW::BrowserWriteRefused(std::string_view field, CellRefusal why) { ReportRefused(field, why); }

void STDDATAWINDOW::ReportRefused(std::string_view field, CellRefusal why) {
    std::string text;
    if (why == CellRefusal::NotAValue) {
        const int pos = Server() ? Server()->FieldPos(field) : 0;
        // Positions count from 1 and Fields from 0, so position 3 is element 2. Without a position
        // the field counts as text and gets the general message.
        const char type = pos > 0 ? Server()->Fields()[size_t(pos - 1)].type : 'C';
        text = type == 'N' ? "That is not a valid number." : type == 'D' ? "That is not a valid date." : "That is not a valid entry.";
    } else if (why == CellRefusal::RowChanged) {
        text = Browser() ? Browser()->WriteRefusal() : std::string();
    } else {
        const rdd::HYPERLABEL* status = Server() ? Server()->Status() : nullptr;
        text = status && !status->Description().empty() ? status->Description() : "The change could not be saved.";
    }
    // Said once the entry or the grid's cell editor has let go of the focus.
    const bool error = why != CellRefusal::TableRefused;
    // The window may be gone when the timer fires, so the lambda checks a guarded pointer; it
    // holds its own copy of the text.
    QPointer<STDDATAWINDOW> alive(this);
    QTimer::singleShot(0, this, [alive, text, error] {
        if (!alive) return;
        if (error) MYERRORBOX(text, alive);
        else MYINFOBOX(text, alive);
    });
}

bool STDDATAWINDOW::DispatchEvent(std::string_view eventName) {
    if (CallMethod(eventName)) return true;
    // WINDOWTILE, for one, is registered by the shell and so is found at the owner.
    if (gui::WINDOW* owner = OwnerWindow(); owner && owner->CallMethod(eventName)) return true;
    return DATAWINDOW::DispatchEvent(eventName);
}

}  // namespace frame
