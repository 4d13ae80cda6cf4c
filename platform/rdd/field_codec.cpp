/*
 * Turns the fixed-width bytes of a DBF field into runtime values and back, choosing the conversion
 * by the field's type letter. Reading reports no errors: a number that cannot be read becomes 0.
 * Both writers get their digits from FormatNumber, whose empty result means that the number does
 * not fit. EncodeField refuses such a value before it writes anything, while EncodeText blanks the
 * field first and then fills in what it can parse.
 */
#include "field_codec.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace rdd {

namespace {

double ParseNumber(const char* bytes, int length) {
    // Plain decimals ("  -12.50") exactly: the digits as a whole number
    // divided by a power of ten, which rounds as strtod does.
    static const double kTens[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10,
                                   1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
    int i = 0;
    while (i < length && (bytes[i] == ' ' || bytes[i] == '\0')) ++i;
    bool negative = i < length && bytes[i] == '-';
    if (negative) ++i;
    uint64_t digits = 0;
    int count = 0, decimals = -1;
    // At most 18 digits are gathered, so the whole number fits 64 bits and decimals stays within
    // kTens. A 19th digit, a second dot or another character ends the loop early and leaves the
    // value to strtod. For "  -12.50" digits ends as 1250 and decimals as 2, which gives -12.5.
    for (; i < length; ++i) {
        char c = bytes[i];
        if (c >= '0' && c <= '9' && count < 18) {
            digits = digits * 10 + uint64_t(c - '0');
            ++count;
            if (decimals >= 0) ++decimals;
        } else if (c == '.' && decimals < 0) {
            decimals = 0;
        } else {
            break;
        }
    }
    while (i < length && (bytes[i] == ' ' || bytes[i] == '\0')) ++i;
    if (i == length) {
        // No digit at all, as in a blank field, counts as 0.
        if (count == 0) return 0;
        double v = double(digits) / kTens[decimals < 0 ? 0 : decimals];
        return negative ? -v : v;
    }
    // Anything else (exponents, commas, overflow marks) the slow way.
    char buf[64];
    int n = 0;
    // Blanks and NULs are dropped wherever they stand and a comma becomes a dot, so "12,50" reads
    // as 12.5. Stopping at 63 leaves room for the terminator.
    for (int k = 0; k < length && n < 63; ++k) {
        char c = bytes[k];
        if (c == ' ' || c == '\0') continue;
        if (c == ',') c = '.';
        buf[n++] = c;
    }
    buf[n] = '\0';
    if (n == 0) return 0;
    char* end = nullptr;
    double v = std::strtod(buf, &end);
    // Text such as "****" leaves end at the start of buf and reads as 0, as do infinities and NaN.
    if (end == buf || !std::isfinite(v)) return 0;
    return v;
}

rt::Date ParseDate(const char* b, int length) {
    if (length == 8) {
        int v[8];
        bool digits = true;
        for (int i = 0; i < 8; ++i) {
            v[i] = b[i] - '0';
            digits = digits && v[i] >= 0 && v[i] <= 9;
        }
        if (digits) {
            int y = v[0] * 1000 + v[1] * 100 + v[2] * 10 + v[3];
            // No digit is negative here, so the sum is 0 only when all four are: "00000000" is the
            // empty date.
            if (y == 0 && v[4] + v[5] + v[6] + v[7] == 0) return rt::Date();
            return rt::Date::FromYmd(y, v[4] * 10 + v[5], v[6] * 10 + v[7]);
        }
    }
    auto d = rt::Date::FromDbf(std::string_view(b, length));
    return d ? *d : rt::Date();
}

}  // namespace

// A result that is not empty has exactly `length` characters, which lets the encoders copy
// f.length bytes from it. Sign and dot count towards the width: 123.4 with 2 decimals takes 6
// characters, so a length of 5 gives an empty string.
std::string FormatNumber(double value, int length, int decimals) {
    if (!std::isfinite(value) || length <= 0 || decimals < 0 || decimals > 15) return {};
    double scaled = std::fabs(value) * std::pow(10.0, decimals);
    // Below this limit the cast to a 64-bit whole number cannot overflow.
    if (scaled >= 1e18) return {};
    // A hair over one half in the last place rounds up, so that amounts typed
    // with one decimal too many round as written (2.675 -> 2.68).
    unsigned long long units = static_cast<unsigned long long>(std::floor(scaled + 0.5 + 1e-9));
    std::string digits = std::to_string(units);
    if (decimals > 0) {
        // Zeros in front keep a digit before the dot: 0.05 with 2 decimals has units 5, padded to
        // "005" and split into "0.05".
        if (digits.size() <= size_t(decimals)) digits.insert(0, decimals + 1 - digits.size(), '0');
        digits.insert(digits.size() - decimals, ".");
    }
    // The sign depends on the rounded units, so -0.001 with 2 decimals becomes "0.00" and not
    // "-0.00".
    if (value < 0 && units != 0) digits.insert(0, "-");
    if (digits.size() > size_t(length)) return {};
    return std::string(length - digits.size(), ' ') + digits;
}

rt::Value DecodeField(const DbField& f, const char* bytes) {
    switch (f.type) {
        case 'N': case 'F':
            return rt::Value::Decimal(ParseNumber(bytes, f.length), f.decimals);
        case 'D':
            return rt::Value(ParseDate(bytes, f.length));
        case 'L': {
            char c = bytes[0];
            return rt::Value(c == 'T' || c == 't' || c == 'Y' || c == 'y');
        }
        default:
            return rt::Value(std::string(bytes, f.length));
    }
}

rt::Value BlankValue(const DbField& f) {
    switch (f.type) {
        case 'N': case 'F': return rt::Value::Decimal(0, f.decimals);
        case 'D': return rt::Value(rt::Date());
        case 'L': return rt::Value(false);
        default: return rt::Value(std::string(f.length, ' '));
    }
}

bool EncodeField(const DbField& f, const rt::Value& v, char* bytes) {
    switch (f.type) {
        case 'C': {
            // Each case tests the value before its first write, which is what keeps the old bytes
            // intact on a refusal.
            if (!v.IsText()) return false;
            const std::string& s = v.AsText();
            size_t n = std::min(s.size(), size_t(f.length));
            std::memcpy(bytes, s.data(), n);
            std::memset(bytes + n, ' ', f.length - n);
            return true;
        }
        case 'N': case 'F': {
            if (!v.IsNumber()) return false;
            std::string s = FormatNumber(v.AsNumber(), f.length, f.decimals);
            if (s.empty()) return false;
            std::memcpy(bytes, s.data(), f.length);
            return true;
        }
        case 'D': {
            if (!v.IsDate() || f.length != 8) return false;
            std::string s = v.AsDate().ToDbf();
            std::memcpy(bytes, s.data(), 8);
            return true;
        }
        case 'L':
            if (!v.IsLogic()) return false;
            bytes[0] = v.AsLogic() ? 'T' : 'F';
            std::memset(bytes + 1, ' ', f.length - 1);
            return true;
        default:
            return false;  // types this server does not write
    }
}

void EncodeText(const DbField& f, std::string_view text, char* bytes) {
    // With the blanks in place first, each early return below leaves a blank field. `text` must
    // not point into `bytes`, or it would be wiped before it is read.
    std::memset(bytes, ' ', f.length);
    std::string t = rt::Trim(text);
    switch (f.type) {
        case 'C': {
            // Copies from `text`, not the trimmed `t`, so leading blanks of a character value are
            // kept.
            size_t n = std::min(text.size(), size_t(f.length));
            std::memcpy(bytes, text.data(), n);
            return;
        }
        case 'N': case 'F': {
            if (t.empty()) return;
            char* end = nullptr;
            double v = std::strtod(t.c_str(), &end);
            if (end == t.c_str()) return;
            std::string s = FormatNumber(v, f.length, f.decimals);
            if (!s.empty()) std::memcpy(bytes, s.data(), f.length);
            return;
        }
        case 'D': {
            auto d = rt::Date::FromDbf(t);
            if (!d) d = rt::Date::Parse(t);
            if (d && f.length == 8) std::memcpy(bytes, d->ToDbf().data(), 8);
            return;
        }
        case 'L':
            if (!t.empty()) bytes[0] = (t[0] == 'T' || t[0] == 't' || t[0] == 'Y' || t[0] == 'y') ? 'T' : 'F';
            return;
        default:
            return;
    }
}

}  // namespace rdd
