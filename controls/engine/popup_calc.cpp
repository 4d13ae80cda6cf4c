/*
 * Carries out the calculator's keys on the text in `display`: a key edits it, then passes a code
 * to the inherited DOOPERATION, an empty one for a plain edit. POSTINIT has to come before the
 * keys and CLOSE after them, as the program's fixed-decimals setting is off in between.
 */
#include "popup_calc.h"

#include "runtime/numsettings.h"
#include "runtime/numtext.h"

namespace controls {

double PopupCalculator::ReadNumber(std::string_view text) { return rt::Val(text).value; }

void PopupCalculator::Finish(std::string_view) {
    ++focusRequests;
    caret = static_cast<int>(display.size());
}

void PopupCalculator::ClearFinish() {
    LENTRYOPEN = false;
    ++focusRequests;
}

void PopupCalculator::POSTINIT(const rt::Value& startValue) {
    INITCALC();
    const bool empty = startValue.IsNil() || (startValue.IsText() && rt::Trim(startValue.AsText()).empty()) ||
                       (startValue.IsNumber() && startValue.AsNumber() == 0);
    if (!empty) {
        if (startValue.IsText()) {
            display = FLOATTOSTRING(STRINGTOFLOAT(startValue.AsText()));
        } else {
            // A number other than zero ends here too: 12.5 passed as a number shows "Error",
            // passed as text it shows as 12.5.
            LERROR = true;
            display = "Error";
        }
    }
    LOLDFIXED = rt::SetFixed(false);
    rt::SetScience(false);
}

void PopupCalculator::Digit(char digit) {
    // Clearing comes first, or a 7 typed after the result 15 would make 157.
    AUTOCLEAR();
    display += digit;
    DOOPERATION("");
}

void PopupCalculator::BDOT() {
    AUTOCLEAR();
    if (display.find('.') == std::string::npos) display += '.';
    DOOPERATION(".");
}

void PopupCalculator::Operation(char code) { DOOPERATION(std::string_view(&code, 1)); }

void PopupCalculator::BCLEARENTRY() {
    display = "0.0";
    LENTRYOPEN = false;
    ++focusRequests;
}

void PopupCalculator::BCLEARKEY() { BCLEAR(); }

void PopupCalculator::SAVEEXITBUTTON() {
    // Completed before the copy, so that 12 + 3 hands over 15 and not 3.
    if (std::string_view("^%*+/-").find(SOPERATION) != std::string_view::npos && NOPERAND == 2) DOOPERATION("=");
    SEXPORT = display;
    endCode = 1;
}

void PopupCalculator::QUITBUTTON() { endCode = 0; }

void PopupCalculator::CLOSE() { rt::SetFixed(LOLDFIXED); }

}  // namespace controls
