#pragma once
// The program's message boxes: MYTEXTBOX shows a box of a kind (its title,
// buttons, icon and default button fixed per kind) and answers the button
// pressed (gui::IDYES 6, gui::IDNO 7, gui::IDOK 1, gui::IDCANCEL 2). The
// wrappers fix the kind.
#include "runtime/value.h"

namespace gui {
class WINDOW;
}

namespace frame {

// Kinds: 1 Yes/No, 7 Yes/No with No the default, 2 Yes/No/Cancel,
// 4 information, 5 warning (stop icon), 3 and every other value error.
int MYTEXTBOX(unsigned kind, const rt::Value& text = {}, gui::WINDOW* owner = nullptr);

int MYASKYN(const rt::Value& text = {}, gui::WINDOW* owner = nullptr);
int MYASKNY(const rt::Value& text = {}, gui::WINDOW* owner = nullptr);
int MYASKYNC(const rt::Value& text = {}, gui::WINDOW* owner = nullptr);
int MYINFOBOX(const rt::Value& text = {}, gui::WINDOW* owner = nullptr);
int MYWARNINGBOX(const rt::Value& text = {}, gui::WINDOW* owner = nullptr);
int MYERRORBOX(const rt::Value& text = {}, gui::WINDOW* owner = nullptr);

}  // namespace frame
