/*
 * Ends the dealer selection by one of two paths, each of which sets the owner window's dealer menu
 * items before closing the dialog. PBCANCEL disables them and changes the caption; RESTOREMENU
 * enables them and leaves the caption alone.
 */
#include "frame/dealerselection.h"

#include "frame/mainmenu.h"

#include "gui/menu.h"

namespace frame {

DEALERSELECTION::DEALERSELECTION(QObject* owner) : DATADIALOG(owner, false) {
    SetName("DEALERSELECTION");
    PREINIT();
    Create("DealerSelection");
    Caption("Select Dealer for this session");
    HyperLabel(gui::HYPERLABEL("DEALERSELECTION", "Select Dealer for this session", "Select Dealer"));
    RegisterMethod("PBSEARCH", [this] { PBSEARCH(); });
    RegisterMethod("PBACCEPT", [this] { PBACCEPT(); });
    RegisterMethod("PBCANCEL", [this] { PBCANCEL(); });
    POSTINIT();
}

void DEALERSELECTION::PBSEARCH() {}

void DEALERSELECTION::PBACCEPT() {
    // An unset number and 0 both count as no dealer; testing for unset first keeps the dereference
    // valid.
    if (!takenOver_ || *takenOver_ == 0) {
        PBCANCEL();
        return;
    }
    RESTOREMENU();
}

void DEALERSELECTION::PBCANCEL() {
    gui::WINDOW* owner = OwnerWindow();
    if (owner && owner->Menu()) DisableNoDealerItems(*owner->Menu());
    if (owner) owner->Caption("Zarvo for Windows - NO DEALER SELECTED");
    EndDialog();
}

void DEALERSELECTION::RESTOREMENU() {
    gui::WINDOW* owner = OwnerWindow();
    if (owner && owner->Menu()) EnableDealerItems(*owner->Menu());
    EndDialog();
}

}  // namespace frame
