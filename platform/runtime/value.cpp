/*
 * Implements the typed reads of the runtime's value, its display text and the byte-text helpers. A
 * read asks the variant for its type and falls back to an empty value instead of throwing. kind()
 * is the variant's index, so the Kind list and the variant's types must keep the same order.
 * EqualsNoCase compares through Upper, so both treat the same letters alike.
 */
#include "value.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace rt {

const std::string& Value::AsText() const {
    // The result is a reference, so the empty text must outlive the call.
    static const std::string empty;
    if (auto p = std::get_if<std::string>(&v_)) return *p;
    return empty;
}

double Value::AsNumber() const {
    if (auto p = std::get_if<Number>(&v_)) return p->value;
    return 0;
}

long long Value::AsInt() const { return std::llround(AsNumber()); }

int Value::Decimals() const {
    if (auto p = std::get_if<Number>(&v_)) return p->decimals;
    return 0;
}

bool Value::AsLogic() const {
    if (auto p = std::get_if<bool>(&v_)) return *p;
    return false;
}

Date Value::AsDate() const {
    if (auto p = std::get_if<Date>(&v_)) return *p;
    return Date();
}

std::string Value::ToString() const {
    switch (kind()) {
        case Kind::Nil: return "";
        case Kind::Text: return AsText();
        case Kind::Logic: return AsLogic() ? "T" : "F";
        case Kind::Date: return AsDate().ToString();
        case Kind::Number: {
            char buf[64];
            // A whole number without decimals, as most keys and counts are,
            // is written as an integer (the same digits, without the
            // floating-point formatting).
            const double d = AsNumber();
            // Below 1e15 the cast to an integer is exact, and it turns a negative zero into "0".
            // NaN fails the comparison and goes on to snprintf.
            if (Decimals() == 0 && d == std::trunc(d) && std::fabs(d) < 1e15) {
                const auto end = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(d)).ptr;
                return std::string(buf, end);
            }
            std::snprintf(buf, sizeof buf, "%.*f", Decimals(), d);
            std::string s = buf;
            // -0.004 with two decimals prints as "-0.00" and loses its sign; "-0.05" keeps it
            // because of the 5.
            if (s == "-0" || (s.rfind("-0.", 0) == 0 && s.find_first_not_of("-0.") == std::string::npos))
                s.erase(0, 1);
            return s;
        }
    }
    return "";
}

namespace {
// Zero bytes count as blanks, so zero-padded texts are trimmed as well.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\0' || c == '\r' || c == '\n'; }
}

std::string Trim(std::string_view s) {
    size_t i = 0, n = s.size();
    while (n > 0 && IsBlank(s[n - 1])) --n;
    while (i < n && IsBlank(s[i])) ++i;
    return std::string(s.substr(i, n - i));
}

std::string RTrim(std::string_view s) {
    size_t n = s.size();
    while (n > 0 && IsBlank(s[n - 1])) --n;
    return std::string(s.substr(0, n));
}

std::string LTrim(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && IsBlank(s[i])) ++i;
    return std::string(s.substr(i));
}

std::string Upper(std::string_view s) {
    std::string r(s);
    for (char& ch : r) {
        unsigned char c = static_cast<unsigned char>(ch);
        // Lower-case letters lie 32 above their capitals in both ranges. 0xF7 is the division
        // sign, not a letter, and 0xFF stays because its capital is not 32 below it.
        if (c >= 'a' && c <= 'z') c -= 32;
        else if (c >= 0xE0 && c <= 0xFE && c != 0xF7) c -= 32;  // Latin-1 letters
        ch = static_cast<char>(c);
    }
    return r;
}

bool EqualsNoCase(std::string_view a, std::string_view b) { return Upper(a) == Upper(b); }

}  // namespace rt
