/*
 * Fills the main menu from one table and switches the items that depend on a dealer. The menu is
 * loaded by the base constructor first, because registration reads each caption from the loaded
 * items. The other functions work on whichever menu they are given, by item id.
 */
#include "frame/mainmenu.h"

#include "gui/cp1252.h"

#include <QAction>

namespace frame {
namespace {

// Rows that name only an id and an event take the defaults: empty texts, parent 0 and position -1.
// Rows for submenus give a position counted from 0, so on the bar FILE is 0, EDIT 1 and HELP 5.
constexpr MenuRegistration kRegistrations[] = {
    {24856, "FILE", "", "File", 0, 0},
    {24857, "ADDETCH"},
    {24858, "ETCH1", "", "", 24856, 1},
    {24859, "ADD_CREDIT"},
    {24860, "ADD_CANCEL"},
    {24861, "ADD_GAP"},
    {24862, "ADDDENT"},
    {24863, "ADDPRE_PAY"},
    {24864, "ADDTIRE"},
    {24865, "ADDAUTOSAVE"},
    {24866, "ADDPAINT"},
    {24867, "ADDFIT"},
    {24868, "NEW_DEALER"},
    {24870, "FILEEXIT", "End of application", "File_Exit"},
    {24871, "EDIT", "Edit information", "Edit", 0, 1},
    {24872, "EDITETCH"},
    {24873, "EDITCREDIT"},
    {24874, "EDITGAP"},
    {24875, "EDITDENT"},
    {24876, "EDITPRE_PAY"},
    {24877, "EDITTIRE"},
    {24878, "EDITAUTOSAVE"},
    {24879, "EDITPAINT"},
    {24880, "EDITFIT"},
    {24881, "EDIT_DEALER"},
    {24883, "SELECTDEALER"},
    {24884, "_REPORTS", "", "", 0, 2},
    {24885, "REPORTS_CREDIT_LIFE", "", "", 24884, 0},
    {24886, "PRINTAMERICANHERITAGELIFE"},
    {24887, "PRINTARKANSASBANKERSLIFE"},
    {24888, "PRINTCENTRALSTATESLIFE"},
    {24889, "PRINTGUARANTEETRUSTLIFE"},
    {24890, "REPORTS_GAP", "", "", 24884, 1},
    {24891, "PRINTCNAGAP"},
    {24892, "PRINTIASGAP"},
    {24893, "PRINTAFIETCH"},
    {24894, "PRINTAUL"},
    {24895, "PRINTPAINT"},
    {24896, "PRINT_XFIT"},
    {24897, "PRINTCNATIRE"},
    {24898, "PRINTMULTISHIELD", "Multi-Shield"},
    {24899, "REPORTS_OLD_REPORT_FORMS", "", "", 24884, 8},
    {24900, "PRINTSAFEGUARD"},
    {24901, "PRINTCOOLSOURCE"},
    {24902, "PRINTPRO_CERT"},
    {24903, "PRINTUSWGAP"},
    {24904, "PRINTUSWGAPALT"},
    {24905, "REPORTS_OLD_REPORT_FORMS_US_ETCH_ALT"},
    {24906, "PRINTUSMAINTENANCE"},
    {24907, "PRINTGAP_PIN"},
    {24908, "PRINTTIRE"},
    {24909, "PRINTAUTOGAP"},
    {24910, "WINDOW", "Arrange child windows", "", 0, 3},
    {24911, "WINDOWCASCADE", "Arrange child windows in a cascade", "WindowCascade"},
    {24912, "WINDOWTILE", "Arrange child windows tiled", "WindowTile"},
    {24913, "_TOOLS", "", "", 0, 4},
    {24914, "EXPOR_FILE"},
    {24915, "DOWNLOAD_FILE"},
    {24916, "HELP", "", "", 0, 5},
    {24917, "HELPABOUT", "About application"},
};

// The Window submenu lists the open child windows.
constexpr int kWindowMenuPosition = 3;

}  // namespace

// The span points into a constant array with static lifetime, so callers may keep it.
std::span<const MenuRegistration> MainMenuRegistrations() { return kRegistrations; }

void RegisterItems(gui::MENU& menu, std::span<const MenuRegistration> items) {
    for (const MenuRegistration& r : items) {
        QAction* item = menu.Action(r.id);
        // An id without an action in the menu is still registered, with an empty caption.
        std::string caption = item ? gui::FromQt(item->text()) : std::string();
        menu.RegisterItem(r.id, gui::HYPERLABEL(r.event, caption, r.description, r.helpContext), r.parent, r.position);
    }
}

MAINMENU::MAINMENU(gui::WINDOW* owner) : MENU(owner, "MainMenu") {
    PREINIT();
    RegisterItems(*this, kRegistrations);
    // The position must match that of the WINDOW row in the table, 3; moving that submenu means
    // changing both.
    SetAutoUpdate(kWindowMenuPosition);
    Accelerator(std::make_shared<MAINMENU_ACCELERATOR>());
    POSTINIT();
}

// This list and the one for enabling are kept separately and differ in a few ids, so neither call
// is the exact reverse of the other.
void DisableNoDealerItems(gui::MENU& menu) {
    for (int id : kNoDealerItems) menu.DisableItem(id);
}

void EnableDealerItems(gui::MENU& menu) {
    for (int id : kDealerItems) menu.EnableItem(id);
}

}  // namespace frame
