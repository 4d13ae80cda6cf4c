/*
 * Turns the text of an edit field back into a typed value under the field's picture.
 * PICTURETOVALUE uppercases the picture, decodes the type code and hands the text to the converter
 * for number, string, logical or date. The converters split an "@" picture into function letters
 * and template; the letters choose special readings, and the template says which places of the
 * text count. Results also depend on the runtime's decimal separator, date format and century
 * setting, and the date converter switches the format for the length of one call.
 */
#include "picture_convert.h"

#include "literal_cache.h"

#include "runtime/datefmt.h"
#include "runtime/numtext.h"
#include "runtime/picture.h"
#include "runtime/settings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <vector>

namespace controls {
namespace {

bool IsDigitPlace(char c) { return c == '9' || c == '#' || c == '$' || c == '*'; }
bool IsStringPlace(char c) { return std::string_view("ANX9#YL!").find(c) != std::string_view::npos; }
bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}
bool HasLetter(std::string_view s, char upper) {
    return std::any_of(s.begin(), s.end(),
                       [upper](char c) { return std::toupper(static_cast<unsigned char>(c)) == upper; });
}
// Characters of `s` from 1-based `pos`, at most `len` of them.
std::string SubStr(std::string_view s, size_t pos, size_t len) {
    // Position 0 stands for a date part that the format lacks; it must give no characters, since
    // pos - 1 would wrap round.
    if (pos < 1 || pos > s.size()) return "";
    return std::string(s.substr(pos - 1, len));
}

// "@D": the digits at the month, day and year places of the date format,
// in the order of the format, read as one whole number.
rt::Value NumberFromDateText(std::string_view text) {
    const std::string fmt = rt::GetDateFormat();
    auto at = [&fmt](const char* part) {
        size_t p = fmt.find(part);
        return p == std::string::npos ? size_t{0} : p + 1;
    };
    // Sorting by position gives the order of the format: "DD.MM.YYYY" has its parts at 1, 4 and 7,
    // so day, month and year join into one eight-digit number.
    std::array<std::pair<size_t, size_t>, 3> rows{{
        {at("MM"), 2},
        {at("DD"), 2},
        fmt.find("YYYY") != std::string::npos ? std::pair<size_t, size_t>{at("YYYY"), 4}
                                              : std::pair<size_t, size_t>{at("YY"), 2},
    }};
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string digits;
    for (const auto& [pos, len] : rows) digits += SubStr(text, pos, len);
    return rt::Value(rt::Val(digits).value, 0);
}

// Zero and an empty value pass through unchanged, so a sign never produces a negative zero or
// turns blank into a number.
rt::Value Signed(rt::Value v, bool negative) {
    if (!negative || !v.IsNumber() || v.AsNumber() == 0) return v;
    return rt::Value(-v.AsNumber(), v.Decimals());
}

}  // namespace

