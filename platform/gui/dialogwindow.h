#pragma once
// DIALOGWINDOW: a dialog built from a template, owned by a window (shown
// over it) or by the application. A modal dialog's Show() runs until
// EndDialog; a modeless one returns at once and belongs to the library.
#include "gui/window.h"

namespace gui {

class DIALOGWINDOW : public WINDOW {
public:
    DIALOGWINDOW(QObject* owner, bool modal = false);

    void Create(std::string_view templateName);
    bool IsModal() const { return modal_; }
    void Show(int state = SHOWNORMAL) override;
    void EndDialog(int result = 0);
    int Result() const { return result_; }

private:
    bool modal_;
    int result_ = 0;
};

}  // namespace gui
