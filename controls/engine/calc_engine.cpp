/*
 * Turns one-character key codes into arithmetic on a display that a host supplies. DOOPERATION
 * reads the display into an operand, lets Combine compute and writes the result back through Show,
 * so the rounding done by FLOATTOSTRING carries into the next step. NOPERAND decides whether an
 * operator stores its operand or completes a pending operation, and LENTRYOPEN whether the next
 * number replaces the display. Failures travel in LERROR, not in return values.
 */
#include "calc_engine.h"

#include "runtime/numtext.h"
#include "runtime/settings.h"
#include "runtime/value.h"

#include <cmath>

namespace controls {
namespace {

constexpr double kLargest = 999999999999999.0;  // fifteen nines
constexpr int kPlaces = 18;

bool In(std::string_view op, std::string_view group) {
    return op.size() == 1 && group.find(op[0]) != std::string_view::npos;
}

}  // namespace

void CalcEngine::Show(double x) { SetDisplayText(FLOATTOSTRING(x)); }

void CalcEngine::ShowEqualsResult(double result, bool /*firstOperandRule*/) {
    Show(result);
    LENTRYOPEN = false;
}

double CalcEngine::Combine() {
    const double a = FOPERAND1, b = FOPERAND2;
    switch (SOPERATION) {
        // The first operand is the percentage: 20 % 50 gives 50 * 0.2 = 10.
        case '%': return b * (a / 100);
        case '^': return std::pow(a, b);
        case '+': return a + b;
        case '/': return MYDIV(a, b);
        case '-': return a - b;
        case '*': return a * b;
        default: return 0;
    }
}

void CalcEngine::DOOPERATION(std::string_view op) {
    Trace(op);
    // Even "C" is refused here and Finish is skipped, so a host must call AUTOCLEAR, BCLEAR or
    // INITCALC first.
    if (LERROR) {
        Refused(op);
        return;
    }
    const char c = op.size() == 1 ? op[0] : '\0';
    if (c == 'C' || c == 'c') {
        BCLEAR();
    } else if (c == 'S' || c == 'I') {
        // Square root or reciprocal of the shown operand; the operand count stays.
        double& operand = NOPERAND == 1 ? FOPERAND1 : FOPERAND2;
        operand = ReadDisplay();
        FRESULT = c == 'S' ? std::sqrt(operand) : MYDIV(1, operand);
        // FLOATTOSTRING sets NOPERAND to 1 on an error, so the count is saved around Show.
        const int keep = NOPERAND;
        Show(FRESULT);
        LENTRYOPEN = false;
        NOPERAND = keep;
    } else if (In(op, "^%*+/-") && NOPERAND == 1) {
        NOPERAND = 2;
        LENTRYOPEN = false;
        SOPERATION = c;
        FOPERAND1 = ReadDisplay();
    } else if (c == '=') {
        const bool firstOperandRule = NOPERAND == 1;
        // FOPERAND1 and SOPERATION are left alone here: 5 - 3 = shows 2, and a second "=" computes
        // 5 - 2 = 3.
        FOPERAND2 = ReadDisplay();
        FRESULT = Combine();
        ShowEqualsResult(FRESULT, firstOperandRule);
        NOPERAND = 1;
    } else if (In(op, "+/-*") && NOPERAND == 2) {
        // Chaining: the pending operation completes and its result is the
        // first operand of the next.
        FOPERAND2 = ReadDisplay();
        FRESULT = Combine();
        Show(FRESULT);
        FOPERAND1 = ReadDisplay();
        LENTRYOPEN = false;
        NOPERAND = 2;
        SOPERATION = c;
    } else if (c == '%' && NOPERAND == 2) {
        // 200 + 10 % turns the 10 into 10 * (200 / 100) = 20, and Combine then gives 220.
        FOPERAND2 = ReadDisplay() * (FOPERAND1 / 100);
        FRESULT = Combine();
        Show(FRESULT);
        LENTRYOPEN = false;
        NOPERAND = 1;
    }
    Finish(op);
}

std::string CalcEngine::FLOATTOSTRING(double f) {
    if (!std::isfinite(f) || std::fabs(f) > kLargest) LERROR = true;
    // Also catches an LERROR that MYDIV set: its 0 is finite and would otherwise show as a number.
    if (LERROR) {
        LENTRYOPEN = false;
        NOPERAND = 1;
        return "Error";
    }
    // As many decimals as fit beside the whole part (with its sign: a value
    // between -1 and 0 keeps its "-0") in 18 places.
    const double whole = std::trunc(f);
    std::string wholeText = rt::Trim(rt::Str(whole, kPlaces, 0));
    if (f < 0 && whole == 0) wholeText = "-0";
    // The 1 is for the point: 2.5 has the whole part "2" and gets 18 - 1 - 1 = 16 decimals.
    int d = kPlaces - static_cast<int>(wholeText.size()) - 1;
    rt::Formatted t = rt::StrChecked(f, kPlaces, d);
    while (t.overflow && d > 0) t = rt::StrChecked(f, kPlaces, --d);
    std::string text = rt::Trim(t.text);
    size_t point = text.find('.');
    if (point != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        d = static_cast<int>(text.size() - point - 1);
    } else {
        d = 0;
    }
    rt::settings().decimals = d;
    return text;
}

double CalcEngine::STRINGTOFLOAT(std::string_view text) {
    if (LERROR) return 0;
    if (size_t point = text.find('.'); point != std::string_view::npos) {
        const int k = static_cast<int>(text.size() - point - 1);
        if (k > rt::settings().decimals) rt::settings().decimals = k;
    }
    return ReadNumber(text);
}

double CalcEngine::MYDIV(double a, double b) {
    if (b == 0) {
        LERROR = true;
        return 0;
    }
    return a / b;
}

void CalcEngine::AUTOCLEAR() {
    if (LENTRYOPEN) return;
    SetDisplayText("");
    LENTRYOPEN = true;
    LERROR = false;
}

void CalcEngine::INITCALC() {
    FOPERAND1 = FOPERAND2 = FRESULT = 0;
    // With both operands 0, "=" before any operator gives 0 + the shown number.
    SOPERATION = '+';
    LENTRYOPEN = true;
    NOPERAND = 1;
    SEXPORT.clear();
    LERROR = false;
    InitFinish();
}

void CalcEngine::BCLEAR() {
    INITCALC();
    // Comes last so that a host can override what INITCALC set, as InlineCalculator does with
    // LENTRYOPEN.
    ClearFinish();
}

}  // namespace controls