rt::Value PICTURETONUMBER(std::string_view text, std::string_view picture, bool blank) {
    const char sep = rt::settings().decimalSep;
    std::string work = rt::Trim(text);
    std::string tmpl(picture);
    bool negative = false;
    if (!picture.empty() && picture.front() == '@') {
        const rt::Picture p = rt::SplitPicture(picture);
        tmpl = rt::Trim(p.templ);
        // A trailing "DB" makes the number negative, while "CR" below is dropped without touching
        // the sign. Both must go before the decimal points are aligned, as they would count as
        // text characters.
        if (p.Has('X') && EndsWith(work, "DB")) {
            negative = true;
            work = rt::Trim(work.substr(0, work.size() - 2));
        }
        if ((p.Has('(') || p.Has(')')) && work.size() >= 2 && work.front() == '(' && work.back() == ')') {
            negative = true;
            work = rt::Trim(work.substr(1, work.size() - 2));
        }
        if (p.Has('C') && EndsWith(work, "CR")) work = rt::Trim(work.substr(0, work.size() - 2));
        // Takes the untrimmed text, because the places of the date format are counted from its
        // first character; a sign found above is not used.
        if (p.Has('D')) return NumberFromDateText(text);
    }
    // More minus signs than the template supplies as literals: negative.
    const auto minusCount = [](std::string_view s) { return std::count(s.begin(), s.end(), '-'); };
    // With the template "999-99", "123-45" has one minus on each side and stays positive;
    // "-123-45" has two against one and is negative.
    if (minusCount(work) > 0 && minusCount(work) > minusCount(tmpl)) negative = true;

    if (tmpl.empty()) {
        // The text read as a number in the locale's decimal separator.
        if (blank && work.find_first_of("0123456789") == std::string::npos) return rt::Value();
        // The sign is already held in `negative`, so fabs keeps "-5" from being negated twice.
        rt::Number n = rt::Val(work, sep);
        return Signed(rt::Value(std::fabs(n.value), n.decimals), negative);
    }

    // Align text and template at their decimal points.
    const long textLen = static_cast<long>(work.size());
    const size_t ts = work.find(sep);
    // Without a separator the text is aligned as if one followed its last character; the template
    // is treated likewise.
    const long textDec = ts == std::string::npos ? textLen + 1 : static_cast<long>(ts) + 1;
    const size_t tp = tmpl.find('.');
    const long tmplDec = tp == std::string::npos ? static_cast<long>(tmpl.size()) + 1 : static_cast<long>(tp) + 1;
    // For "1,234.5" under "999,999.99" with "." as separator the points are at 6 and 8, so offset
    // is -2 and reading starts at template place 3. That collects "1234", then "5" after the
    // separator.
    const long offset = textDec - tmplDec;  // text position = template position + offset
    const long firstJ = std::max(1L, 1 - offset);

    std::string collected, wholeDigits;
    bool sepMet = false;
    long lastI = firstJ + offset - 1;  // text characters up to here are never read
    for (long j = firstJ; j <= static_cast<long>(tmpl.size()); ++j) {
        const long i = j + offset;
        if (i > textLen) break;
        const char c = work[i - 1];
        lastI = i;
        // Tested before the template place, so the first separator ends the whole part wherever it
        // stands.
        if (c == sep && !sepMet) {
            sepMet = true;
            wholeDigits = collected;
            collected.clear();
        } else if (IsDigitPlace(tmpl[j - 1])) {
            if (c >= '0' && c <= '9') collected += c;
            else if (c == '-') negative = true;
        }
    }
    // Characters right of the template count too (fraction digits typed past it).
    if (lastI < textLen) collected += work.substr(static_cast<size_t>(std::max(0L, lastI)));

    if (sepMet) {
        if (collected.empty()) {
            if (wholeDigits.empty() && blank) return rt::Value();
            return Signed(rt::Value(rt::Val(wholeDigits).value, 0), negative);
        }
        // Decimals are the digits up to the first character that is none
        // (a tail such as " db" that no function letter removed is dropped).
        const size_t digits = std::min(collected.find_first_not_of("0123456789"), collected.size());
        // Built with "." whatever the locale, as Val is called here without a separator. The digit
        // count becomes the value's decimals: ",5" in a comma locale gives "0.5" with one decimal.
        const std::string number = (wholeDigits.empty() ? "0" : wholeDigits) + "." + collected.substr(0, digits);
        return Signed(rt::Value(rt::Val(number).value, static_cast<int>(digits)), negative);
    }
    // Nothing collected is an empty value only if the caller asked for blanks; otherwise it is
    // zero.
    if (collected.empty()) return blank ? rt::Value() : rt::Value(0);
    rt::Number n = rt::Val(collected, sep);
    return Signed(rt::Value(n.value, n.decimals), negative);
}

