/*
 * Checks both directions between a field's text and its typed value, with the field spec's type
 * letter and decimals steering the result. ParseValue tells unreadable text apart by returning no
 * value, while ReadValue falls back to the type's empty value, and ShowValue turns a value into
 * text. Tests that change the shared runtime settings take a SettingsGuard first.
 */
#include "gui/fieldvalue.h"

#include "runtime/settings.h"

#include <gtest/gtest.h>

namespace {

struct ParseCase {
    char type;
    int length, decimals;
    const char* text;
    bool valid;
    // Compared only when valid is true, so refused rows leave it as {}.
    rt::Value expected;
};

// Blanks print as underscores to stay visible in test output: "  -3 " shows as N:__-3_.
void PrintTo(const ParseCase& c, std::ostream* os) {
    std::string text = c.text;
    for (char& ch : text)
        if (ch == ' ') ch = '_';
    *os << c.type << ':' << text;
}

class ParseValueTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseValueTest, ReadsTypedByFieldSpec) {
    rt::SettingsGuard guard;
    // Month first and epoch 2000 make "3/7/06" March 7, 2006.
    rt::settings().dateOrder = rt::DateOrder::MDY;
    rt::settings().epoch = 2000;
    const ParseCase& c = GetParam();
    rdd::FIELDSPEC spec(rdd::HYPERLABEL("F"), c.type, c.length, c.decimals);
    auto v = gui::ParseValue(c.text, &spec);
    // Stops the test on a mismatch, so the dereference below never meets an empty optional.
    ASSERT_EQ(v.has_value(), c.valid) << c.text;
    if (c.valid) {
        EXPECT_EQ(*v, c.expected) << c.text;
    }
}

// Blank numbers and dates are valid entries, but a lone minus is not; character text keeps its
// outer blanks.
INSTANTIATE_TEST_SUITE_P(Cases, ParseValueTest,
    ::testing::Values(
        ParseCase{'N', 8, 2, "12.5", true, rt::Value::Decimal(12.5, 2)},
        ParseCase{'N', 8, 2, "  -3 ", true, rt::Value::Decimal(-3, 2)},
        ParseCase{'N', 8, 2, "", true, rt::Value::Decimal(0, 2)},
        ParseCase{'N', 8, 2, "1,234.50", true, rt::Value::Decimal(1234.5, 2)},
        ParseCase{'N', 8, 2, "12a", false, {}},
        ParseCase{'N', 8, 2, "1.2.3", false, {}},
        ParseCase{'N', 5, 0, "-", false, {}},
        ParseCase{'D', 8, 0, "3/7/06", true, rt::Value(rt::Date::FromYmd(2006, 3, 7))},
        ParseCase{'D', 8, 0, "  ", true, rt::Value(rt::Date())},
        ParseCase{'D', 8, 0, "2/30/2006", false, {}},
        ParseCase{'D', 8, 0, " 03 07 2006 ", true, rt::Value(rt::Date::FromYmd(2006, 3, 7))},
        ParseCase{'D', 8, 0, "03/07/200", false, {}},  // a year with a digit astray
        ParseCase{'D', 8, 0, "03/07/0200", true, rt::Value(rt::Date::FromYmd(200, 3, 7))},
        ParseCase{'L', 1, 0, "t", true, rt::Value(true)},
        ParseCase{'L', 1, 0, "x", false, {}},
        ParseCase{'C', 10, 0, " AB ", true, rt::Value(" AB ")}));

TEST(ReadValue, EmptyOrUnreadableEntriesGiveTheEmptyValueOfTheType) {
    rdd::FIELDSPEC n(rdd::HYPERLABEL("N"), 'N', 8, 2), d(rdd::HYPERLABEL("D"), 'D', 8, 0);
    EXPECT_EQ(gui::ReadValue("", &n), rt::Value::Decimal(0, 2));
    EXPECT_EQ(gui::ReadValue("abc", &n), rt::Value::Decimal(0, 2));
    EXPECT_TRUE(gui::ReadValue("13/45/2006", &d).AsDate().IsEmpty());
    EXPECT_EQ(gui::ReadValue("text", nullptr), rt::Value("text"));
}

TEST(ShowValue, NumbersShowTheFieldSpecsDecimalsAndEmptyDatesNothing) {
    rt::SettingsGuard guard;
    rdd::FIELDSPEC n(rdd::HYPERLABEL("N"), 'N', 8, 2);
    EXPECT_EQ(gui::ShowValue(rt::Value(12), &n), "12.00");
    EXPECT_EQ(gui::ShowValue(rt::Value(rt::Date()), nullptr), "");
    // Set only now because the "12.00" check above needs the point.
    rt::settings().decimalSep = ',';
    EXPECT_EQ(gui::ShowValue(rt::Value::Decimal(3.5, 2), &n), "3,50");
}

}  // namespace
