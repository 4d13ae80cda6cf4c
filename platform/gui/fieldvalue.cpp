/*
 * Turns typed text into runtime values and back. For reading, the field spec's type letter chooses
 * the path, and no spec means text; for showing, the value's own kind does. ReadValue tries
 * ParseValue first and falls back to the type's empty value, so the two agree on whatever can be
 * read. The separators and the date order come from rt::settings() at each call, so a changed
 * setting counts from the next call on. The spec factory is one for the whole program.
 */
#include "gui/fieldvalue.h"

#include "runtime/settings.h"

#include <cctype>
#include <cstdlib>
#include <vector>

namespace gui {

char ValueType(const rdd::FIELDSPEC* spec) { return spec ? spec->ValType() : 'C'; }

namespace {

bool IsBlankText(std::string_view s) { return rt::Trim(s).empty(); }

// A number typed with the decimal separator of the settings (or "."),
// thousands separators and blanks ignored, an optional leading sign.
std::optional<double> ParseNumber(std::string_view text) {
    const auto& st = rt::settings();
    std::string clean;
    for (char c : text) {
        if (c == ' ') continue;
        // A "." is kept even where it is the thousands separator. With "," for decimals, "1.234"
        // therefore reads as 1.234, and "1.234,5" is refused for its two points. With "," for
        // thousands, "1,234.5" becomes "1234.5".
        if (c == st.thousandsSep && st.thousandsSep != st.decimalSep && c != '.') continue;
        clean.push_back(c == st.decimalSep ? '.' : c);
    }
    // Blank is 0, but a sign or a point alone has no digit and is refused below.
    if (clean.empty()) return 0.0;
    size_t i = 0;
    if (clean[0] == '-' || clean[0] == '+') i = 1;
    bool digits = false, point = false;
    // strtod alone would stop at the first bad character and would take exponents: "12x" would
    // give 12 and "1e5" 100000. Both are refused here.
    for (size_t j = i; j < clean.size(); ++j) {
        if (std::isdigit(static_cast<unsigned char>(clean[j]))) digits = true;
        else if (clean[j] == '.' && !point) point = true;
        else return std::nullopt;
    }
    if (!digits) return std::nullopt;
    return std::strtod(clean.c_str(), nullptr);
}

// The number of digits typed for the year: its group of digits, the first
// or the last by the date order.
size_t YearDigits(std::string_view text) {
    // The length of each run of digits, in order: "12/31/206" gives 2, 2, 3, and the last one is
    // the year's unless the order is YMD.
    std::vector<size_t> groups;
    bool inDigits = false;
    for (char c : text) {
        const bool digit = std::isdigit(static_cast<unsigned char>(c));
        if (digit && !inDigits) groups.push_back(0);
        if (digit) ++groups.back();
        inDigits = digit;
    }
    if (groups.empty()) return 0;
    return rt::settings().dateOrder == rt::DateOrder::YMD ? groups.front() : groups.back();
}

}  // namespace

std::optional<rt::Value> ParseValue(std::string_view text, const rdd::FIELDSPEC* spec) {
    switch (ValueType(spec)) {
    case 'N': {
        auto n = ParseNumber(text);
        if (!n) return std::nullopt;
        return rt::Value::Decimal(*n, spec ? spec->Decimals() : 0);
    }
    case 'D': {
        // Tested before Parse, so that an emptied date field is a value and not an error.
        if (IsBlankText(text)) return rt::Value(rt::Date());
        auto d = rt::Date::Parse(text);
        // A year of three digits is one whose digit went astray: not read
        // as a year of the first millennium.
        if (!d || YearDigits(text) == 3) return std::nullopt;
        return rt::Value(*d);
    }
    case 'L': {
        // Case and outer blanks do not count: " y " reads as true.
        std::string t = rt::Upper(rt::Trim(text));
        if (t.empty() || t == "F" || t == "N" || t == ".F.") return rt::Value(false);
        if (t == "T" || t == "Y" || t == ".T.") return rt::Value(true);
        return std::nullopt;
    }
    default: return rt::Value(std::string(text));
    }
}

rt::Value ReadValue(std::string_view text, const rdd::FIELDSPEC* spec) {
    if (auto v = ParseValue(text, spec)) return *v;
    switch (ValueType(spec)) {
    case 'N': return rt::Value::Decimal(0, spec ? spec->Decimals() : 0);
    case 'D': return rt::Value(rt::Date());
    case 'L': return rt::Value(false);
    default: return rt::Value(std::string(text));
    }
}

std::string ShowValue(const rt::Value& value, const rdd::FIELDSPEC* spec) {
    switch (value.kind()) {
    case rt::Value::Kind::Nil: return "";
    case rt::Value::Kind::Date: return value.AsDate().IsEmpty() ? "" : value.AsDate().ToString();
    case rt::Value::Kind::Number: {
        // The spec's decimals win over the value's own, but only a numeric spec has a say.
        int decimals = spec && spec->ValType() == 'N' ? spec->Decimals() : value.Decimals();
        std::string s = rt::Value::Decimal(value.AsNumber(), decimals).ToString();
        // The point becomes the separator of the settings, which ParseNumber turns back into a
        // point when the text is read again.
        char sep = rt::settings().decimalSep;
        if (sep != '.')
            for (char& c : s)
                if (c == '.') c = sep;
        return s;
    }
    default: return value.ToString();
    }
}

namespace {
FieldSpecFactory& Factory() {
    // Made at first use, so a factory can be set even while other files' statics are being
    // initialised.
    static FieldSpecFactory f;
    return f;
}
}  // namespace

void SetFieldSpecFactory(FieldSpecFactory factory) { Factory() = std::move(factory); }

std::shared_ptr<rdd::FIELDSPEC> MakeFieldSpec(std::string_view name) {
    // Calling an empty std::function would throw, so with no factory set the answer is nullptr, as
    // for an unknown name.
    return Factory() ? Factory()(name) : nullptr;
}

}  // namespace gui
