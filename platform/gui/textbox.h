#pragma once
// TEXTBOX: a modal message box with a caption, a text and a style of the
// platform's message-box bits (buttons, icon, default button). The text is
// shown as plain text, never as markup. Show() answers the button code.
#include "gui/seams.h"

#include <string>

namespace gui {

class WINDOW;

class TEXTBOX {
public:
    TEXTBOX(WINDOW* owner, std::string caption, std::string text);
    void Type(unsigned style) { style_ = style; }
    unsigned Type() const { return style_; }
    int Show();

private:
    WINDOW* owner_;
    std::string caption_, text_;
    unsigned style_ = MB_OK;
};

// The platform's error dialog for an error that no code handled.
void ShowErrorDialog(const std::string& details);

}  // namespace gui
