#include "numeric_edit.h"

#include "picture_convert.h"

#include "runtime/settings.h"
#include "runtime/value.h"

#include <algorithm>

namespace controls {
namespace {

// Text helpers with one-based character positions.
int Len(const std::string& s) { return static_cast<int>(s.size()); }
char At(const std::string& s, int pos) { return pos >= 1 && pos <= Len(s) ? s[pos - 1] : '\0'; }
std::string Left(const std::string& s, int n) { return s.substr(0, static_cast<size_t>(std::clamp(n, 0, Len(s)))); }
std::string Right(const std::string& s, int n) {
    n = std::clamp(n, 0, Len(s));
    return s.substr(s.size() - n);
}
std::string From(const std::string& s, int pos) {
    pos = std::max(pos, 1);
    return pos > Len(s) ? std::string() : s.substr(pos - 1);
}
// `s` with `count` characters from `pos` on deleted.
std::string Delete(const std::string& s, int pos, int count) {
    return Left(s, pos - 1) + From(s, pos + std::max(count, 0));
}
int Pos(const std::string& s, char c) {
    size_t p = s.find(c);
    return p == std::string::npos ? 0 : static_cast<int>(p) + 1;
}
bool Has(const std::string& s, char c) { return s.find(c) != std::string::npos; }
bool IsMoveKey(int code) {
    return code == vk::End || code == vk::Home || code == vk::Left || code == vk::Right || code == vk::Return ||
           code == vk::Tab;
}

}  // namespace

// The values of one key's run; none survives it.
struct NumericEdit::Run {
    KeyEvent key;
    char ch = 0;  // the character whose code is the key code
    int start = 0, finish = 0;
    std::string text, startText;
    int caret = 0;
    char dsep = '.', tsep = ',';
    int decimals = 0;
    int width = 0;
    bool inDecimals = false;
    bool removed = false;
    bool goOn = true;
    std::string wholePart, decimalPart;
    int decimalOffset = 0;     // 1: the caret stands just after the separator
    bool overflow = false;     // the last formatting of `text` did not fit
    int finishBeforeRemoval = 0;
    int sepBeforeRemoval = 0;  // position of the separator in the text before the removal
    bool minusPendingBefore = false;

