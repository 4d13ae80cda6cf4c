#pragma once
// Tools > "Create Transfer File": a dialog that makes the etch transfer
// file as it opens and ends itself; it is never left on the screen.
#include "gui/datadialog.h"

namespace reports {

class EXPOR_FILE : public gui::DATADIALOG {
public:
    explicit EXPOR_FILE(QObject* owner);
    void POSTINIT() override;
    void PBDONE() { EndWindow(); }
    // A dialog that has already ended is not shown.
    void Show(int state = gui::SHOWNORMAL) override;
};

}  // namespace reports
