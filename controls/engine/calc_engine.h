#pragma once
// The arithmetic core of the two calculators (the popup dialog and the
// inline calculator field). It works on a display text: operands are read
// from it and results written back as text, so every operand is the number
// the display shows. Operation codes are one character: "+", "-", "*",
// "/", "^" (power), "%" (percent), "=", "S" (square root), "I" (reciprocal)
// and "C" or "c" (clear); any other code, the empty one included, computes
// nothing and only runs the host's finishing step.
//
// A two-operand key stores the first operand and waits; "=" completes;
// "+", "-", "*" and "/" with a second operand pending complete it and
// chain; "%" takes the second operand as that percentage of the first;
// "=" again repeats the pending operation with the shown result as second
// operand. A zero divisor, a result beyond 999999999999999 or one that is
// no real number shows "Error" and sets LERROR, after which nothing is
// computed until AUTOCLEAR starts a new number or INITCALC clears.
//
// The hosts differ in how they show and read the display and in their
// finishing steps; they fill in the protected hooks.
#include <string>
#include <string_view>

namespace controls {

class CalcEngine {
public:
    virtual ~CalcEngine() = default;

    std::string SEXPORT;  // the result text handed to the popup's caller
    double FOPERAND1 = 0;
    double FOPERAND2 = 0;
    double FRESULT = 0;
    char SOPERATION = '+';  // pending two-operand operation
    int NOPERAND = 1;       // 2: a second operand is pending
    bool LENTRYOPEN = true; // the display holds a number being typed
    bool LERROR = false;

    void DOOPERATION(std::string_view op);
    // The display text of a result: fixed point in 18 places, trailing zeros
    // dropped but the point kept ("5.", "2.5"); sets the runtime's decimals
    // setting to the decimals shown. "Error" (and LERROR) beyond fifteen
    // whole digits or for a value that is no finite number.
    std::string FLOATTOSTRING(double f);
    // The number a display text shows (0 while LERROR); raises the decimals
    // setting to the text's decimals, never lowers it.
    double STRINGTOFLOAT(std::string_view text);
    double MYDIV(double a, double b);
    // Starts a new number when none is being typed: empties the display and
    // clears LERROR.
    void AUTOCLEAR();
    void BCLEAR();
    void INITCALC();

protected:
    virtual std::string DisplayText() const = 0;
    virtual void SetDisplayText(const std::string& text) = 0;
    // Writes x to the display.
    virtual void Show(double x);
    // The result of "="; `firstOperandRule` when no second operand was pending.
    virtual void ShowEqualsResult(double result, bool firstOperandRule);
    // STRINGTOFLOAT's reading of the text.
    virtual double ReadNumber(std::string_view text) = 0;
    // A code arrived while LERROR is set.
    virtual void Refused(std::string_view op) = 0;
    // After a code was applied.
    virtual void Finish(std::string_view op) = 0;
    // BCLEAR's and INITCALC's own last steps.
    virtual void ClearFinish() = 0;
    virtual void InitFinish() = 0;
    virtual void Trace(std::string_view /*op*/) {}

private:
    double ReadDisplay() { return STRINGTOFLOAT(DisplayText()); }
    double Combine();
};

}  // namespace controls
