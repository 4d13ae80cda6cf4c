#include "frame/stddatawindow.h"

#include "frame/msgbox.h"
#include "frame/shell.h"
#include "frame/shellmenus.h"

#include "gui/menu.h"
#include "gui/printingdevice.h"
#include "gui/toolbar.h"

namespace frame {

STDDATAWINDOW::STDDATAWINDOW(gui::WINDOW* owner, const std::string& fileName, bool readOnly,
                             std::shared_ptr<rdd::DBSERVER> table)
    : DATAWINDOW(owner) {
    SetName("STDDATAWINDOW");
    const bool given = table != nullptr;
    if (!given) table = std::make_shared<rdd::DBSERVER>(fileName, std::nullopt, readOnly);
    CreateFieldForm(*table);
    Menu(std::make_unique<STANDARDSHELLMENU>(this));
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
    auto* shell = dynamic_cast<STANDARDSHELLWINDOW*>(OwnerWindow());
    gui::PRINTINGDEVICE own;
    std::string file;
    if (!Print(shell ? shell->PRINTER() : own, &file))
        MYINFOBOX("The print could not be written to " + file, this);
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

bool STDDATAWINDOW::DispatchEvent(std::string_view eventName) {
    if (CallMethod(eventName)) return true;
    if (gui::WINDOW* owner = OwnerWindow(); owner && owner->CallMethod(eventName)) return true;
    return DATAWINDOW::DispatchEvent(eventName);
}

}  // namespace frame
