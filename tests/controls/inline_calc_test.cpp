#include "controls/engine/inline_calc.h"

#include "runtime/debugout.h"
#include "runtime/settings.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace {

using controls::InlineCalculator;
using controls::NumericSpec;

// Typing into the inline field: "\n" is Enter, "|" a focus change (the
// field loses and regains the focus); every other character is typed.
// Returns how many Enters moved the focus on.
int Type(InlineCalculator& calc, const std::string& keys) {
    int left = 0;
    for (char k : keys) {
        if (k == '\n') {
            if (!calc.PROCESSENTER()) ++left;
        } else if (k == '|') {
            calc.FOCUSCHANGE(false);
            calc.FOCUSCHANGE(false);
        } else {
            calc.TypeChar(k);
        }
    }
    return left;
}

// A field of nine places with two decimals that has just got the focus:
// it shows zero with the caret at the start.
InlineCalculator NewField(const char* picture = "99,999.99", int length = 9) {
    InlineCalculator calc(NumericSpec{'N', length, 2, picture});
    calc.field.text = calc.field.spec().TRANSFORM(0).text;
    calc.field.selection = {0, 0};
    return calc;
}

struct InlineCase {
    const char* keys;
    const char* text;   // the field's text afterwards
    double value;       // the field's value as the calculator set it
    int focusMoves;     // Enters that moved the focus on
    int refusals = 0;
    char decimalSep = '.';
};

void PrintTo(const InlineCase& c, std::ostream* os) {
    for (const char* k = c.keys; *k; ++k) *os << (*k == '\n' ? "{Enter}" : *k == '|' ? "{focus}" : std::string(1, *k));
    *os << " with '" << c.decimalSep << "'";
}

class InlineKeys : public ::testing::TestWithParam<InlineCase> {};

TEST_P(InlineKeys, FieldShowsOperandsAndResult) {
    rt::SettingsGuard guard;
    const InlineCase& c = GetParam();
    rt::settings().decimalSep = c.decimalSep;
    rt::settings().thousandsSep = c.decimalSep == ',' ? '.' : ',';
    InlineCalculator calc = NewField();
    EXPECT_EQ(Type(calc, c.keys), c.focusMoves) << c.keys;
    EXPECT_EQ(calc.field.text, c.text) << c.keys;
    EXPECT_DOUBLE_EQ(calc.value, c.value) << c.keys;
    EXPECT_EQ(calc.field.refusals, c.refusals) << c.keys;
}

INSTANTIATE_TEST_SUITE_P(Table, InlineKeys, ::testing::Values(
    InlineCase{"120", "   120.00", 0, 0},
    InlineCase{"120*", "   120.00", 0, 0},
    InlineCase{"120*3", "     3.00", 0, 0},         // the field was emptied for the second operand
    InlineCase{"120*3\n", "   360.00", 360, 0},
    InlineCase{"120*3\n\n", "   360.00", 360, 1},   // the second Enter leaves the field
    InlineCase{"\n", "     0.00", 0, 1},            // nothing typed: Enter leaves at once
    InlineCase{"2+3=", "     5.00", 5, 0},
    InlineCase{"2+3=\n", "     7.00", 7, 0},        // Enter repeats once more
    InlineCase{"2+3=\n\n", "     7.00", 7, 1},
    InlineCase{"5+|3\n", "     8.00", 8, 0},        // the pending operation survives a focus change
    InlineCase{"12a%", "    12.00", 0, 0},          // no calculator keys: dropped
    InlineCase{"12+a", "", 0, 0},                   // after "+" any character starts a new number
    InlineCase{"2+3*", "5.", 0, 0},                 // a chained result shows as the calculator's text
    InlineCase{"2+3*4\n", "    20.00", 20, 0},
    InlineCase{"12c", "     0.00", 0, 0},           // clear: the value is 0
    InlineCase{"1/0\n", "     0.00", 0, 0, 1},      // "Error" leaves the field as it was, with a beep
    InlineCase{"1/0\n5", "     5.00", 0, 0, 1},     // the next digit starts again
    InlineCase{"1-1.5\n", "    -0.50", -0.5, 0},
    InlineCase{"1-1.5-1\n", "    -1.50", -1.5, 0},
    InlineCase{"99999*9\n", "     9.00", 0, 0, 1},  // too large for the picture: unchanged, beep
    InlineCase{"2.5*3*2\n", "    15,00", 15, 0, 0, ','},
    InlineCase{"2.5*3*", "7,5", 0, 0, 0, ','}));

TEST(InlineCalc, WholeTextSelectedEmptiesTheFieldFirst) {
    rt::SettingsGuard guard;
    InlineCalculator calc = NewField();
    Type(calc, "12");
    calc.field.selection = {0, static_cast<int>(calc.field.text.size())};
    Type(calc, "+");
    EXPECT_EQ(calc.FOPERAND1, 0);
    EXPECT_EQ(calc.field.text, "");
    Type(calc, "3\n");
    EXPECT_EQ(calc.field.text, "     3.00");
}

TEST(InlineCalc, CaretGoesBeforeTheSeparatorAfterAnOperation) {
    rt::SettingsGuard guard;
    InlineCalculator calc = NewField();
    Type(calc, "120*");
    EXPECT_EQ(calc.field.selection.start, 6);
    EXPECT_TRUE(calc.LOPERATIONTYPED);
    Type(calc, "3\n");
    EXPECT_EQ(calc.field.selection.start, 6);
    EXPECT_TRUE(calc.LENTEREVALUATED);
    EXPECT_TRUE(calc.valueChanged);
}

TEST(InlineCalc, FocusSelectAllStartsANewNumber) {
    rt::SettingsGuard guard;
    InlineCalculator calc = NewField();
    Type(calc, "12");
    calc.FOCUSCHANGE(true);
    EXPECT_FALSE(calc.LENTRYOPEN);
    EXPECT_FALSE(calc.LOPERATIONTYPED);
    Type(calc, "7");
    EXPECT_EQ(calc.field.text, "     7.00");
}

TEST(InlineCalc, TracesEveryOperation) {
    rt::SettingsGuard guard;
    std::vector<std::string> lines;
    rt::SetDebugSink([&lines](std::string_view l) { lines.emplace_back(l); });
    InlineCalculator calc = NewField();
    Type(calc, "1+");
    rt::SetDebugSink({});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "IN DOOperation. The passed operation IS +");
}

TEST(InlineCalc, SetUpTurnsFixedAndScientificOff) {
    rt::SettingsGuard guard;
    rt::settings().fixed = true;
    rt::settings().scientific = true;
    InlineCalculator calc(NumericSpec{'N', 9, 2, ""});
    EXPECT_FALSE(rt::settings().fixed);
    EXPECT_FALSE(rt::settings().scientific);
}

}  // namespace
