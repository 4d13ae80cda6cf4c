#pragma once
// The frame's own dealer selection dialog, over the shell, for a program
// that registers no "DEALERSELECTION" window class. Accept with no dealer
// taken over from the search, and Cancel, end the selection without a
// dealer: the no-dealer menu items are disabled and the caption says so.
#include "gui/datadialog.h"

#include <optional>

namespace frame {

class DEALERSELECTION : public gui::DATADIALOG {
public:
    explicit DEALERSELECTION(QObject* owner);

    void PBSEARCH();
    void PBACCEPT();
    void PBCANCEL();
    // Enables the dealer menu items in the owner's menu and closes the dialog.
    void RESTOREMENU();
    void RESTOREBUTTONS() {}

    std::optional<long> TakenOver() const { return takenOver_; }

private:
    std::optional<long> takenOver_;
};

}  // namespace frame
