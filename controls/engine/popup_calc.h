#pragma once
// The popup calculator's engine host: its display is the dialog's one-line
// edit text, which shows results in "." notation. Digit and point keys
// start a new number after an operation; the finishing step after every
// code gives the display the focus with the caret after its last character.
// The window layer shows `display` and `caret`, and gives the display the
// focus whenever `focusRequests` grows.
#include "calc_engine.h"

#include "runtime/value.h"

#include <string>

namespace controls {

class PopupCalculator : public CalcEngine {
public:
    std::string display;
    int caret = 0;
    int focusRequests = 0;
    bool LOLDFIXED = false;  // the fixed-decimals setting found at set-up; put back on close
    int endCode = -1;        // 1 after SAVE/EXIT, 0 after QUIT; -1 while open

    // Set-up with the caller's start value: a text is shown as its number,
    // any other non-empty value shows "Error"; turns the fixed-decimals and
    // scientific-notation settings off.
    void POSTINIT(const rt::Value& startValue);

    // Keys.
    void Digit(char digit);  // "0" to "9"
    void BDOT();
    void Operation(char code);
    void BCLEARENTRY();      // CE: the display shows "0.0"; the pending operation stays
    void BCLEARKEY();        // C: clears even while an error is shown
    void SAVEEXITBUTTON();   // completes a pending operation, hands the display over
    void QUITBUTTON();
    // The dialog closes: the fixed-decimals setting is put back.
    void CLOSE();

protected:
    std::string DisplayText() const override { return display; }
    void SetDisplayText(const std::string& text) override { display = text; }
    double ReadNumber(std::string_view text) override;
    void Refused(std::string_view op) override { Finish(op); }
    void Finish(std::string_view op) override;
    void ClearFinish() override;
    void InitFinish() override { display = "0.0"; }
};

}  // namespace controls
