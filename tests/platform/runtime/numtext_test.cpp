/*
 * Checks both directions between numbers and text. Val reads a number from the start of a string
 * and reports how many decimals it saw. StrChecked writes one right-aligned in a fixed width, or
 * fills the width with asterisks and sets the overflow flag. Str chooses the width itself, taking
 * the decimals from the number or, with the fixed setting on, from the decimal setting.
 */
#include "runtime/numsettings.h"
#include "runtime/numtext.h"
#include "runtime/settings.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

namespace {

struct ValCase {
    const char* text;
    char sep;
    double value;
    // Digits seen after the separator, trailing zeros included: 12.50 gives 2 although the value
    // is 12.5.
    int decimals;
};

void PrintTo(const ValCase& c, std::ostream* os) {
    *os << "'" << c.text << "' with '" << c.sep << "'";
}

class ValReads : public ::testing::TestWithParam<ValCase> {};

TEST_P(ValReads, NumberAtTheStart) {
    const ValCase& c = GetParam();
    rt::Number n = rt::Val(c.text, c.sep);
    EXPECT_DOUBLE_EQ(n.value, c.value) << c.text;
    EXPECT_EQ(n.decimals, c.decimals) << c.text;
}

// Text with no digits at its start, such as a word, a lone minus or nothing, reads as 0 with 0
// decimals.
INSTANTIATE_TEST_SUITE_P(Table, ValReads, ::testing::Values(
    ValCase{"12.50", '.', 12.5, 2},
    ValCase{"   -7", '.', -7, 0},
    ValCase{"+3.", '.', 3, 0},
    ValCase{".5", '.', 0.5, 1},
    ValCase{"-.25", '.', -0.25, 2},
    ValCase{"12.5-", '.', 12.5, 1},        // stops at the trailing sign
    ValCase{"1,234.50", '.', 1, 0},        // stops at the thousands separator
    ValCase{"1234,50", ',', 1234.5, 2},    // the locale's separator when asked
    ValCase{"1234,50", '.', 1234, 0},
    ValCase{"Error", '.', 0, 0},
    ValCase{"", '.', 0, 0},
    ValCase{"-", '.', 0, 0},
    ValCase{"0.3333333333333333", '.', 0.3333333333333333, 16},
    ValCase{"999999999999999.", '.', 999999999999999.0, 0},
    ValCase{"12 34", '.', 12, 0}));

struct StrCase {
    double value;
    int width;
    int decimals;
    const char* text;
    bool overflow;
};

void PrintTo(const StrCase& c, std::ostream* os) {
    *os << c.value << " in " << c.width << "." << c.decimals;
}

class StrWrites : public ::testing::TestWithParam<StrCase> {};

TEST_P(StrWrites, FixedWidthText) {
    const StrCase& c = GetParam();
    rt::Formatted f = rt::StrChecked(c.value, c.width, c.decimals);
    EXPECT_EQ(f.text, c.text) << c.value;
    EXPECT_EQ(f.overflow, c.overflow) << c.value;
}

// The width counts the sign and the point, so -0.50 fits in 5 and overflows in 4. Rounding comes
// before the fit: 9.995 becomes 10.00 and just fills 5. The double nearest 2.675 lies slightly
// below it, so rounding the binary value would give 2.67 instead of the expected 2.68.
INSTANTIATE_TEST_SUITE_P(Table, StrWrites, ::testing::Values(
    StrCase{5, 18, 16, "5.0000000000000000", false},
    StrCase{1.0 / 3, 18, 16, "0.3333333333333333", false},
    StrCase{2.675, 8, 2, "    2.68", false},      // half away from zero on the decimal text
    StrCase{-2.675, 8, 2, "   -2.68", false},
    StrCase{-0.001, 6, 2, "  0.00", false},       // no negative zero
    StrCase{-0.5, 5, 2, "-0.50", false},
    StrCase{-0.5, 4, 2, "****", true},
    StrCase{9.995, 5, 2, "10.00", false},
    StrCase{12345, 4, 0, "****", true},
    StrCase{0.1 + 0.2, 18, 16, "0.3000000000000000", false},
    StrCase{1e15, 15, 0, "***************", true},
    StrCase{-999999999999999.0, 18, 1, "-999999999999999.0", false}));

TEST(Str, DefaultFormFollowsDecimalsOrFixedSetting) {
    rt::SettingsGuard guard;
    // Ten places go to the integer part, then the point and decimals are added: 10 + 1 + 1 makes
    // 12 characters here, and three fixed decimals make 14 below.
    EXPECT_EQ(rt::Str(rt::Number{12.5, 1}), "        12.5");
    EXPECT_EQ(rt::Str(rt::Number{7, 0}), "         7");
    rt::SetFixed(true);
    rt::SetDecimal(3);
    EXPECT_EQ(rt::Str(rt::Number{7, 0}), "         7.000");
}

TEST(Str, InfinityAndNanOverflow) {
    EXPECT_TRUE(rt::StrChecked(1.0 / 0.0, 6, 0).overflow);
    EXPECT_TRUE(rt::StrChecked(std::nan(""), 6, 0).overflow);
}

}  // namespace
