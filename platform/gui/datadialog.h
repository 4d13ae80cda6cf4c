#pragma once
// DATADIALOG: a data window in a dialog frame, owned by its owner window
// (over which it stays) instead of living in the shell's MDI area.
#include "gui/datawindow.h"

namespace gui {

class DATADIALOG : public DATAWINDOW {
public:
    explicit DATADIALOG(QObject* owner, bool modal = false);
    bool IsModal() const { return modal_; }
    void Show(int state = SHOWNORMAL) override;
    void EndDialog(int result = 0);
    int Result() const { return result_; }

protected:
    QWidget* MakeFrame(QWidget* client, const DialogTemplate& t) override;

private:
    bool modal_;
    bool placed_ = false;
    int result_ = 0;
};

}  // namespace gui
