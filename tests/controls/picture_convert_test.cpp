/*
 * Reads displayed text back into typed values with PICTURETOVALUE and compares the results with
 * tables of cases. One table with its own parameterized suite serves each kind of result: number,
 * text, logical and date. The type letter selects the kind, the picture tells which characters are
 * literals, and a "0" after the letter changes what blank text gives. Separators, date format,
 * epoch and nation are global runtime settings, so tests that set them create a SettingsGuard
 * first and assign the settings before converting. The logical tests also initialise the literal
 * cache before their first conversion.
 */
#include "controls/engine/literal_cache.h"
#include "controls/engine/picture_convert.h"

#include "runtime/datefmt.h"
#include "runtime/nation.h"
#include "runtime/settings.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using controls::PICTURETOVALUE;

// Separators of the settings for one case.
struct Locale {
    // The defaults equal kDot; a case with swapped separators has to name kComma.
    char decimalSep = '.';
    char thousandsSep = ',';
};
constexpr Locale kDot{'.', ','};
// Both characters swap roles together: "1.234,50" read with these settings is 1234.5, the same
// value that "1,234.50" gives under kDot.
constexpr Locale kComma{',', '.'};

struct NumberCase {
    const char* text;
    const char* picture;
    const char* type;
    Locale locale;
    bool nil;  // NIL expected
    // Not looked at when nil is set, because the test returns before the comparison; those rows
    // carry 0 as filler.
    double value;
    // Counted from the text and not from the picture: "1.2345" under "9.99" expects 4, "-12.5"
    // under "999.99" expects 1, and "5." expects 0 although it has a point.
    int decimals;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of NumberCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << "'" << c.text << "' under '" << c.picture << "' as " << c.type << " with '" << c.locale.decimalSep << "'";
}

class PictureToNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(PictureToNumber, ReadsShownText) {
    rt::SettingsGuard guard;
    const NumberCase& c = GetParam();
    // Both separators are set for each case and before the conversion, so no case depends on what
    // an earlier one used.
    rt::settings().decimalSep = c.locale.decimalSep;
    rt::settings().thousandsSep = c.locale.thousandsSep;
    rt::Value v = PICTURETOVALUE(c.text, c.picture, c.type);
    if (c.nil) {
        EXPECT_TRUE(v.IsNil()) << c.text << " | " << c.picture;
        return;
    }
    // ASSERT and not EXPECT: a value of another kind ends the case here, before AsNumber and
    // Decimals are asked of it.
    ASSERT_TRUE(v.IsNumber()) << c.text << " | " << c.picture;
    EXPECT_DOUBLE_EQ(v.AsNumber(), c.value) << c.text << " | " << c.picture;
    EXPECT_EQ(v.Decimals(), c.decimals) << c.text << " | " << c.picture;
}