std::string PICTURETOSTRING(std::string_view text, std::string_view picture, bool blank) {
    std::string result(text);
    if (!picture.empty() && picture.front() == '@') {
        const rt::Picture p = rt::SplitPicture(picture);
        // "R" means the template's literals are in the text but not in the value: under "999-99",
        // "123-45" gives "12345". Characters beyond the template are kept.
        if (p.Has('R')) {
            result.clear();
            const size_t n = std::min(p.templ.size(), text.size());
            for (size_t k = 0; k < n; ++k)
                if (IsStringPlace(p.templ[k])) result += text[k];
            if (n < text.size()) result += text.substr(n);
        }
    }
    if (blank && rt::Trim(result).empty()) return "";
    return result;
}

bool PICTURETOLOGIC(std::string_view text, std::string_view picture, bool blank) {
    const std::string work = rt::Trim(text);
    std::string tmpl(picture);
    std::string functions;
    if (!picture.empty() && picture.front() == '@') {
        const rt::Picture p = rt::SplitPicture(picture);
        tmpl = rt::Trim(p.templ);
        functions = p.functions;
    }
    const bool byTemplatePlace = HasLetter(functions, 'R');
    if (blank && work.empty()) return false;

    std::vector<rt::Value> trueWords;
    if (HasLetter(tmpl, 'L') || HasLetter(functions, 'L')) {
        trueWords = {"TRUE", ".T.", "T", "YES", "Y"};
    } else {
        // Without an "L" the words come from the literal table, apart from ".T.".
        trueWords = {SETLITERAL(0x2003), ".T.", SETLITERAL(0x2001), SETLITERAL(0x2007), SETLITERAL(0x2005)};
    }
    const auto isTrue = [&trueWords](std::string_view s) { return ASCANEXACT(trueWords, rt::Value(rt::Upper(s))) > 0; };

    if (tmpl.empty()) return isTrue(work);
    if (byTemplatePlace) {
        // Bounded by the trimmed length, which is at most that of `text`, so the substr below
        // cannot go out of range. The first "Y" or "L" place decides.
        const size_t n = std::min(tmpl.size(), work.size());
        for (size_t k = 0; k < n; ++k) {
            const char t = static_cast<char>(std::toupper(static_cast<unsigned char>(tmpl[k])));
            if (t == 'Y' || t == 'L') return isTrue(text.substr(k, 1));
        }
        return false;
    }
    // One character is compared, so only one-character words can match here; whole words count
    // only when the template is empty.
    return isTrue(text.substr(0, 1));
}

rt::Date PICTURETODATE(std::string_view text, std::string_view picture, bool /*blank*/) {
    const std::string work = rt::Trim(text);
    if (!picture.empty() && picture.front() == '@' && rt::SplitPicture(picture).Has('E')) {
        // SetDateFormat returns the format it replaces. It must be put back after CToD, because
        // later date readings, such as that of "@D", use the same setting.
        const std::string saved = rt::SetDateFormat(rt::settings().century ? "dd/mm/yyyy" : "dd/mm/yy");
        const rt::Date d = rt::CToD(work);
        rt::SetDateFormat(saved);
        return d;
    }
    return rt::CToD(work);
}

rt::Value PICTURETOVALUE(std::string_view text, std::string_view picture, std::string_view typeCode) {
    if (typeCode.empty()) return rt::Value();
    // A type code such as "N0" asks for blank text to give an empty value; plain "N", as the
    // calculator start text uses, does not. Dates ignore it.
    const bool blank = typeCode.size() == 2 && typeCode[1] == '0';
    const std::string pic = rt::Upper(picture);
    switch (std::toupper(static_cast<unsigned char>(typeCode[0]))) {
        case 'N': return PICTURETONUMBER(text, pic, blank);
        case 'C': return rt::Value(PICTURETOSTRING(text, pic, blank));
        case 'L': return rt::Value(PICTURETOLOGIC(text, pic, blank));
        case 'D': return rt::Value(PICTURETODATE(text, pic, blank));
        default: return rt::Value();
    }
}

}  // namespace controls
