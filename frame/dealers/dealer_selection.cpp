/*
 * Runs the dialog that changes the session's dealer. A search stores the chosen number in the
 * dialog only; Accept empties the contract tables, and only then sets the session's dealer and
 * etch account, the shell's caption and its menu. Both ways of closing go through the owner
 * window, which is checked for null each time.
 */
#include "frame/dealers/dealer_selection.h"

#include "frame/app.h"
#include "frame/dealers/contract_tables.h"
#include "frame/dealers/lookups.h"
#include "frame/dealers/search_window.h"
#include "frame/mainmenu.h"
#include "frame/msgbox.h"
#include "frame/session.h"

#include "gui/menu.h"
#include "gui/registry.h"

namespace dealers {
namespace {

const gui::ClassRegistration<DEALERSELECTION> registration("DEALERSELECTION");

// Tables in use are reported first: in that case no emptying was tried, so there are no failures
// to list. Two such tables read "ZARVO, DENT".
std::string RefusalText(const Emptying& emptying) {
    std::string list;
    if (!emptying.inUse.empty()) {
        for (const std::string& t : emptying.inUse) list += (list.empty() ? "" : ", ") + t;
        return "The dealer was not changed, because these contract tables are in use and cannot be emptied: " + list +
               ".\r\nClose the windows that use them, here or on another workstation, and Accept again.";
    }
    for (const std::string& why : emptying.failed) list += "\r\n" + why;
    return "The dealer was not changed, because these contract tables could not be emptied:" + list;
}

}  // namespace

DEALERSELECTION::DEALERSELECTION(QObject* owner) : DATADIALOG(owner, false) {
    SetName("DEALERSELECTION");
    PREINIT();
    Create("DealerSelection");
    Caption("Select Dealer for this session");
    HyperLabel(gui::HYPERLABEL("DEALERSELECTION", "Select Dealer for this session", "Select Dealer"));
    RegisterMethod("PBSEARCH", [this] { PBSEARCH(); });
    RegisterMethod("PBACCEPT", [this] { PBACCEPT(); });
    RegisterMethod("PBCANCEL", [this] { PBCANCEL(); });
    RegisterMethod("RESTOREBUTTONS", [this] { RESTOREBUTTONS(); });
    POSTINIT();
}

void DEALERSELECTION::PBSEARCH() {
    {
        SEARCHDEALER list(this);
        list.SetFocus();
        list.Show();
        // Show holds until the list is closed, so the choice is read after it and before the list
        // is destroyed at the end of this block.
        takenOver_ = list.MID_NO();
        MNAME(list.MNAME());
    }
    Repaint();
    // The clerk goes on with Enter on Accept.
    if (gui::CONTROL* accept = Control("PBACCEPT")) accept->SetFocus();
}

void DEALERSELECTION::PBACCEPT() {
    if (takenOver_ == 0) {
        PBCANCEL();
        return;
    }
    // A batch is one dealer's: the tables are emptied whole or not at all.
    const Emptying emptying = EmptyContractTables();
    if (!emptying.Done()) {
        frame::MYINFOBOX(RefusalText(emptying));
        // The dialog stays open and keeps the chosen number, so the clerk can press Accept again
        // without a new search.
        return;
    }
    // Must come before the two look-ups below: the etch account is found by this number, and
    // GETDEALERNAME reads it from the session.
    frame::CURRENT_DLR_ID = takenOver_;
    frame::CURRENT_ETCH_ID = frame::ASSIGNETCH_ID(frame::CURRENT_DLR_ID);
    auto* app = dynamic_cast<frame::APP*>(gui::APP::Current());
    const std::string name = app ? app->GETDEALERNAME() : std::string();
    if (gui::WINDOW* owner = OwnerWindow()) owner->Caption("Zarvo for Windows - " + name);
    RESTOREMENU();
}

void DEALERSELECTION::PBCANCEL() {
    gui::WINDOW* owner = OwnerWindow();
    if (owner && owner->Menu()) frame::DisableNoDealerItems(*owner->Menu());
    if (owner) owner->Caption("Zarvo for Windows - NO DEALER SELECTED");
    EndDialog();
}

void DEALERSELECTION::RESTOREMENU() {
    gui::WINDOW* owner = OwnerWindow();
    if (owner && owner->Menu()) frame::EnableDealerItems(*owner->Menu());
    EndDialog();
}

// Created with new because the dialog outlives this call.
void SelectDealer(gui::WINDOW* shell) { (new DEALERSELECTION(shell))->Show(); }

}  // namespace dealers
