#pragma once
// The keystroke engine of a numeric (or time) edit field. The field shows
// its value formatted under its picture, right-aligned; typing rebuilds the
// text from the whole part, the decimal separator and the decimals, formats
// it again and places the caret, so that the number grows to the left while
// whole digits are typed and the decimals are typed like a fixed-width field.
//
// The window layer keeps its control and this object in step: before a key
// it copies the control's text and selection in (or keeps them here), calls
// PROCESSNUM, and afterwards shows `text` and `selection` again. Writing the
// text does not change the control's value; the layer reads the value with
// Value() when it needs it.
#include "key_event.h"
#include "numeric_spec.h"

#include <string>
#include <string_view>

namespace controls {

struct Selection {
    int start = 0;   // zero-based
    int finish = 0;  // exclusive; equal to start for a plain caret
};

class NumericEdit {
public:
    // Takes the thousands separator of the settings for CFORMATCHARS.
    explicit NumericEdit(NumericSpec spec);
    virtual ~NumericEdit() = default;

    const NumericSpec& spec() const { return spec_; }

    // The control's state.
    std::string text;
    Selection selection;
    bool modified = false;
    int eventReturnValue = 0;
    int overwriteSetting = 0;         // the control's own setting: overwrite only when 1 or 2
    bool overwriteModeEnabled = true; // the Insert key's toggle is off (each press switches)

    // Kept between keys.
    bool LALLSELECTED = false;  // the whole text is selected; the next key replaces it
    bool LMINUSPENDING = false; // "-" typed on zero: the next digits give a negative number
    std::string CFORMATCHARS;   // dropped from typed text: thousands separator, "()$ *"

    // One key: a typed character, or Backspace, Delete, Home, End, Left or
    // Right pressed.
    void PROCESSNUM(const KeyEvent& key);
    // The field's text for a typed text: its number (times `factor`; a time
    // text is read without its colons) under the field's picture.
    std::string SETFIELD(std::string_view typed, int factor);

    // A refused key; counted here, the window layer adds the beep.
    virtual void INVALIDACTION();
    int refusals = 0;

    // The number that the text shows.
    double Value() const;
    // Shows `value`; a value the picture cannot show leaves the text as it
    // was, is refused and gives false.
    bool ShowNumber(double value);
    // The text the popup calculator starts with: the shown number read under
    // the picture, as the runtime's default number text ("." as point).
    std::string CalcStartText() const;
    // Takes the popup calculator's result text ("." as point): an empty
    // text changes nothing; "Error" or a number that does not fit is
    // refused; a text without a number is formatted as typed text
    // (SETFIELD); otherwise the field shows the number. A taken result marks
    // the field modified and gives true.
    bool TakeCalcResult(std::string_view result);

private:
    struct Run;
    rt::Formatted SetFieldChecked(std::string_view typed, int factor);
    bool ReadsZero(std::string_view s) const;
    void RemoveSelection(Run& r);
    bool MoveWithSelection(Run& r);
    void Split(Run& r) const;
    void ReplaceAll(Run& r);
    void DeleteKey(Run& r);
    void Signs(Run& r);
    void TypeSeparatorOrDigit(Run& r);
    void TypeWholeDigit(Run& r);
    void WriteBack(Run& r);

    NumericSpec spec_;
};

}  // namespace controls
