/*
 * Shows all message boxes through one function. A kind number selects caption, buttons and icon,
 * the text gets uniform line breaks, and the result of the box's Show goes back to the caller.
 */
#include "frame/msgbox.h"

#include "gui/textbox.h"

namespace frame {
namespace {

struct BoxKind {
    unsigned kind;
    const char* caption;
    unsigned style;
};

// Kinds 1 and 7 ask the same question, but 7 makes the second button, No, the default.
constexpr BoxKind kKinds[] = {
    {1, "Select Yes or No", gui::MB_YESNO | gui::MB_ICONQUESTION},
    {7, " Select No or Yes", gui::MB_YESNO | gui::MB_ICONQUESTION | gui::MB_DEFBUTTON2},
    {2, "Select Yes, No or Cancel", gui::MB_YESNOCANCEL | gui::MB_ICONQUESTION},
    {4, "Information", gui::MB_ICONINFORMATION},
    {5, "Warning", gui::MB_ICONHAND},
};
// Kept out of the table because it is also the fallback: kind 3 is not found there, nor is an
// unknown number such as 9, and both end here.
constexpr BoxKind kError{3, "Error", gui::MB_ICONEXCLAMATION};

const BoxKind& KindOf(unsigned kind) {
    for (const BoxKind& k : kKinds)
        if (k.kind == kind) return k;
    return kError;
}

// Line breaks reach the box as LF only.
std::string BoxText(const rt::Value& text) {
    std::string in = text.ToString(), out;
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] == '\r') {
            out.push_back('\n');
            // Skips the LF of a CR LF pair so that it gives one break, not two; a lone CR also
            // becomes one LF.
            if (i + 1 < in.size() && in[i + 1] == '\n') ++i;
        } else {
            out.push_back(in[i]);
        }
    }
    return out;
}

}  // namespace

int MYTEXTBOX(unsigned kind, const rt::Value& text, gui::WINDOW* owner) {
    const BoxKind& k = KindOf(kind);
    gui::TEXTBOX box(owner, k.caption, BoxText(text));
    box.Type(k.style);
    return box.Show();
}

int MYASKYN(const rt::Value& text, gui::WINDOW* owner) { return MYTEXTBOX(1, text, owner); }
int MYASKNY(const rt::Value& text, gui::WINDOW* owner) { return MYTEXTBOX(7, text, owner); }
int MYASKYNC(const rt::Value& text, gui::WINDOW* owner) { return MYTEXTBOX(2, text, owner); }
int MYINFOBOX(const rt::Value& text, gui::WINDOW* owner) { return MYTEXTBOX(4, text, owner); }
int MYWARNINGBOX(const rt::Value& text, gui::WINDOW* owner) { return MYTEXTBOX(5, text, owner); }
int MYERRORBOX(const rt::Value& text, gui::WINDOW* owner) { return MYTEXTBOX(3, text, owner); }

}  // namespace frame
