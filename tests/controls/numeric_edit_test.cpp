/*
 * Drives the numeric edit field key by key and compares its text, caret, selection and flags with
 * tables of expected results. A case builds a NumericEdit from a NumericSpec, puts text and
 * selection in place as if a user had left them there, sends KeyEvents through PROCESSNUM and
 * reads the fields back. SETFIELD and TakeCalcResult are tested as well; they enter a whole number
 * at once instead of a key. Separators come from the global runtime settings, so the tests hold a
 * SettingsGuard before they touch the field or change a separator.
 */
#include "controls/engine/numeric_edit.h"

#include "runtime/settings.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace {

using controls::KeyEvent;
using controls::NumericEdit;
using controls::NumericSpec;

// Keys as text: "{BS}", "{DEL}", "{HOME}", "{END}", "{LEFT}", "{RIGHT}" are
// key presses, every other character is typed.
std::vector<KeyEvent> Keys(const std::string& s) {
    static const std::pair<const char*, int> kNamed[] = {
        {"{BS}", controls::vk::Back},     {"{DEL}", controls::vk::Delete}, {"{HOME}", controls::vk::Home},
        {"{END}", controls::vk::End},     {"{LEFT}", controls::vk::Left},  {"{RIGHT}", controls::vk::Right},
    };
    std::vector<KeyEvent> keys;
    // i moves by the length of a matched name or by one character, so a brace that starts no known
    // name is simply typed.
    for (size_t i = 0; i < s.size();) {
        bool named = false;
        for (const auto& [name, code] : kNamed) {
            std::string n(name);
            if (s.compare(i, n.size(), n) == 0) {
                keys.push_back(KeyEvent::Down(code));
                i += n.size();
                named = true;
                break;
            }
        }
        if (!named) keys.push_back(KeyEvent::Typed(s[i++]));
    }
    return keys;
}

