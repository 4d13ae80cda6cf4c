/*
 * Reads numbers from text and writes them back in a fixed width. All output goes through
 * RoundDigits, which rounds on decimal digits and not on the double, and StrChecked then adds
 * sign, point and padding.
 */
#include "numtext.h"

#include "settings.h"

#include <charconv>
#include <cmath>

namespace rt {

Number Val(std::string_view text, char decimalSep) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    std::string digits;
    int decimals = 0;
    bool any = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, any = true) digits += text[i];
    if (i < text.size() && text[i] == decimalSep) {
        // Stored as "." whatever decimalSep is, because from_chars reads no other decimal point.
        digits += '.';
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, any = true) {
            digits += text[i];
            ++decimals;
        }
    }
    if (!any) return Number{0, decimals};
    if (digits.front() == '.') digits.insert(digits.begin(), '0');
    double v = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), v);
    // The test for zero keeps "-0" from giving a negative zero.
    return Number{negative && v != 0 ? -v : v, decimals};
}

DecimalDigits RoundDigits(double value, int decimals) {
    DecimalDigits r;
    if (decimals < 0) decimals = 0;
    if (!std::isfinite(value)) {
        r.finite = false;
        r.zero = false;
        return r;
    }
    r.negative = std::signbit(value);
    // Fixed notation of the largest double needs 309 digits and the smallest about 326 characters,
    // so both fit.
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed);
    std::string s(buf, res.ptr);
    size_t dot = s.find('.');
    std::string whole = dot == std::string::npos ? s : s.substr(0, dot);
    std::string frac = dot == std::string::npos ? "" : s.substr(dot + 1);
    // Must be read before the resize below cuts the deciding digit off. For 2.675 at 2 decimals it
    // is the last 5, so the result is 2.68.
    bool up = frac.size() > static_cast<size_t>(decimals) && frac[decimals] >= '5';
    frac.resize(decimals, '0');
    if (up) {
        std::string all = whole + frac;
        // Carries through the nines: 9.996 at 2 decimals gives 999, then 000, then 1000, split
        // from the right into 10 and 00.
        int k = static_cast<int>(all.size()) - 1;
        while (k >= 0 && all[k] == '9') all[k--] = '0';
        if (k >= 0) ++all[k];
        else all.insert(all.begin(), '1');
        whole = all.substr(0, all.size() - frac.size());
        frac = all.substr(all.size() - frac.size());
    }
    size_t nz = whole.find_first_not_of('0');
    whole = nz == std::string::npos ? "0" : whole.substr(nz);
    r.whole = whole;
    r.fraction = frac;
    r.zero = whole == "0" && frac.find_first_not_of('0') == std::string::npos;
    // A value such as -0.004 at 2 decimals has rounded to zero and loses its sign.
    if (r.zero) r.negative = false;
    return r;
}

Formatted StrChecked(double value, int width, int decimals) {
    DecimalDigits d = RoundDigits(value, decimals);
    std::string t;
    if (d.finite) {
        t = (d.negative ? "-" : "") + d.whole;
        if (decimals > 0) t += "." + d.fraction;
    }
    if (!d.finite || static_cast<int>(t.size()) > width) return {std::string(width > 0 ? width : 0, '*'), true};
    return {std::string(width - t.size(), ' ') + t, false};
}

std::string Str(double value, int width, int decimals) { return StrChecked(value, width, decimals).text; }

int DefaultDecimals(const Number& n) { return settings().fixed ? settings().decimals : n.decimals; }

std::string Str(const Number& n) {
    int d = DefaultDecimals(n);
    // One more place for the point: 2 decimals give a width of 13.
    return Str(n.value, 10 + (d > 0 ? d + 1 : 0), d);
}

}  // namespace rt
