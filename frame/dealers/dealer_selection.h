#pragma once
// The dealer selection dialog, over the shell and without holding it up.
// Search opens the dealer search list and takes over its choice; Accept
// makes the chosen dealer the current one: it empties every contract table
// (all or none: while a table is in use, or when one cannot be emptied,
// the dealer stays and an information box names the tables), retitles the
// shell and enables the dealer menu
// items. Cancel, and Accept without a chosen dealer, disable the no-dealer
// items and mark the caption as having no dealer.
#include "gui/datadialog.h"

#include "runtime/value.h"

#include <string>

namespace dealers {

class DEALERSELECTION : public gui::DATADIALOG {
public:
    explicit DEALERSELECTION(QObject* owner);

    void PBSEARCH();
    void PBACCEPT();
    void PBCANCEL();
    // Enables the dealer menu items in the owner's menu and closes the dialog.
    void RESTOREMENU();
    // Called by the search list on Escape; nothing to restore here.
    void RESTOREBUTTONS() {}
    // Escape does what Cancel does.
    bool EscapePressed() override {
        PBCANCEL();
        return true;
    }

    // The name edit.
    rt::Value MNAME() const { return FieldGet("MNAME"); }
    void MNAME(const rt::Value& name) { FieldPut("MNAME", name); }
    // The dealer number taken over from the last search (0: none).
    long TakenOver() const { return takenOver_; }

private:
    long takenOver_ = 0;
};

// Opens the dealer selection over `shell` and returns at once.
void SelectDealer(gui::WINDOW* shell);

}  // namespace dealers
