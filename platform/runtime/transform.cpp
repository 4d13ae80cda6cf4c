/*
 * Turns a number into display text of a fixed width for its picture. Transform splits the picture,
 * rounds the number, and lays the digits out under the template or, without one, takes the default
 * number text. Parentheses, DB/CR marks, blanking and left-justifying follow in that order, each
 * working on the text left by the step before. The sign and the zero test come from the rounded
 * digits, not from the raw value.
 */
#include "transform.h"

#include "picture.h"
#include "settings.h"

#include <vector>

namespace rt {
namespace {

bool IsDigitPlace(char c) { return c == '9' || c == '#' || c == '$' || c == '*'; }

// The absolute value under a template; `signAt` is where a "-" goes (-1: no
// room). Returns false when the whole digits do not fit.
bool FormatTemplate(const DecimalDigits& d, const std::string& t, std::string& out, int& signAt) {
    const Settings& s = settings();
    const char fill = t.find('*') != std::string::npos ? '*' : t.find('$') != std::string::npos ? '$' : ' ';
    const size_t point = t.find('.');
    const size_t wholeEnd = point == std::string::npos ? t.size() : point;

    std::vector<size_t> wholePlaces;
    for (size_t i = 0; i < wholeEnd; ++i)
        if (IsDigitPlace(t[i])) wholePlaces.push_back(i);
    std::string whole = d.whole;
    // A template such as ".99" has no place for the "0" of 0.50, which must not count as overflow.
    if (wholePlaces.empty() && whole == "0") whole.clear();
    if (whole.size() > wholePlaces.size()) return false;

    out.assign(t.size(), ' ');
    std::vector<bool> used(t.size(), false);
    // Whole digits from the right.
    size_t k = whole.size();
    // For 123.4 under "9,999.99" the digits 3, 2, 1 go to positions 4, 3, 2 and position 0 stays
    // unused. The comma at 1 is left of the first digit and becomes fill, giving "  123.40".
    for (size_t w = wholePlaces.size(); w-- > 0;) {
        size_t at = wholePlaces[w];
        if (k > 0) {
            out[at] = whole[--k];
            used[at] = true;
        }
    }
    size_t firstDigit = wholeEnd;
    for (size_t i = 0; i < wholeEnd; ++i)
        if (used[i]) { firstDigit = i; break; }
    size_t f = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (i < wholeEnd) {
            if (used[i]) continue;
            if (IsDigitPlace(c)) out[i] = fill;
            else if (c == ',') out[i] = i > firstDigit ? s.thousandsSep : fill;
            else out[i] = c;
        } else if (i == point) {
            out[i] = s.decimalSep;
        } else if (IsDigitPlace(c)) {
            out[i] = f < d.fraction.size() ? d.fraction[f++] : '0';
        } else {
            out[i] = c;
        }
    }
    signAt = -1;
    // Copied characters are skipped, as a "-" may replace only fill. In the example above it lands
    // on the comma's place: " -123.40".
    for (size_t i = firstDigit; i-- > 0;) {
        if (!used[i] && (IsDigitPlace(t[i]) || t[i] == ',')) {
            signAt = static_cast<int>(i);
            break;
        }
    }
    return true;
}

int TemplateDecimals(const std::string& t) {
    size_t point = t.find('.');
    if (point == std::string::npos) return 0;
    int n = 0;
    for (size_t i = point + 1; i < t.size(); ++i)
        if (IsDigitPlace(t[i])) ++n;
    return n;
}

}  // namespace

std::string DefaultNumberTemplate(int length, int decimals) {
    if (decimals > 0) {
        // The length includes the point: 8 and 2 leave 8 - 2 - 1 = 5 whole places, while 3 and 2
        // leave none and give ".99".
        int whole = length - decimals - 1;
        return std::string(whole > 0 ? whole : 0, '9') + "." + std::string(decimals, '9');
    }
    return std::string(length > 0 ? length : 1, '9');
}

Formatted Transform(const Number& n, std::string_view picture) {
    const Picture p = SplitPicture(picture);
    const bool parens = p.Has('(') || p.Has(')');
    const bool db = p.Has('X');
    const bool signless = parens || db;  // the sign shows otherwise
    const bool cr = p.Has('C');
    const Settings& s = settings();

    std::string body;
    bool negative = false, zero = true, fits = true;
    if (p.templ.empty()) {
        const int dec = DefaultDecimals(n);
        const DecimalDigits d = RoundDigits(n.value, dec);
        negative = d.negative;
        zero = d.zero;
        // The number is negated when parentheses or DB show the sign, so no "-" appears besides.
        // Two decimals make the width 10 + 3 = 13.
        Formatted str = StrChecked(signless && d.negative ? -n.value : n.value,
                                   10 + (dec > 0 ? dec + 1 : 0), dec);
        fits = !str.overflow;
        body = str.text;
        if (size_t dot = body.find('.'); dot != std::string::npos) body[dot] = s.decimalSep;
    } else {
        const DecimalDigits d = RoundDigits(n.value, TemplateDecimals(p.templ));
        negative = d.negative;
        zero = d.zero;
        int signAt = -1;
        fits = d.finite && FormatTemplate(d, p.templ, body, signAt);
        if (fits && negative && !signless) {
            // -1234 under "9999" fits by its digits but has no place for the "-", so it overflows.
            if (signAt < 0) fits = false;
            else body[signAt] = '-';
        }
        if (!fits) body.assign(p.templ.size(), '*');
    }

    if (parens) {
        body = " " + body + " ";
        if (fits && negative) {
            // "(" right before the first digit (or the separator of ".50").
            size_t first = 1;
            // The blank added in front guarantees a place before the first digit. For -123.4 under
            // "9,999.99" the digit is found at 3 and the result is "  (123.40)".
            while (first + 1 < body.size() && !(body[first] >= '0' && body[first] <= '9') &&
                   body[first] != s.decimalSep)
                ++first;
            body[first - 1] = '(';
            body.back() = ')';
        }
    }
    if (db || cr) {
        if (negative && db) body += " DB";
        else if (!negative && !zero && cr) body += " CR";
        else body += "   ";
    }
    // The stars come after the padding so that they are as wide as a fitting text. Testing this
    // before "Z" keeps an overflow from being blanked.
    if (!fits) return {std::string(body.size(), '*'), true};
    if (p.Has('Z') && zero) return {std::string(body.size(), ' '), false};
    if (p.Has('B')) {
        // Leading blanks move to the end, so the width stays; a text of blanks only is left alone.
        size_t lead = body.find_first_not_of(' ');
        if (lead != std::string::npos && lead > 0) body = body.substr(lead) + std::string(lead, ' ');
    }
    return {body, false};
}

}  // namespace rt
