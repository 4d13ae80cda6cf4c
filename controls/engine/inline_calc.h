#pragma once
// The inline calculator's engine host: a numeric field into which the clerk
// types a calculation (120 * 3 Enter). The display is the field's own text:
// digits and the point are typed into it by the numeric keystroke engine,
// operation characters go to the calculator, and the result of "=" is shown
// under the field's picture and becomes its value.
//
// The window layer hands this object the typed characters of a writable
// field with a numeric field spec (TypeChar), asks PROCESSENTER on Enter
// (and runs the field's ordinary Enter handling when it answers false),
// calls FOCUSCHANGE on every focus change, and beeps for every refusal that
// `field` counts.
#include "calc_engine.h"
#include "numeric_edit.h"

namespace controls {

class InlineCalculator : public CalcEngine {
public:
    explicit InlineCalculator(NumericSpec spec);

    NumericEdit field;
    double value = 0;          // the field's value as the calculator set it
    bool valueChanged = false;
    bool LENTEREVALUATED = false;  // the last Enter evaluated; the next one leaves the field
    bool LOPERATIONTYPED = false;  // a calculator key arrived since the last focus change

    // A typed character. Any character typed over a selection or after an
    // operation empties the field first; digits and the point are entered
    // into the field, "c", "C", "+", "*", "-", "/", "=" and "^" go to the
    // calculator, every other character is dropped.
    void TypeChar(char c);
    // Enter: true when it evaluated the pending calculation.
    bool PROCESSENTER();
    // The field gained or lost the focus; `selectsAllOnFocus` when its
    // focus-select mode is 0.
    void FOCUSCHANGE(bool selectsAllOnFocus);

protected:
    std::string DisplayText() const override { return field.text; }
    void SetDisplayText(const std::string& text) override;
    void Show(double x) override;
    void ShowEqualsResult(double result, bool firstOperandRule) override;
    double ReadNumber(std::string_view text) override;
    void Refused(std::string_view) override {}
    void Finish(std::string_view op) override;
    void ClearFinish() override;
    void InitFinish() override;
    void Trace(std::string_view op) override;
};

}  // namespace controls
