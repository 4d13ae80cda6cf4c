/*
 * Builds the two general menus from constant tables, with one row per menu item and one per tool
 * bar button. Each constructor loads its menu by name, registers the rows, then attaches a tool
 * bar and an accelerator table before POSTINIT. Buttons are tied to items by command number, and
 * items lead to code by method name, so a number or name changed in one table must be changed
 * wherever else it is used.
 */
#include "frame/shellmenus.h"

namespace frame {
namespace {

namespace TI = gui::ToolImage;

// Rows for submenus carry two more numbers, the second counting them from 0: File 0, Help 1.
constexpr MenuRegistration kEmpty[] = {
    {16693, "FILE", "", "File", 0, 0},
    {32001, "FILEOPEN", "Open a file", "File_Open"},
    {16696, "FILEPRINTERSETUP", "Setup printer options", "File_Printer_Setup"},
    {16698, "MAILDLG", "Send Mail via MS Exchange"},
    {16700, "FILEEXIT", "End of application", "File_Exit"},
    {16701, "HELP", "", "", 0, 1},
    {16702, "HELPINDEX", "Index of help", "Help_Index"},
    {16703, "HELPUSINGHELP", "How to use help", "Help_UsingHelp"},
    {32031, "HELPABOUT", "About application"},
};

// STDDATAWINDOW registers FILECLOSE, FILEPRINT, VIEWFORM, VIEWTABLE and CLOSEALLCHILDREN under
// these names, and the shell registers FILEOPEN, FILEEXIT, WINDOWCASCADE and WINDOWTILE. Numbers
// 17687, 17708 and 17709 are repeated as constants in the header and must stay equal.
constexpr MenuRegistration kStandard[] = {
    {17685, "FILE", "", "File", 0, 0},
    {32001, "FILEOPEN", "Open a file", "File_Open"},
    {17687, "FILECLOSE", "Close current child window", "File_Close"},
    {17689, "FILEPRINT", "Print the active window"},
    {17690, "FILEPRINTERSETUP", "Setup printer options", "File_Printer_Setup"},
    {17692, "MAILDLG", "Send Mail via MS Exchange"},
    {17694, "FILEEXIT", "End of application", "File_Exit"},
    {17695, "EDIT", "Edit information", "Edit", 0, 1},
    {17696, "CUT", "Cut to clipboard", "Cut"},
    {17697, "COPY", "Copy to clipboard", "Copy"},
    {17698, "PASTE", "Paste from clipboard", "Paste"},
    {17700, "APPEND", "Insert a new record", "Append"},
    {17701, "DELETE", "Delete this record", "Delete"},
    {17703, "GOTOP", "Go to first record", "GoTop"},
    {17704, "SKIPPREVIOUS", "Go to previous record", "SkipPrevious"},
    {17705, "SKIPNEXT", "Go to next record", "SkipNext"},
    {17706, "GOBOTTOM", "Go to last record", "GoBottom"},
    {17707, "VIEW", "", "", 0, 2},
    {17708, "VIEWFORM", "View a single record as a form", "ViewForm"},
    {17709, "VIEWTABLE", "View several records in a table", "ViewTable"},
    {17710, "WINDOW", "Arrange child windows", "", 0, 3},
    {17711, "WINDOWCASCADE", "Arrange child windows in a cascade", "WindowCascade"},
    {17712, "WINDOWTILE", "Arrange child windows tiled", "WindowTile"},
    {17713, "CLOSEALLCHILDREN", "Close all child windows", "WindowCloseAll"},
    {17714, "HELP", "", "", 0, 4},
    {17715, "HELPINDEX", "Index of help", "Help_Index"},
    {17716, "HELPCONTEXT", "Context sensitive help", "Help_ContextHelp"},
    {17717, "HELPUSINGHELP", "How to use help", "Help_UsingHelp"},
    {32031, "HELPABOUT", "About application"},
};

// 32001 and 32031 are the rows FILEOPEN and HELPABOUT of kEmpty.
constexpr ToolBarEntry kEmptyBar[] = {
    {TI::Open, 32001, "Open File"},
    {TI::Help, 32031, "Help"},
};

// Each button's command matches a row of kStandard; a separator has command 0 and no tip.
constexpr ToolBarEntry kStandardBar[] = {
    {TI::Close, 17687, "Close File"},
    {TI::Separator, 0, ""},
    {TI::Cut, 17696, "Cut"},
    {TI::Copy, 17697, "Copy"},
    {TI::Paste, 17698, "Paste"},
    {TI::Separator, 0, ""},
    {TI::Top, 17703, "Go Top"},
    {TI::Previous, 17704, "Previous Record"},
    {TI::Next, 17705, "Next Record"},
    {TI::Bottom, 17706, "Go Bottom"},
    {TI::Separator, 0, ""},
    {TI::FormView, 17708, "Form View"},
    {TI::BrowseView, 17709, "Browse View"},
};

// Takes a span so that tables of different lengths share it. Separators go through the same
// AppendItem call as buttons.
std::unique_ptr<gui::TOOLBAR> MakeToolBar(std::span<const ToolBarEntry> buttons) {
    auto bar = std::make_unique<gui::TOOLBAR>();
    bar->ButtonStyle(1);
    for (const ToolBarEntry& b : buttons) bar->AppendItem(b.image, b.command, b.tip);
    bar->Flat(true);
    return bar;
}

// The Window submenu of the standard menu lists the open child windows.
constexpr int kWindowMenuPosition = 3;

}  // namespace

// The spans view static tables, so callers may keep them.
std::span<const MenuRegistration> EmptyShellMenuRegistrations() { return kEmpty; }
std::span<const MenuRegistration> StandardShellMenuRegistrations() { return kStandard; }
std::span<const ToolBarEntry> EmptyShellToolBar() { return kEmptyBar; }
std::span<const ToolBarEntry> StandardShellToolBar() { return kStandardBar; }

EMPTYSHELLMENU::EMPTYSHELLMENU(gui::WINDOW* owner) : MENU(owner, "EmptyShellMenu") {
    PREINIT();
    RegisterItems(*this, kEmpty);
    ToolBar(MakeToolBar(kEmptyBar));
    Accelerator(std::make_shared<EMPTYSHELLMENU_ACCELERATOR>());
    POSTINIT();
}

STANDARDSHELLMENU::STANDARDSHELLMENU(gui::WINDOW* owner) : MENU(owner, "StandardShellMenu") {
    PREINIT();
    RegisterItems(*this, kStandard);
    // Counting from 0, the submenus are File, Edit, View, Window, so Window is 3. A submenu put in
    // front of it moves the position, and kWindowMenuPosition has to follow.
    SetAutoUpdate(kWindowMenuPosition);
    ToolBar(MakeToolBar(kStandardBar));
    Accelerator(std::make_shared<STANDARDSHELLMENU_ACCELERATOR>());
    POSTINIT();
}

}  // namespace frame
