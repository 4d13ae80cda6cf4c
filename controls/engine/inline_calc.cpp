#include "inline_calc.h"

#include "picture_convert.h"

#include "runtime/debugout.h"
#include "runtime/numsettings.h"
#include "runtime/settings.h"

#include <algorithm>

namespace controls {

InlineCalculator::InlineCalculator(NumericSpec spec) : field(std::move(spec)) { INITCALC(); }

void InlineCalculator::SetDisplayText(const std::string& text) {
    field.text = text;
    field.selection = {0, 0};
}

void InlineCalculator::Show(double x) {
    // The field reads the locale's decimal separator, so the result is shown
    // in it; an "Error" leaves the field as it was.
    std::string text = FLOATTOSTRING(x);
    if (LERROR) {
        field.INVALIDACTION();
        return;
    }
    std::replace(text.begin(), text.end(), '.', rt::settings().decimalSep);
    SetDisplayText(text);
}

void InlineCalculator::ShowEqualsResult(double result, bool firstOperandRule) {
    // The result reaches the field by its value, under the field's picture;
    // "Error" or a number the picture cannot show leaves the field as it
    // was (and the next key starts a new number after an error).
    const std::string text = FLOATTOSTRING(result);
    if (LERROR) {
        field.INVALIDACTION();
        return;
    }
    const double v = rt::Val(text).value;
    if (field.ShowNumber(v)) {
        value = v;
        valueChanged = true;
    }
    LENTRYOPEN = true;
    if (firstOperandRule) FOPERAND1 = STRINGTOFLOAT(field.text);
}

double InlineCalculator::ReadNumber(std::string_view text) {
    return PICTURETOVALUE(text, "999999999999999999.999999", "n").AsNumber();
}

void InlineCalculator::Finish(std::string_view op) {
    if (op != "=") LENTEREVALUATED = false;
    if (op.size() == 1 && std::string_view("+/-*=C").find(op[0]) != std::string_view::npos) {
        const size_t sep = field.text.find(rt::settings().decimalSep);
        const int caret = static_cast<int>(sep == std::string::npos ? field.text.size() : sep);
        field.selection = {caret, caret};
    }
    LOPERATIONTYPED = true;
}

void InlineCalculator::ClearFinish() {
    field.ShowNumber(0);
    value = 0;
    LENTRYOPEN = false;
}

void InlineCalculator::InitFinish() {
    rt::SetFixed(false);
    rt::SetScience(false);
}

void InlineCalculator::Trace(std::string_view op) {
    rt::DebugOut("IN DOOperation. The passed operation IS " + std::string(op));
}

void InlineCalculator::TypeChar(char c) {
    if (field.selection.start != field.selection.finish) LENTRYOPEN = false;
    AUTOCLEAR();
    if ((c >= '0' && c <= '9') || c == '.') {
        DOOPERATION(std::string_view(&c, 1));
        field.PROCESSNUM(KeyEvent::Typed(c));
    } else if (std::string_view("cC+*-/=^").find(c) != std::string_view::npos) {
        DOOPERATION(std::string_view(&c, 1));
    }
}

bool InlineCalculator::PROCESSENTER() {
    if (!LENTEREVALUATED && LOPERATIONTYPED) {
        DOOPERATION("=");
        LENTEREVALUATED = true;
        return true;
    }
    LENTEREVALUATED = false;
    return false;
}

void InlineCalculator::FOCUSCHANGE(bool selectsAllOnFocus) {
    LENTEREVALUATED = false;
    if (selectsAllOnFocus) LENTRYOPEN = false;
    LOPERATIONTYPED = false;
}

}  // namespace controls
