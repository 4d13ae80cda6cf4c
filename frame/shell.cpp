/*
 * Sets up the shell window and handles leaving the program. The constructor installs the menu and
 * registers methods under the names that menu items dispatch; RegisterGeneralMethods adds the
 * general ones. Closing asks up to two questions, and a Yes to both empties the contract tables
 * through CLEARTABLES, which goes on past a failing table and reports the failures together at the
 * end.
 */
#include "frame/shell.h"

#include "frame/contracttables.h"
#include "frame/mainmenu.h"
#include "frame/msgbox.h"

#include "gui/registry.h"
#include "gui/seams.h"
#include "rdd/dbserver.h"
#include "runtime/settings.h"
#include "tables/etch.h"

namespace frame {
namespace {

// The shell's methods that menu items reach by name.
struct ShellMethod {
    const char* name;
    void (STANDARDSHELLWINDOW::*method)();
};
constexpr ShellMethod kMethods[] = {
    {"FILEEXIT", &STANDARDSHELLWINDOW::FILEEXIT},
    {"WINDOWCASCADE", &STANDARDSHELLWINDOW::WINDOWCASCADE},
    {"WINDOWTILE", &STANDARDSHELLWINDOW::WINDOWTILE},
    {"SELECTDEALER", &STANDARDSHELLWINDOW::SELECTDEALER},
};

std::string StatusText(const rdd::DBSERVER& table, const char* name) {
    // Without a status or a description the text falls back to, for example, "ETCH could not be
    // emptied".
    if (table.Status() && !table.Status()->Description().empty()) return table.Status()->Description();
    return std::string(name) + " could not be emptied";
}

}  // namespace

STANDARDSHELLWINDOW::STANDARDSHELLWINDOW(QObject* owner) : SHELLWINDOW(owner) {
    SetName("STANDARDSHELLWINDOW");
    rt::SetDeleted(true);
    EnableStatusBar(true);
    DisplayTime();
    Menu(std::make_unique<MAINMENU>(this));
    Icon(gui::ICON(101));
    IconSm(gui::ICON(101));
    Caption("Zarvo for Windows");
    printer_ = gui::PRINTINGDEVICE();
    for (const ShellMethod& m : kMethods) RegisterMethod(m.name, [this, m] { (this->*m.method)(); });
    RegisterGeneralMethods();
}

void STANDARDSHELLWINDOW::FILEEXIT() { EndWindow(); }
void STANDARDSHELLWINDOW::WINDOWCASCADE() { Arrange(1); }
void STANDARDSHELLWINDOW::WINDOWTILE() { Arrange(2); }

// Does nothing when no class is registered under that name.
void STANDARDSHELLWINDOW::SELECTDEALER() {
    // The dealer selection is a window class of the dealers library,
    // registered by name.
    if (gui::WindowFactory make = gui::FindWindowClass("DEALERSELECTION")) make(this)->Show();
}

bool STANDARDSHELLWINDOW::QUERYCLOSE() {
    SHELLWINDOW::QUERYCLOSE();
    // Any answer but Yes keeps the program open.
    if (MYASKYN("Are you sure you want to exit?") != gui::IDYES) return false;
    // No is the default here, so pressing Enter at once clears nothing; the program closes after
    // either answer.
    if (MYASKNY("Do you Want to Clear all Tables?") == gui::IDYES) {
        // The child windows hold tables open; they go first.
        DestroyChildWindows();
        CLEARTABLES();
    }
    return true;
}

void STANDARDSHELLWINDOW::CLEARTABLES() {
    std::vector<std::string> failed;
    for (const char* name : kClearedTables) {
        rdd::DBSERVER table(name, false);
        // Zap is not tried on a table that did not open. The reason is read before the table is
        // closed.
        if (table.Status() || !table.Zap()) failed.push_back(StatusText(table, name));
        table.Close();
    }
    tables::ETCH etch(rt::Value(), rt::Value(false));
    if (etch.Status()) {
        failed.push_back(StatusText(etch, "ETCH"));
    } else {
        etch.SetOrder("EtchCode");
        if (!etch.Zap()) failed.push_back(StatusText(etch, "ETCH"));
        etch.Close();
    }
    if (failed.empty()) return;
    std::string text = "These tables were not emptied:";
    for (const std::string& f : failed) text += "\r\n" + f;
    MYINFOBOX(text);
}

}  // namespace frame
