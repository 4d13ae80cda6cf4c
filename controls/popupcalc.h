#pragma once
// The popup calculator: a small modal dialog with a one-line display, 28
// keys, a memory line and two closing buttons. A numeric field opens it
// with its number (RIGHTSLE::SHOWCALC); SAVE/EXIT hands the display back in
// SEXPORT, QUIT and Escape leave SEXPORT empty.
//   _POPUPCALC          the dialog "_PopUpCalc" with its controls, fonts and colours
//   POPUPCALC           the calculator: the engine (engine/popup_calc.h) and the keys
//   CALCSINGLELINEEDIT  the display: digits, the point and Backspace edit it,
//                       operation characters and Enter go to the calculator
#include "controls/engine/popup_calc.h"

#include "gui/controls.h"
#include "gui/dialogwindow.h"
#include "gui/messages.h"

#include "runtime/value.h"

#include <QPointer>

#include <string>

namespace controls {

class CALCSINGLELINEEDIT : public gui::SINGLELINEEDIT {
public:
    CALCSINGLELINEEDIT(gui::WINDOW* owner, const gui::TemplateItem& item);
    ~CALCSINGLELINEEDIT() override;
    long DISPATCH(const gui::Event& e) override;  // 1: handled

private:
    QPointer<gui::MessageTranslator> messages_;
};

class _POPUPCALC : public gui::DIALOGWINDOW {
public:
    explicit _POPUPCALC(gui::WINDOW* owner);
    gui::CONTROL* CreateControl(const gui::TemplateItem& item) override;

    CALCSINGLELINEEDIT* DISPLAYZ = nullptr;
    gui::FIXEDTEXT* MEMTEXT = nullptr;
};

class POPUPCALC : public _POPUPCALC {
public:
    POPUPCALC(gui::WINDOW* owner, const rt::Value& startValue);
    using _POPUPCALC::POSTINIT;

    const std::string& SEXPORT() const { return calc_.SEXPORT; }
    const PopupCalculator& Engine() const { return calc_; }
    double FMEMORY() const { return memory_; }

    // WM_CHAR from the display: lParam 0 a digit, point or Backspace about
    // to be typed; otherwise an operation character. WM_COMMAND 2 cancels.
    long DISPATCH(const gui::Event& e) override;
    void EDITCHANGE();

    // Keys.
    void Digit(char digit);
    void BDOT();
    void Operation(char code);
    void BPLUSMINUS();
    void BCLEARENTRY();
    void BCLEAR();
    void BMEMCLEAR();
    void BMEMPLUS() { Memory('+'); }
    void BMEMMINUS() { Memory('-'); }
    void BMEMTIMES() { Memory('*'); }
    void BMEMRECALL();
    void SAVEEXITBUTTON();
    void QUITBUTTON();

protected:
    void Closed() override;  // CLOSE: the fixed-decimals setting is put back

private:
    void POSTINIT(const rt::Value& startValue);
    void Memory(char op);
    // Runs a step of the engine on the display as it stands and shows the
    // display, the caret and the focus it leaves.
    template <class F>
    void Run(F step);
    std::string DisplayText() const;
    void ShowDisplay(const std::string& text);

    PopupCalculator calc_;
    double memory_ = 0;
    bool inEditChange_ = false;
};

}  // namespace controls