// Whole digits and decimals are treated differently. "12345.67" under "999.99" keeps only the
// three whole digits next to the point and gives 345.67, while "1.2345" under "9.99" keeps all its
// decimals. "1234.50" under "9999", a template without a point, is read whole. In "12-34" under
// "99-99" the dash stands where the template has one, so it is no minus sign and the result is
// 1234. Blank text gives 0 under "N" and NIL under "N0".
INSTANTIATE_TEST_SUITE_P(Table, PictureToNumber, ::testing::Values(
    NumberCase{"(1,234.50)", "@( 9,999.99", "N", kDot, false, -1234.5, 2},
    NumberCase{"1,234.50 DB", "@X 9,999.99", "N", kDot, false, -1234.5, 2},
    NumberCase{"1,234.50 CR", "@C 9,999.99", "N", kDot, false, 1234.5, 2},
    NumberCase{"1,234.50 db", "@x 9,999.99", "N", kDot, false, 1234.5, 2},  // "DB" only in capitals; the tail is dropped
    NumberCase{"-12.5", "999.99", "N", kDot, false, -12.5, 1},
    NumberCase{"12.5-", "999.99", "N", kDot, false, -12.5, 1},
    NumberCase{"12-34", "99-99", "N", kDot, false, 1234, 0},
    NumberCase{"12345.67", "999.99", "N", kDot, false, 345.67, 2},
    NumberCase{"1.2345", "9.99", "N", kDot, false, 1.2345, 4},
    NumberCase{"1234.50", "9999", "N", kDot, false, 1234.5, 2},
    NumberCase{"   ", "999", "N", kDot, false, 0, 0},
    NumberCase{"   ", "999", "N0", kDot, true, 0, 0},
    NumberCase{"1.234,50", "9,999.99", "N", kComma, false, 1234.5, 2},
    NumberCase{"  1,234.50", "9,999,999.99", "N", kDot, false, 1234.5, 2},
    NumberCase{"  120.00", "999999999999999999.999999", "n", kDot, false, 120, 2},
    NumberCase{"5.", "999999999999999999.999999", "n", kDot, false, 5, 0},
    NumberCase{"-0.5", "999999999999999999.999999", "n", kDot, false, -0.5, 1},
    NumberCase{"Error", "999999999999999999.999999", "n", kDot, false, 0, 0},
    NumberCase{"12.50", "", "N", kDot, false, 12.5, 2},           // no template: read as a number
    NumberCase{"   ", "", "N0", kDot, true, 0, 0},                // no template, no digits, blank flag: nothing
    NumberCase{"-12.50", "", "N", kDot, false, -12.5, 2},
    NumberCase{"  12,50", "", "N", kComma, false, 12.5, 2},       // in the locale's separator
    NumberCase{"12/31/2024", "@D", "N", kDot, false, 12312024, 0},
    NumberCase{".5", "99.99", "N", kDot, false, 0.5, 1},
    NumberCase{".5", "99.99", "N0", kDot, false, 0.5, 1},         // no whole digits count as 0
    NumberCase{"12.", "99.99", "N0", kDot, false, 12, 0},
    NumberCase{"", "999", "N0", kDot, true, 0, 0}));

// The separators drop out and the digits run together in the order shown, so one day gives a
// different number under each format: 31122024, then 20241231.
TEST(PictureToNumber, DateTextFollowsTheDateFormatOrder) {
    rt::SettingsGuard guard;
    rt::SetDateFormat("dd.mm.yyyy");
    EXPECT_DOUBLE_EQ(PICTURETOVALUE("31.12.2024", "@D", "N").AsNumber(), 31122024);
    rt::SetDateFormat("yyyy-mm-dd");
    EXPECT_DOUBLE_EQ(PICTURETOVALUE("2024-12-31", "@D", "N").AsNumber(), 20241231);
    rt::SetDateFormat("mm/dd/yy");
    // A two-digit year stays two digits: the result is the six-digit 123124, with no century
    // filled in.
    EXPECT_DOUBLE_EQ(PICTURETOVALUE("12/31/24", "@D", "N").AsNumber(), 123124);
}

struct StringCase {
    const char* text;
    const char* picture;
    const char* type;
    // Compared with blanks included, so a row also fixes the length of the result.
    const char* expected;
};

void PrintTo(const StringCase& c, std::ostream* os) {
    *os << "'" << c.text << "' under '" << c.picture << "' as " << c.type;
}

class PictureToString : public ::testing::TestWithParam<StringCase> {};

TEST_P(PictureToString, LeavesOutTemplateLiterals) {
    const StringCase& c = GetParam();
    rt::Value v = PICTURETOVALUE(c.text, c.picture, c.type);
    ASSERT_TRUE(v.IsText());
    EXPECT_EQ(v.AsText(), c.expected) << c.text << " | " << c.picture;
}