// One row: text and selection before, the keys, then text, caret and flags afterwards. Carets
// count characters from 0, with 0 before the first. refusals is how many keys the field turned
// down, as opposed to keys that merely had no effect on the text.
struct KeyCase {
    const char* name;
    const char* picture;
    int decimals;
    const char* start;  // the field's text before the keys
    int caret;
    int finish;         // selection end; -1: no selection
    const char* keys;
    const char* text;   // expected text
    int expectCaret;
    int refusals = 0;
    bool allSelected = false;  // the whole text was selected by a double click
    bool overwrite = false;    // overwrite state: Insert not toggled, control setting 1
    bool minusPending = false; // expected afterwards
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class NumericKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(NumericKeys, TextAndCaret) {
    rt::SettingsGuard guard;
    const KeyCase& c = GetParam();
    NumericEdit e(NumericSpec{'N', 9, c.decimals, c.picture});
    e.text = c.start;
    e.selection = {c.caret, c.finish < 0 ? c.caret : c.finish};
    e.LALLSELECTED = c.allSelected;
    e.overwriteModeEnabled = c.overwrite;
    e.overwriteSetting = c.overwrite ? 1 : 0;
    for (const KeyEvent& k : Keys(c.keys)) e.PROCESSNUM(k);
    EXPECT_EQ(e.text, c.text);
    // start and finish are both compared with the same caret: whatever was selected before, the
    // selection must have collapsed after the keys.
    EXPECT_EQ(e.selection.start, c.expectCaret);
    EXPECT_EQ(e.selection.finish, c.expectCaret);
    EXPECT_EQ(e.refusals, c.refusals);
    EXPECT_EQ(e.LMINUSPENDING, c.minusPending);
}

// "99,999.99": nine places; a zero shows as "     0.00" with the separator
// at index 6: the caret just before it is 6, just after it 7.
constexpr const char* kPic = "99,999.99";

INSTANTIATE_TEST_SUITE_P(Table, NumericKeys, ::testing::Values(
    KeyCase{"FirstDigit", kPic, 2, "     0.00", 6, -1, "1", "     1.00", 6},
    KeyCase{"TwoDigits", kPic, 2, "     0.00", 6, -1, "12", "    12.00", 6},
    KeyCase{"ThreeDigits", kPic, 2, "     0.00", 6, -1, "123", "   123.00", 6},
    KeyCase{"FourDigitsShowSeparator", kPic, 2, "     0.00", 6, -1, "1234", " 1,234.00", 6},
    KeyCase{"PointThenDecimal", kPic, 2, "     0.00", 6, -1, "1234.5", " 1,234.50", 8},
    KeyCase{"CommaIsTheDecimalKeyToo", kPic, 2, "     0.00", 6, -1, "12,5", "    12.50", 8},
    KeyCase{"SecondPointChangesNothing", kPic, 2, "    12.50", 7, -1, ".", "    12.50", 7},
    KeyCase{"FullFieldRefusesDigit", kPic, 2, "12,345.00", 6, -1, "6", "12,345.00", 6, 1},
    KeyCase{"FullFieldTakesDigitWhenZero", "9.99", 2, "0.00", 1, -1, "7", "7.00", 1},
    KeyCase{"MinusOnZeroIsPending", kPic, 2, "     0.00", 6, -1, "-", "     0.00", 6, 0, false, false, true},
    KeyCase{"PendingMinusThenDigit", kPic, 2, "     0.00", 6, -1, "-7", "    -7.00", 6},
    KeyCase{"PlusMakesPositive", kPic, 2, "    -7.00", 6, -1, "+", "     7.00", 6},
    KeyCase{"MinusOnNegativeNothing", kPic, 2, "    -7.00", 6, -1, "-", "    -7.00", 6},
    KeyCase{"PlusOnPositiveNothing", kPic, 2, "     7.00", 6, -1, "+", "     7.00", 6},
    KeyCase{"MinusMakesNegative", kPic, 2, "   123.00", 6, -1, "-", "  -123.00", 6},
    KeyCase{"MinusWithoutRoom", kPic, 2, "12,345.00", 6, -1, "-", "12,345.00", 6, 1},
    KeyCase{"BackspaceAfterFirstDigit", kPic, 2, " 1,234.50", 2, -1, "{BS}", "   234.50", 2},
    KeyCase{"DeleteBeforeSecondDigit", kPic, 2, " 1,234.50", 3, -1, "{DEL}", "   134.50", 4},
    KeyCase{"BackspaceAfterThousandsSeparator", kPic, 2, " 1,234.50", 3, -1, "{BS}", "   234.50", 3},
    KeyCase{"BackspaceToZeroPutsCaretBeforeSeparator", kPic, 2, "     7.00", 6, -1, "{BS}", "     0.00", 6},
    KeyCase{"BackspaceInDecimals", kPic, 2, " 1,234.56", 8, -1, "{BS}", " 1,234.60", 7},
    KeyCase{"DeleteInDecimals", kPic, 2, " 1,234.56", 7, -1, "{DEL}", " 1,234.60", 7},
    KeyCase{"DeleteSecondDecimal", kPic, 2, " 1,234.56", 8, -1, "{DEL}", " 1,234.50", 8},
    KeyCase{"BackspaceRightAfterSeparatorOnlyMoves", kPic, 2, " 1,234.56", 7, -1, "{BS}", " 1,234.56", 6},
    KeyCase{"DigitInDecimalsInserts", kPic, 2, " 1,234.56", 7, -1, "9", " 1,234.95", 8},
    KeyCase{"AllSelectedDigitReplaces", kPic, 2, " 1,234.56", 0, 9, "9", "     9.00", 6, 0, true},
    KeyCase{"AllSelectedPointGivesZero", kPic, 2, " 1,234.56", 0, 9, ".", "     0.00", 7, 0, true},
    KeyCase{"AllSelectedMinusPending", kPic, 2, " 1,234.56", 0, 9, "-", "     0.00", 6, 0, true, false, true},
    KeyCase{"AllSelectedBackspaceGivesZero", kPic, 2, " 1,234.56", 0, 9, "{BS}", "     0.00", 6, 0, true},
    KeyCase{"WholeSelectionWithoutFlag", kPic, 2, " 1,234.56", 0, 9, "9", "     9.00", 6},
    KeyCase{"OverwriteReplacesNextDigit", kPic, 2, " 1,234.50", 3, -1, "5", " 1,534.50", 4, 0, false, true},
    KeyCase{"OverwriteBeforeSeparator", kPic, 2, " 1,234.50", 2, -1, "5", " 1,534.50", 4, 0, false, true},
    KeyCase{"InsertStateInserts", kPic, 2, " 1,234.50", 3, -1, "5", "15,234.50", 3},
    KeyCase{"LetterChangesNothing", kPic, 2, " 1,234.50", 3, -1, "a", " 1,234.50", 3},
    KeyCase{"OverflowKeepsText", "9.99", 2, "0.00", 1, -1, "-5", "0.00", 1, 1, false, false, true},
    KeyCase{"SelectionInWholePartReplaced", kPic, 2, " 1,234.56", 3, 5, "9", "   194.56", 5},
    KeyCase{"SelectionAcrossSeparatorRemoved", kPic, 2, " 1,234.56", 4, 8, "{BS}", "    12.60", 6},
    KeyCase{"SelectionInDecimalsReplaced", kPic, 2, " 1,234.56", 7, 8, "9", " 1,234.96", 8},
    KeyCase{"LeftWithSelection", kPic, 2, " 1,234.56", 2, 5, "{LEFT}", " 1,234.56", 3},
    KeyCase{"RightWithSelection", kPic, 2, " 1,234.56", 2, 5, "{RIGHT}", " 1,234.56", 4},
    KeyCase{"WholeNumbersOnly", "99,999", 0, "     0", 6, -1, "123", "   123", 6},
    KeyCase{"WholeNumbersGrowAtCaret", "99,999", 0, "   123", 6, -1, "4", " 1,234", 6},
    // A "*" fill is read as fill, not as overflow or as part of the number.
    KeyCase{"StarFillGrows", "**,**9.99", 2, "*****0.00", 5, -1, "1234", "*1,234.00", 6},
    KeyCase{"StarFillBackspace", "**,**9.99", 2, "*1,234.00", 6, -1, "{BS}", "***123.00", 6},
    KeyCase{"PictureWithoutPointHasNoDecimals", "99999", 2, "    0", 5, -1, "12.", "   12", 5},
    // An emptied field reads as zero; a digit at index 0 is inserted.
    KeyCase{"EmptyTextReadsAsZero", kPic, 2, "", 0, -1, "3", "     3.00", 6},
    KeyCase{"EmptyTextThenPoint", kPic, 2, "", 0, -1, ".5", "     0.50", 8},
    KeyCase{"DigitAtIndexZeroInserted", kPic, 2, "    12.00", 0, -1, "3", "   312.00", 4},
    KeyCase{"DigitInLeadingBlanksGoesBeforeFirstDigit", kPic, 2, "    12.00", 2, -1, "3", "   312.00", 4},
    KeyCase{"DigitAfterSignInBlanks", kPic, 2, "   -12.00", 1, -1, "3", "  -312.00", 4}));

TEST(NumericKeys, CommaLocaleTypesAndShowsCommaDecimals) {
    rt::SettingsGuard guard;
    // The picture stays written with a comma and a point; the settings decide what is shown. The
    // typed point acts as the decimal key although it is the thousands separator here, so 1234.5
    // becomes 1.234,50.
    rt::settings().decimalSep = ',';
    rt::settings().thousandsSep = '.';
    NumericEdit e(NumericSpec{'N', 9, 2, kPic});
    e.text = "     0,00";
    e.selection = {5, 5};
    for (const KeyEvent& k : Keys("1234.5")) e.PROCESSNUM(k);
    EXPECT_EQ(e.text, " 1.234,50");
    EXPECT_EQ(e.selection.start, 8);
    EXPECT_DOUBLE_EQ(e.Value(), 1234.5);
}

TEST(NumericKeys, TimeFieldTypesDigitsBetweenColon) {
    rt::SettingsGuard guard;
    NumericEdit e(NumericSpec{'C', 5, 0, "99:99"});
    e.text = e.spec().TRANSFORM(0).text;
    e.selection = {5, 5};
    // The four digits come in at the right end and flow past the colon to 12:30; a fifth has no
    // place, leaves the text alone and counts as a refusal.
    for (const KeyEvent& k : Keys("1230")) e.PROCESSNUM(k);
    EXPECT_EQ(e.text, "12:30");
    e.PROCESSNUM(KeyEvent::Typed('4'));
    EXPECT_EQ(e.text, "12:30");
    EXPECT_EQ(e.refusals, 1);
}

TEST(NumericKeys, OverflowWritesNothingWhileALetterIsWrittenBack) {
    rt::SettingsGuard guard;
    NumericEdit overflow(NumericSpec{'N', 4, 2, "9.99"});
    overflow.text = "0.00";
    overflow.selection = {1, 1};
    overflow.LMINUSPENDING = true;
    overflow.PROCESSNUM(KeyEvent::Typed('5'));  // -5.00 needs a place the picture lacks
    EXPECT_EQ(overflow.text, "0.00");
    // A refused entry does not mark the field as modified, and the pending minus survives it.
    EXPECT_FALSE(overflow.modified);
    EXPECT_EQ(overflow.refusals, 1);
    EXPECT_TRUE(overflow.LMINUSPENDING);

    NumericEdit letter(NumericSpec{'N', 4, 2, "9.99"});
    letter.text = "3.00";
    letter.selection = {1, 1};
    letter.PROCESSNUM(KeyEvent::Typed('a'));
    EXPECT_EQ(letter.text, "3.00");
    // The letter alters nothing, yet the same text is written back and that write sets modified.
    EXPECT_TRUE(letter.modified);
    EXPECT_EQ(letter.refusals, 0);
}

TEST(NumericKeys, EndAndHomeKeepTextAndMarkModified) {
    rt::SettingsGuard guard;
    NumericEdit e(NumericSpec{'N', 9, 2, kPic});
    e.text = " 1,234.56";
    e.selection = {3, 3};
    e.PROCESSNUM(KeyEvent::Down(controls::vk::End));
    EXPECT_EQ(e.text, " 1,234.56");
    // The caret stays at 3: PROCESSNUM does not carry out the End key itself, though it does mark
    // the field as modified.
    EXPECT_EQ(e.selection.start, 3);
    EXPECT_TRUE(e.modified);
    EXPECT_EQ(e.eventReturnValue, 1);
}

// typed is read as a number and multiplied by factor, then formatted under picture; a factor of -1
// turns the sign.
struct SetFieldCase {
    const char* picture;
    char type;
    int decimals;
    const char* typed;
    int factor;
    const char* text;
};

void PrintTo(const SetFieldCase& c, std::ostream* os) {
    *os << "'" << c.typed << "' times " << c.factor << " under '" << c.picture << "'";
}

class SetField : public ::testing::TestWithParam<SetFieldCase> {};

TEST_P(SetField, FormatsTheTypedNumber) {
    rt::SettingsGuard guard;
    const SetFieldCase& c = GetParam();
    NumericEdit e(NumericSpec{c.type, 9, c.decimals, c.picture});
    EXPECT_EQ(e.SETFIELD(c.typed, c.factor), c.text) << c.typed;
}

// Blanks, thousands separators and a currency sign drop out before the number is read, and text
// without a number reads as zero. The result fills the picture's width, which puts a blank before
// 9:05 to make five characters.
INSTANTIATE_TEST_SUITE_P(Table, SetField, ::testing::Values(
    SetFieldCase{kPic, 'N', 2, " 1,234.5 ", 1, " 1,234.50"},
    SetFieldCase{kPic, 'N', 2, "-1,234.5", 1, "-1,234.50"},
    SetFieldCase{kPic, 'N', 2, "(12.5)", 1, "   -12.50"},   // parentheses show a negative number: the sign stays
    SetFieldCase{kPic, 'N', 2, "12.5", -1, "   -12.50"},
    SetFieldCase{kPic, 'N', 2, "$12.5", 1, "    12.50"},
    SetFieldCase{"99:99", 'C', 0, "12:30", -1, "12:30"},     // a time: the factor is not applied
    SetFieldCase{"99:99", 'C', 0, "9:05", 1, " 9:05"},
    SetFieldCase{"", 'N', 2, "12.5", 1, "    12.50"},       // no picture: the field's default template
    SetFieldCase{kPic, 'N', 2, "abc", 1, "     0.00"}));

TEST(SetField, ClearsPendingMinusOnceNonZero) {
    rt::SettingsGuard guard;
    NumericEdit e(NumericSpec{'N', 9, 2, kPic});
    e.LMINUSPENDING = true;
    // Zero shows no sign, so the pending minus is still needed after 0.00; 3.00 times -1 gives a
    // value that is not zero, and the flag goes.
    e.SETFIELD("0.00", 1);
    EXPECT_TRUE(e.LMINUSPENDING);
    e.SETFIELD("3.00", -1);
    EXPECT_FALSE(e.LMINUSPENDING);
}

// Numbers handed between the calculator and the field go through their
// value, so that a "." thousands separator cannot turn 22.5 into 225.
struct HandOverCase {
    char decimalSep, thousandsSep;
    const char* result;  // the calculator's text
    const char* text;    // the field's text afterwards
    // Also the expected modified flag: a result that is not taken leaves the field unmarked.
    bool taken;
    int refusals;
};

void PrintTo(const HandOverCase& c, std::ostream* os) {
    *os << "'" << c.result << "' with '" << c.decimalSep << "'";
}

class CalcHandOver : public ::testing::TestWithParam<HandOverCase> {};

TEST_P(CalcHandOver, ResultReachesTheFieldByValue) {
    rt::SettingsGuard guard;
    const HandOverCase& c = GetParam();
    rt::settings().decimalSep = c.decimalSep;
    rt::settings().thousandsSep = c.thousandsSep;
    NumericEdit e(NumericSpec{'N', 9, 2, kPic});
    // The field starts at 12.50, so a result that is not taken shows itself by the old number
    // still standing there.
    e.text = e.spec().TRANSFORM(12.5).text;
    EXPECT_EQ(e.TakeCalcResult(c.result), c.taken);
    EXPECT_EQ(e.text, c.text);
    EXPECT_EQ(e.modified, c.taken);
    EXPECT_EQ(e.refusals, c.refusals);
}

// The calculator's text has a point in both locales, so 22.5 reaches a comma field as 22,50. An
// empty result is neither taken nor refused; Error and a number too large for the picture count
// one refusal; a lone minus is read as zero and taken.
INSTANTIATE_TEST_SUITE_P(Table, CalcHandOver, ::testing::Values(
    HandOverCase{'.', ',', "22.5", "    22.50", true, 0},
    HandOverCase{',', '.', "22.5", "    22,50", true, 0},
    HandOverCase{'.', ',', "1234.", " 1,234.00", true, 0},
    HandOverCase{'.', ',', "-0.5", "    -0.50", true, 0},
    HandOverCase{'.', ',', "", "    12.50", false, 0},          // the calculator was left without a result
    HandOverCase{'.', ',', "Error", "    12.50", false, 1},
    HandOverCase{'.', ',', "-", "     0.00", true, 0},            // an entry cut back to its sign
    HandOverCase{',', '.', "-", "     0,00", true, 0},
    HandOverCase{'.', ',', "123456789.", "    12.50", false, 1}));  // does not fit the picture

TEST(CalcHandOver, StartTextIsTheShownNumber) {
    rt::SettingsGuard guard;
    rt::settings().decimalSep = ',';
    rt::settings().thousandsSep = '.';
    NumericEdit e(NumericSpec{'N', 8, 2, ""});
    e.text = "   12,50";
    // The way back to the calculator: the field's 12,50 is read as a value and written with a
    // point, right-aligned in 13 characters although the field's own text has 8.
    EXPECT_EQ(e.CalcStartText(), "        12.50");
    EXPECT_DOUBLE_EQ(e.Value(), 12.5);
}

}  // namespace
