/*
 * Joins the dialog's controls to the PopupCalculator engine. Key buttons call methods registered
 * by name, and these work on the engine through Run, which copies the display in and shows the
 * outcome. Typed characters pass from the display's DISPATCH to the dialog's, which clears an old
 * result or starts an operation. Each change of the display's text also brings EDITCHANGE, which
 * tidies points and leading zeros.
 */
#include "controls/popupcalc.h"

#include "gui/cp1252.h"
#include "gui/resource.h"

#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

namespace controls {
namespace {

constexpr int kDisplayId = 100;
constexpr int kMemTextId = 131;

// The keys' look: the key font, no padding, so that "+/-" and "1/x" fit
// their small keys; the digit keys flat with a thin frame.
void StyleKey(gui::PUSHBUTTON& key, bool flat) {
    key.Font(gui::FONT("Times New Roman", 10, true));
    QPushButton* b = key.Button();
    // Click focus keeps the keys out of the Tab order.
    b->setFocusPolicy(Qt::ClickFocus);
    b->setStyleSheet(flat ? QStringLiteral("QPushButton { padding: 0px; border: 1px solid #808080; "
                                           "background: #e8e8e8; } QPushButton:pressed { background: #c0c0c0; }")
                          : QStringLiteral("QPushButton { padding: 0px; }"));
}

}  // namespace

// ---- The display ----

CALCSINGLELINEEDIT::CALCSINGLELINEEDIT(gui::WINDOW* owner, const gui::TemplateItem& item)
    : SINGLELINEEDIT(owner, item) {
    StopForwarding();
    // The translator's function holds `this`, so the destructor has to delete it before the object
    // goes.
    messages_ = new gui::MessageTranslator(Edit(), [this](const gui::Event& e) { return DISPATCH(e); });
}

CALCSINGLELINEEDIT::~CALCSINGLELINEEDIT() {
    // The QPointer is null if Qt has already deleted the translator, and deleting null does
    // nothing.
    delete messages_.data();
    if (QWidget* w = Handle()) QObject::disconnect(w, nullptr, w, nullptr);
}

long CALCSINGLELINEEDIT::DISPATCH(const gui::Event& e) {
    gui::WINDOW* dialog = Owner();
    // Enter goes on with lParam 1, which the dialog takes as an operation and turns into "=".
    if (e.message == gui::WM_GETDLGCODE && e.wParam == 13) {
        dialog->DISPATCH(gui::Event{gui::WM_CHAR, 13, 1, this});
        return 1;
    }
    if (e.message == gui::WM_COMMAND && e.wParam == 27) {
        dialog->DISPATCH(gui::Event{gui::WM_COMMAND, 2, 0, this});
        return 1;
    }
    if (e.message == gui::WM_CHAR) {
        const char c = static_cast<char>(e.wParam);
        // The test below 128 comes before the search because the cast keeps only the low byte:
        // code 304 would pass as "0".
        if (e.wParam == 8 || (e.wParam < 128 && std::string_view("0123456789.").find(c) != std::string_view::npos)) {
            // The dialog is told first, so that it can clear an old result before the default
            // handling inserts the character.
            dialog->DISPATCH(gui::Event{gui::WM_CHAR, e.wParam, 0, this});
            return messages_->Default(e);
        }
        if (e.wParam < 128 && std::string_view("cC+*-/=").find(c) != std::string_view::npos)
            dialog->DISPATCH(gui::Event{gui::WM_CHAR, e.wParam, 1, this});
        // Characters outside both sets are dropped and do not reach the edit text.
        return 1;
    }
    return messages_->Default(e);
}

// ---- The dialog ----

_POPUPCALC::_POPUPCALC(gui::WINDOW* owner) : DIALOGWINDOW(owner, true) {
    SetName("_POPUPCALC");
    // CreateControl runs during this call and fills DISPLAYZ and MEMTEXT, which the derived
    // constructor relies on.
    Create("_PopUpCalc");
    HyperLabel(gui::HYPERLABEL("_POPUPCALC", "Calculator"));
    Caption("Calculator");
    Icon(gui::ICON("POPUPCALCICO"));
    IconSm(gui::ICON("POPUPCALCICO"));
}

gui::CONTROL* _POPUPCALC::CreateControl(const gui::TemplateItem& item) {
    if (item.id == kDisplayId) {
        DISPLAYZ = new CALCSINGLELINEEDIT(this, item);
        DISPLAYZ->Font(gui::FONT("MS Sans Serif", 10));
        QLineEdit* e = DISPLAYZ->Edit();
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QPalette p = e->palette();
        p.setColor(QPalette::Text, QColor(1, 0, 0));
        e->setPalette(p);
        return DISPLAYZ;
    }
    gui::CONTROL* c = DIALOGWINDOW::CreateControl(item);
    if (item.id == kMemTextId) MEMTEXT = dynamic_cast<gui::FIXEDTEXT*>(c);
    // Ids 103 to 113 get the flat look, 114 to 130 the plain one.
    if (auto* key = dynamic_cast<gui::PUSHBUTTON*>(c); key && item.id >= 103 && item.id <= 130)
        StyleKey(*key, item.id <= 113);
    return c;
}

POPUPCALC::POPUPCALC(gui::WINDOW* owner, const rt::Value& startValue) : _POPUPCALC(owner) {
    for (char d = '0'; d <= '9'; ++d) RegisterMethod(std::string("B") + d, [this, d] { Digit(d); });
    RegisterMethod("BDOT", [this] { BDOT(); });
    const std::pair<const char*, char> operations[] = {
        {"BPLUS", '+'},    {"BMINUS", '-'},   {"BTIMES", '*'},      {"BDIVIDE", '/'},  {"BPOWER", '^'},
        {"BPERCENT", '%'}, {"BEQUALS", '='},  {"BSQUAREROOT", 'S'}, {"BINVERT", 'I'},
    };
    // The capture copies `code` by name because a structured binding cannot be captured directly
    // before C++20.
    for (const auto& [name, code] : operations) RegisterMethod(name, [this, code = code] { Operation(code); });
    RegisterMethod("BPLUSMINUS", [this] { BPLUSMINUS(); });
    RegisterMethod("BCLEARENTRY", [this] { BCLEARENTRY(); });
    RegisterMethod("BCLEAR", [this] { BCLEAR(); });
    RegisterMethod("BMEMCLEAR", [this] { BMEMCLEAR(); });
    RegisterMethod("BMEMPLUS", [this] { BMEMPLUS(); });
    RegisterMethod("BMEMMINUS", [this] { BMEMMINUS(); });
    RegisterMethod("BMEMTIMES", [this] { BMEMTIMES(); });
    RegisterMethod("BMEMRECALL", [this] { BMEMRECALL(); });
    RegisterMethod("SAVEEXITBUTTON", [this] { SAVEEXITBUTTON(); });
    RegisterMethod("QUITBUTTON", [this] { QUITBUTTON(); });
    // Connected before the set-up, so the start value passes through EDITCHANGE as well. The edit
    // widget as context ends the connection when the widget goes.
    if (DISPLAYZ)
        QObject::connect(DISPLAYZ->Edit(), &QLineEdit::textChanged, DISPLAYZ->Edit(), [this] { EDITCHANGE(); });
    // The set-up runs once, so that the fixed-decimals setting it finds is
    // the caller's, and closing puts that back.
    POSTINIT(startValue);
    if (DISPLAYZ) DISPLAYZ->SetFocus();
}

void POPUPCALC::POSTINIT(const rt::Value& startValue) {
    memory_ = 0;
    Run([&] { calc_.POSTINIT(startValue); });
    Background(gui::BRUSH(gui::COLOR(190, 220, 190)));
}

std::string POPUPCALC::DisplayText() const { return DISPLAYZ ? DISPLAYZ->TextValue() : std::string(); }

void POPUPCALC::ShowDisplay(const std::string& text) {
    // Setting an equal text again would still move the caret to the end, so it is skipped.
    if (DISPLAYZ && DISPLAYZ->TextValue() != text) DISPLAYZ->Edit()->setText(gui::ToQt(text));
}

template <class F>
void POPUPCALC::Run(F step) {
    // The user may have typed into the field since the last step, so the engine's copy is renewed
    // each time.
    calc_.display = DisplayText();
    if (DISPLAYZ) calc_.caret = DISPLAYZ->Edit()->cursorPosition();
    const int focus = calc_.focusRequests;
    step();
    // This can set off EDITCHANGE, which may start a Run of its own: a lone "." becomes "0." and
    // the caret moves from 1 to 2. The caret is therefore read from the engine only afterwards.
    ShowDisplay(calc_.display);
    if (!DISPLAYZ) return;
    if (calc_.focusRequests != focus) {
        DISPLAYZ->SetFocus();
        DISPLAYZ->Edit()->setCursorPosition(calc_.caret);
    }
}

long POPUPCALC::DISPATCH(const gui::Event& e) {
    if (e.message == gui::WM_COMMAND && e.LoWord() == 2) {
        EndDialog(0);
        return 0;
    }
    if (e.message == gui::WM_CHAR) {
        if (e.lParam == 0) {
            // Only the old result is cleared here; the display inserts the character itself once
            // this returns.
            Run([&] { calc_.AUTOCLEAR(); });
        } else {
            const char c = e.wParam == 13 ? '=' : static_cast<char>(e.wParam);
            Operation(c);
        }
        return 0;
    }
    return DIALOGWINDOW::DISPATCH(e);
}

void POPUPCALC::EDITCHANGE() {
    // The changes made below signal a text change again, and the flag stops them from coming back
    // in here.
    if (inEditChange_ || !DISPLAYZ) return;
    inEditChange_ = true;
    std::string t = DisplayText();
    QLineEdit* edit = DISPLAYZ->Edit();
    if (std::count(t.begin(), t.end(), '.') > 1) {
        const size_t p = t.find('.') + 1;  // from 1
        if (t[0] == '.') {
            t.erase(0, 1);
            ShowDisplay(t);
        } else {
            // The first point goes and the later one stays: "1.2.5" becomes "12.5".
            t.erase(p - 1, 1);
            ShowDisplay(t);
            edit->setCursorPosition(static_cast<int>(p));
        }
    }
    // This looks at the text as shortened above, so "..5" becomes ".5" and then "0.5".
    if (!t.empty() && t[0] == '.') {
        ShowDisplay("0" + t);
        Run([&] { calc_.DOOPERATION(""); });
    } else if (t.rfind("00", 0) == 0) {
        // Read before the text is set, which moves the caret to the end. "007" with the caret at 3
        // becomes "07" with the caret at 2.
        const int caret = edit->cursorPosition();
        ShowDisplay(t.substr(1));
        edit->setCursorPosition(std::max(caret - 1, 0));
    }
    inEditChange_ = false;
}

void POPUPCALC::Digit(char digit) { Run([&] { calc_.Digit(digit); }); }
void POPUPCALC::BDOT() { Run([&] { calc_.BDOT(); }); }
void POPUPCALC::Operation(char code) { Run([&] { calc_.Operation(code); }); }
void POPUPCALC::BCLEARENTRY() { Run([&] { calc_.BCLEARENTRY(); }); }
void POPUPCALC::BCLEAR() { Run([&] { calc_.BCLEARKEY(); }); }

void POPUPCALC::BPLUSMINUS() {
    Run([&] {
        // Leaves the step only; Run still shows the display.
        if (calc_.display.empty()) return;
        if (calc_.display[0] == '-') calc_.display.erase(0, 1);
        else calc_.display.insert(0, 1, '-');
        calc_.DOOPERATION("");
    });
}

void POPUPCALC::BMEMCLEAR() {
    memory_ = 0;
    if (MEMTEXT) MEMTEXT->TextValue("");
    Run([&] { calc_.DOOPERATION(""); });
}

void POPUPCALC::Memory(char op) {
    double v = 0;
    std::string line;
    Run([&] {
        // Read inside Run, where the engine's display matches the field.
        v = calc_.STRINGTOFLOAT(calc_.display);
        memory_ = op == '+' ? memory_ + v : op == '-' ? memory_ - v : memory_ * v;
        if (memory_ == 0) return;
        const std::string shown = std::string(10, ' ') + calc_.FLOATTOSTRING(memory_);
        // Pads the number on the left and keeps the last 18 characters: 12 characters with 10
        // spaces make 22, cut to 6 spaces and the number.
        line = "M=" + shown.substr(shown.size() > 18 ? shown.size() - 18 : 0);
    });
    // Handled after the step, because BMEMCLEAR starts a Run of its own. Taking 5 from a memory of
    // 5 ends here and empties the line.
    if (memory_ == 0) {
        BMEMCLEAR();
        return;
    }
    if (MEMTEXT) MEMTEXT->TextValue(line);
    Run([&] { calc_.DOOPERATION(""); });
}

void POPUPCALC::BMEMRECALL() {
    Run([&] {
        if (memory_ != 0 && MEMTEXT) {
            const std::string line = MEMTEXT->TextValue();
            // Recalls the text after "M=", that is the number as it is shown with its leading
            // spaces, not `memory_` itself.
            calc_.display = line.size() > 2 ? line.substr(2) : std::string();
        }
        calc_.DOOPERATION("");
    });
}

void POPUPCALC::SAVEEXITBUTTON() {
    // Has to come before EndDialog, as it fills the SEXPORT that the caller reads.
    Run([&] { calc_.SAVEEXITBUTTON(); });
    EndDialog(1);
}

void POPUPCALC::QUITBUTTON() {
    calc_.QUITBUTTON();
    EndDialog(0);
}

// Neither closing button puts the fixed-decimals setting back; that happens here.
void POPUPCALC::Closed() { calc_.CLOSE(); }

}  // namespace controls