// Only the "R" function removes literals: "AB-12" becomes "AB12" under "@R AA-99" but stays as it
// is under "@! AA-99". Removal goes by position, which is why five blanks lose the third and come
// back as four. With "C0" an all-blank text becomes empty, while "  x  " keeps its blanks because
// it is not blank throughout.
INSTANTIATE_TEST_SUITE_P(Table, PictureToString, ::testing::Values(
    StringCase{"AB-12", "@R AA-99", "C", "AB12"},
    StringCase{"AB-12", "@! AA-99", "C", "AB-12"},
    StringCase{"ab-12", "@r aa-99", "c", "ab12"},          // picture read in capitals; text kept
    StringCase{"AB-12XYZ", "@R AA-99", "C", "AB12XYZ"},    // text longer than the template
    StringCase{"AB-", "@R AA-99", "C", "AB"},
    StringCase{"AB-12", "@R", "C", "AB-12"},               // no template: the text whole
    StringCase{"(555) 123-4567", "@R (999) 999-9999", "C", "5551234567"},
    StringCase{"     ", "@R AA-99", "C0", ""},
    StringCase{"     ", "@R AA-99", "C", "    "},  // the literal place is left out
    StringCase{"     ", "", "C0", ""},
    StringCase{"  x  ", "", "C0", "  x  "}));

struct LogicCase {
    const char* text;
    const char* picture;
    const char* type;
    bool expected;
};

void PrintTo(const LogicCase& c, std::ostream* os) {
    *os << "'" << c.text << "' under '" << c.picture << "' as " << c.type;
}

class PictureToLogic : public ::testing::TestWithParam<LogicCase> {};

TEST_P(PictureToLogic, TrueWords) {
    rt::SettingsGuard guard;
    // Needed before the conversions, because the cases with an empty picture are matched against
    // the national words held in this cache.
    controls::INITLITERALCACHE();
    const LogicCase& c = GetParam();
    rt::Value v = PICTURETOVALUE(c.text, c.picture, c.type);
    ASSERT_TRUE(v.IsLogic());
    EXPECT_EQ(v.AsLogic(), c.expected) << "'" << c.text << "' | " << c.picture;
}

// The same text can change its meaning with the picture: ".T." is a true word under "@L", but
// under the template "L" its first character is a point, which is false. In "@R X: Y" the "Y" is
// the fourth character of the template, so the fourth character of the text decides: "Y" in "X: Y"
// is true, "N" in "X: N" is false.
INSTANTIATE_TEST_SUITE_P(Table, PictureToLogic, ::testing::Values(
    LogicCase{"yes", "@L", "L", true},
    LogicCase{".T.", "@L", "L", true},
    LogicCase{".T.", "L", "L", false},   // under a template only the first character counts
    LogicCase{"YES", "L", "L", true},
    LogicCase{"TRUE", "L", "L", true},
    LogicCase{" Y", "L", "L", false},    // the text as passed starts with a blank
    LogicCase{"N", "L", "L", false},
    LogicCase{"no", "@L", "L", false},
    LogicCase{"  true ", "", "L", true}, // national words, trimmed text
    LogicCase{"t", "", "l", true},
    LogicCase{"Y", "", "L", true},
    LogicCase{"F", "", "L", false},
    LogicCase{"y", "Y", "L", true},
    LogicCase{"X: Y", "@R X: Y", "L", true},   // the character at the template's "Y"
    LogicCase{"X: N", "@R X: Y", "L", false},
    LogicCase{"X", "@R X: Y", "L", false},     // text ends before the "Y"
    LogicCase{"", "", "L0", false},
    LogicCase{"", "", "L", false}));

TEST(PictureToLogic, NationalWordsComeFromTheCacheOfTheCurrentModule) {
    rt::SettingsGuard guard;
    controls::INITLITERALCACHE();
    // The words alternate between true and false, the true one first: "J" and "JA" are read as
    // true below.
    rt::RegisterNation({"Deutsch", {}, {}, {"W", "F", "WAHR", "FALSCH", "J", "N", "JA", "NEIN"}});
    rt::settings().nation = "Deutsch";
    EXPECT_TRUE(PICTURETOVALUE("ja", "", "L").AsLogic());
    EXPECT_TRUE(PICTURETOVALUE("J", "Y", "L").AsLogic());
    // An English word is not in the registered list, so with no picture it counts as false.
    EXPECT_FALSE(PICTURETOVALUE("yes", "", "L").AsLogic());
    EXPECT_TRUE(PICTURETOVALUE("yes", "@L", "L").AsLogic());  // "L" asks for English words
    // Initialised once more so that the words used here are not left behind for a later test.
    controls::INITLITERALCACHE();
}