    bool Typed(char c) const { return key.message == KeyMessage::Char && ch == c; }
    bool Pressed(int code) const { return key.message == KeyMessage::KeyDown && key.code == code; }
    std::string Zeros() const { return std::string(std::max(decimals, 0), '0'); }
    // Whole part, separator and the fixed count of decimals.
    std::string Joined(const std::string& whole) const {
        return decimals > 0 ? whole + dsep + Left(decimalPart, decimals) : whole;
    }
    int BeforeSeparator() const {
        int p = Pos(text, dsep);
        return p > 0 ? p - 1 : Len(text);
    }
};

NumericEdit::NumericEdit(NumericSpec spec) : spec_(std::move(spec)) {
    // "*" is the other fill a picture can show; overflow is reported apart
    // from the text, so a "*" read back is always fill and never a digit.
    CFORMATCHARS = std::string(1, rt::settings().thousandsSep) + "()$ *";
}

void NumericEdit::INVALIDACTION() { ++refusals; }

bool NumericEdit::ReadsZero(std::string_view s) const {
    std::string kept;
    for (char c : s)
        if (!Has(CFORMATCHARS, c)) kept += c;
    return rt::Val(kept, rt::settings().decimalSep).value == 0;
}

double NumericEdit::Value() const {
    std::string kept;
    for (char c : text)
        if (!Has(CFORMATCHARS, c) && c != ':') kept += c;
    return rt::Val(kept, rt::settings().decimalSep).value;
}

rt::Formatted NumericEdit::SetFieldChecked(std::string_view typed, int factor) {
    const std::string t(typed);
    const rt::Settings& s = rt::settings();
    const bool time = !Has(t, s.thousandsSep) && Has(t, ':');
    std::string kept;
    for (char c : t)
        if (time ? c != ':' : !Has(CFORMATCHARS, c)) kept += c;
    // Typed text is read in the locale's decimal separator.
    const double read = rt::Val(kept, s.decimalSep).value;
    // A number shown in parentheses is negative and stays so when it is
    // formatted again.
    const bool parenthesised = !time && Has(t, '(');
    const double number = time ? read : read * factor * (parenthesised ? -1 : 1);
    rt::Formatted f = spec_.TRANSFORM(number);
    if (LMINUSPENDING && !time && number != 0) LMINUSPENDING = false;
    return f;
}

std::string NumericEdit::SETFIELD(std::string_view typed, int factor) { return SetFieldChecked(typed, factor).text; }

void NumericEdit::PROCESSNUM(const KeyEvent& key) {
    const rt::Settings& s = rt::settings();
    Run r;
    r.key = key;
    r.ch = static_cast<char>(key.code);
    // An empty text is read as the formatted zero, so that a digit typed
    // into an emptied field is not lost.
    if (text.empty()) {
        text = spec_.TRANSFORM(0).text;
        selection = {0, 0};
    }
    r.start = std::clamp(selection.start, 0, Len(text));
    r.finish = std::clamp(selection.finish, r.start, Len(text));
    r.text = r.startText = text;
    r.caret = r.start;
    r.dsep = s.decimalSep;
    r.tsep = s.thousandsSep;
    r.decimals = spec_.decimals;
    r.width = Len(text);
    r.minusPendingBefore = LMINUSPENDING;

    if (LALLSELECTED && !(r.start == 0 && r.finish == Len(r.text))) LALLSELECTED = false;

    // Where the caret stands: in the whole part or in the decimals.
    if (r.decimals > 0) {
        if (!spec_.picture.empty() && !Has(spec_.picture, '.')) {
            r.decimals = 0;
        } else {
            const int p = Pos(r.text, r.dsep);
            if (p < r.start + 1) {
                r.inDecimals = true;
            } else if (p == r.start + 1 && r.finish > r.start + 1) {
                r.inDecimals = true;
                r.start += 1;
            }
        }
    }

    // Overwrite: the key replaces the next digit (and a thousands separator before it).
    if (overwriteModeEnabled && (overwriteSetting == 1 || overwriteSetting == 2) && r.start == r.finish &&
        !IsMoveKey(key.code) && key.code != vk::Back && key.code != vk::Delete) {
        const int n = At(r.text, r.start + 1) == r.tsep ? 2 : 1;
        if (r.start + n <= Len(r.text)) r.finish += n;
    }

    r.finishBeforeRemoval = r.finish;
    r.sepBeforeRemoval = Pos(r.text, r.dsep);
    if (r.start != r.finish && !LALLSELECTED) RemoveSelection(r);

    if (size_t dollar = r.text.find('$'); dollar != std::string::npos) r.text[dollar] = ' ';
    // A "*" fill stands where blanks would: read as blanks, the caret finds
    // the first digit and the width test counts only the number.
    for (char& c : r.text) {
        if (c == '*') c = ' ';
        else if (c != ' ') break;
    }

    if (MoveWithSelection(r)) return;
    Split(r);
    if (LALLSELECTED) {
        ReplaceAll(r);
    } else {
        if (key.message == KeyMessage::KeyDown && (key.code == vk::Back || key.code == vk::Delete) && !r.removed)
            DeleteKey(r);
        if (key.code == vk::End && r.decimals > 0) r.inDecimals = true;
        if (key.code == vk::Home) r.inDecimals = false;
        Signs(r);
        TypeSeparatorOrDigit(r);
    }
    WriteBack(r);
}

void NumericEdit::RemoveSelection(Run& r) {
    if (r.start == 0 && r.finish == Len(r.text)) {
        LALLSELECTED = true;
        r.inDecimals = false;
    } else if (!IsMoveKey(r.key.code)) {
        const int p = Pos(r.text, r.dsep);
        const int count = r.finish - r.start;
        if (p > 0 && p <= r.finish) {
            const std::string whole = Left(r.text, p - 1);
            const std::string decimals = From(r.text, p + 1);
            std::string rest = decimals;
            if (r.finish > p)
                rest = r.start >= p ? Delete(decimals, r.start - p + 1, count) : From(decimals, r.finish - p + 1);
            rt::Formatted f = SetFieldChecked(Delete(whole, r.start + 1, count) + r.dsep + rest, 1);
            r.text = f.text;
            r.overflow = f.overflow;
            if (!r.inDecimals) {
                r.caret = r.start = r.finish = r.BeforeSeparator();
            } else {
                r.caret = r.key.code == vk::Back || r.key.code == vk::Delete ? r.start : r.start + 1;
            }
        } else {
            r.text = Delete(r.text, r.start + 1, count);
            r.overflow = false;
            r.caret = r.finish;
        }
    }
    r.removed = r.key.code == vk::Delete || r.key.code == vk::Back || r.key.message == KeyMessage::Char;
}

bool NumericEdit::MoveWithSelection(Run& r) {
    if (!IsMoveKey(r.key.code) || !(LALLSELECTED || r.start != r.finish)) return false;
    LALLSELECTED = false;
    // The control's own movement then takes the caret one step further, to
    // the selection's edge.
    const bool none = r.start == r.finish;
    if (r.Pressed(vk::Left)) selection = {none ? r.start : r.start + 1, none ? r.start : r.start + 1};
    if (r.Pressed(vk::Right)) selection = {none ? r.finish : r.finish - 1, none ? r.finish : r.finish - 1};
    return true;
}

void NumericEdit::Split(Run& r) const {
    if (r.decimals > 0) {
        const int p = Pos(r.text, r.dsep);
        if (p == 0 || r.text.empty()) {
            r.wholePart = "0";
            r.decimalPart = "0";
        } else {
            r.wholePart = Left(r.text, p - 1);
            r.decimalPart = From(r.text, p + 1);
        }
        if (r.inDecimals) r.decimalOffset = r.start - Len(r.wholePart);
    } else {
        r.wholePart = r.text;
        r.decimalPart.clear();
    }
}

void NumericEdit::ReplaceAll(Run& r) {
    if ((r.ch == '.' || r.ch == ',') && r.key.message != KeyMessage::KeyDown) {
        if (r.inDecimals) {
            r.goOn = false;
            eventReturnValue = 1;
        } else {
            r.inDecimals = true;
            r.wholePart = "0";
            r.decimalPart = r.Zeros();
        }
    } else if (r.Typed('-')) {
        LMINUSPENDING = true;
        r.wholePart = "0";
        r.decimalPart = r.Zeros();
    } else {
        // Any other key, Backspace and Delete included: a character that is
        // no digit reads as zero.
        r.wholePart = std::string(1, r.ch);
        r.decimalPart = r.Zeros();
    }
    if (!r.goOn) return;
    rt::Formatted f = SetFieldChecked(r.wholePart + r.dsep + r.decimalPart, 1);
    r.text = f.text;
    r.overflow = f.overflow;
    LALLSELECTED = false;
    if (r.decimals > 0) r.caret = r.inDecimals ? Pos(r.text, r.dsep) : r.BeforeSeparator();
    else r.caret = Len(r.text);
}

void NumericEdit::DeleteKey(Run& r) {
    const bool back = r.key.code == vk::Back;
    if (r.inDecimals) {
        // Backspace removes the decimal before the caret, Delete the one
        // after it; formatting pads the decimals with a 0 again. Backspace
        // right after the separator only moves the caret before it.
        int d = r.decimalOffset;
        if (back) {
            --d;
            --r.caret;
        }
        if (d == 1) {
            r.decimalPart = From(r.decimalPart, 2);
        } else if (d > 1) {
            r.decimalPart = Left(r.decimalPart, d - 1) + From(r.decimalPart, d + 1) +
                            std::string(std::max(r.decimals - 1, 0), '0');
        }
    } else if (back) {
        if (r.start > 1 && At(r.text, r.start) == r.tsep)
            r.wholePart = Left(r.wholePart, r.start - 2) + From(r.wholePart, r.start + 1);
        else if (r.start > 1) r.wholePart = Delete(r.wholePart, r.start, 1);
        else r.wholePart = From(r.wholePart, r.start + 1);
    } else {
        r.wholePart = Left(r.wholePart, r.start) + From(r.wholePart, r.start + 2);
        ++r.caret;  // the digits left of the caret move right by one
    }
    rt::Formatted f;
    if (spec_.IsTime()) {
        f = SetFieldChecked(r.wholePart, 1);
    } else {
        f = SetFieldChecked(r.Joined(r.wholePart), 1);
        std::string shown = f.text;
        if (size_t lead = shown.find_first_not_of(' '); lead != std::string::npos && shown[lead] == '$')
            shown.erase(lead, 1);
        if (!f.overflow && ReadsZero(shown))
            r.caret = r.start = r.decimals > 0 ? Pos(f.text, r.dsep) - 1 : Len(f.text);
    }
    r.text = f.text;
    r.overflow = f.overflow;
}

void NumericEdit::Signs(Run& r) {
    const bool negative = Has(r.text, '-') || Has(r.text, '(');
    if (r.Typed('-') && !negative) {
        const std::string trimmed = rt::LTrim(r.wholePart);
        if (ReadsZero(trimmed) && ReadsZero(r.decimalPart)) {
            LMINUSPENDING = true;
        } else if (Len(r.Joined(trimmed)) >= r.width) {
            INVALIDACTION();  // no room for the sign
        } else {
            rt::Formatted f = SetFieldChecked(r.Joined(r.wholePart), -1);
            r.text = f.text;
            r.overflow = f.overflow;
        }
    } else if (r.Typed('+') && negative) {
        rt::Formatted f = SetFieldChecked(r.Joined(r.wholePart), -1);
        r.text = f.text;
        r.overflow = f.overflow;
    }
}

void NumericEdit::TypeSeparatorOrDigit(Run& r) {
    if (r.key.message != KeyMessage::Char) return;
    if (r.ch == ',' || r.ch == '.') {
        // Both keys are the decimal key, whatever the locale's separator.
        if (!r.inDecimals && r.decimals > 0) {
            r.inDecimals = true;
            r.caret = Pos(r.text, r.dsep);
        }
        r.goOn = false;
        eventReturnValue = 1;
        return;
    }
    if (r.ch < '0' || r.ch > '9') return;
    if (r.inDecimals) {
        const int d = r.decimalOffset;
        r.decimalPart = Left(r.decimalPart, d - 1) + r.ch + From(r.decimalPart, d);
        rt::Formatted f = SetFieldChecked(r.Joined(r.wholePart), LMINUSPENDING ? -1 : 1);
        r.text = f.text;
        r.overflow = f.overflow;
        if (!r.removed) ++r.caret;
        return;
    }
    TypeWholeDigit(r);
}

void NumericEdit::TypeWholeDigit(Run& r) {
    // In the leading blanks (or at the very start) the caret first moves to
    // just before the first digit, after a sign.
    int moved = 0;
    if (r.start == 0 || At(r.text, r.start) == ' ') {
        int p = r.start;
        int steps = 0;
        while ((p == 0 || At(r.text, p) == ' ' || At(r.text, p) == '-' || At(r.text, p) == ':') &&
               p <= Len(r.wholePart)) {
            ++p;
            ++steps;
        }
        r.start = p - 1;
        moved = steps - 1;
        r.caret = r.start;
    }
    const auto insert = [&r, moved] {
        r.wholePart = Left(r.wholePart, r.start) + r.ch + From(r.wholePart, r.start + 1);
        r.caret = r.finish + moved;
    };
    const bool wholeZero = ReadsZero(r.wholePart);
    const int trimmed = Len(rt::LTrim(r.wholePart));
    std::string toFormat;
    if (r.decimals > 0) {
        if (Len(r.Joined(rt::LTrim(r.wholePart))) < r.width || wholeZero) {
            const bool removedPastSeparator = r.removed && r.finishBeforeRemoval >= r.sepBeforeRemoval;
            if (wholeZero && (!r.removed || ReadsZero(r.startText) || removedPastSeparator)) {
                r.wholePart = std::string(1, r.ch);
                r.caret = 32767;  // brought back to the separator on write-back
                r.removed = false;
            } else {
                insert();
            }
        } else {
            INVALIDACTION();
        }
        toFormat = Right(r.Joined(r.wholePart), r.width);
    } else {
        if (spec_.IsTime()) {
            // A time of zero is replaced by the first digit, as a number
            // of zero is: the zero shown would otherwise stay in front of
            // the typed digits.
            if (r.startText.find_first_of("123456789") == std::string::npos) {
                r.wholePart = std::string(1, r.ch);
                r.caret = r.width;
            } else if (trimmed < r.width) {
                insert();
            } else {
                INVALIDACTION();
            }
        } else if (trimmed < r.width || wholeZero) {
            if (wholeZero && ReadsZero(r.startText)) {
                r.wholePart = std::string(1, r.ch);
                r.caret = r.width;
            } else {
                insert();
            }
        } else {
            INVALIDACTION();
        }
        toFormat = Right(r.wholePart, r.width);
    }
    rt::Formatted f = SetFieldChecked(toFormat, LMINUSPENDING ? -1 : 1);
    r.text = f.text;
    r.overflow = f.overflow;
}

void NumericEdit::WriteBack(Run& r) {
    // Typing in the whole part never takes the caret into the decimals.
    if (!r.inDecimals && r.decimals > 0 && Pos(r.text, r.dsep) > 0) {
        const int before = r.BeforeSeparator();
        if (r.caret >= before && !r.removed) r.caret = before;
    }
    // A number the picture cannot show leaves the field as it was.
    rt::Formatted f;
    if (!r.overflow) f = SetFieldChecked(r.text, 1);
    if (r.overflow || f.overflow) {
        LMINUSPENDING = r.minusPendingBefore;
        INVALIDACTION();
        return;
    }
    text = f.text;
    modified = true;
    eventReturnValue = 1;
    const int caret = std::clamp(r.caret, 0, Len(text));
    selection = {caret, caret};
}

bool NumericEdit::ShowNumber(double value) {
    rt::Formatted f = spec_.TRANSFORM(value);
    if (f.overflow) {
        INVALIDACTION();
        return false;
    }
    text = f.text;
    return true;
}

std::string NumericEdit::CalcStartText() const {
    const rt::Value v = PICTURETOVALUE(text, spec_.picture, "N");
    return rt::Str(rt::Number{v.AsNumber(), v.Decimals()});
}

bool NumericEdit::TakeCalcResult(std::string_view result) {
    if (result.empty()) return false;
    if (result == "Error") {
        INVALIDACTION();
        return false;
    }
    if (result.find_first_of("0123456789") == std::string_view::npos) {
        // No number in it (an entry cut back to "-"): formatted as typed text.
        text = SETFIELD(result, 1);
    } else if (!ShowNumber(rt::Val(result).value)) {
        return false;
    }
    modified = true;
    return true;
}

}  // namespace controls