struct DateCase {
    const char* format;
    bool century;
    // First year of the hundred that two-digit years fall into: with 1950, "49" is read as 2049
    // and "50" as 1950. Four-digit years are taken as written.
    int epoch;
    const char* text;
    const char* picture;
    int y, m, d;  // y == 0: the empty date
};

void PrintTo(const DateCase& c, std::ostream* os) {
    *os << "'" << c.text << "' under '" << c.picture << "' in " << c.format << " epoch " << c.epoch;
}

class PictureToDate : public ::testing::TestWithParam<DateCase> {};

TEST_P(PictureToDate, ReadsInFormatAndRestoresIt) {
    rt::SettingsGuard guard;
    const DateCase& c = GetParam();
    rt::SetDateFormat(c.format);
    rt::settings().century = c.century;
    rt::settings().epoch = c.epoch;
    // Read back from the runtime instead of using c.format, so the comparison at the end holds
    // even if the runtime spells the format in its own way.
    const std::string before = rt::GetDateFormat();
    rt::Value v = PICTURETOVALUE(c.text, c.picture, "D");
    ASSERT_TRUE(v.IsDate());
    // A year of 0 marks the empty date; the month and day of such a row are not used.
    if (c.y == 0) EXPECT_TRUE(v.AsDate().IsEmpty()) << c.text;
    else EXPECT_EQ(v.AsDate(), rt::Date::FromYmd(c.y, c.m, c.d)) << c.text;
    // "@E" reads day first even while the global format is month first. That must not leak out:
    // the format has to be the same after the call as before.
    EXPECT_EQ(rt::GetDateFormat(), before);
}

// The pair with "31/12/2024" shows what "@E" does: with it the text is 31 December, without it the
// month would be 31 and the date comes back empty. Text that cannot be read gives an empty date
// and not NIL, since the test insists on IsDate in every row.
INSTANTIATE_TEST_SUITE_P(Table, PictureToDate, ::testing::Values(
    DateCase{"MM/DD/YYYY", true, 1900, "31/12/2024", "@E", 2024, 12, 31},
    DateCase{"MM/DD/YYYY", true, 1900, "12/31/2024", "", 2024, 12, 31},
    DateCase{"MM/DD/YYYY", true, 1900, "  12/31/2024 ", "", 2024, 12, 31},
    DateCase{"MM/DD/YYYY", true, 1900, "not a date", "", 0, 0, 0},
    DateCase{"MM/DD/YYYY", true, 1900, "31/12/2024", "", 0, 0, 0},
    DateCase{"DD.MM.YYYY", true, 1900, "31.12.2024", "", 2024, 12, 31},
    DateCase{"YYYY-MM-DD", true, 1900, "2024-12-31", "", 2024, 12, 31},
    DateCase{"MM/DD/YY", false, 2000, "12/31/05", "", 2005, 12, 31},
    DateCase{"MM/DD/YY", false, 1900, "12/31/05", "", 1905, 12, 31},
    DateCase{"MM/DD/YY", false, 1950, "31/12/49", "@E", 2049, 12, 31},
    DateCase{"MM/DD/YY", false, 1950, "31/12/50", "@E", 1950, 12, 31},
    DateCase{"MM/DD/YYYY", true, 1900, "", "", 0, 0, 0}));

// Type letters work in either case. An unknown or empty type gives NIL even though the text itself
// could be read as a number.
TEST(PictureToValue, TypeLetters) {
    EXPECT_TRUE(PICTURETOVALUE("12", "999", "X").IsNil());
    EXPECT_TRUE(PICTURETOVALUE("12", "999", "").IsNil());
    EXPECT_TRUE(PICTURETOVALUE("12", "999", "n").IsNumber());
    EXPECT_TRUE(PICTURETOVALUE("12", "", "c").IsText());
    EXPECT_TRUE(PICTURETOVALUE("12", "", "d").IsDate());
    EXPECT_TRUE(PICTURETOVALUE("12", "", "l").IsLogic());
    EXPECT_FALSE(PICTURETOVALUE("   ", "999", "N00").IsNil());  // the flag needs exactly two letters
}

}  // namespace
