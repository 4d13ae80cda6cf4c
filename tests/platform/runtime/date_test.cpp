/*
 * Checks dates from three sides: the eight-character text form, day arithmetic, and text read and
 * shown under the shared settings for order, separator, epoch and century. Refusal and emptiness
 * are kept apart: FromDbf and Parse return an optional, so malformed text has no value while blank
 * text yields the empty date. FromYmd has no such channel and gives the empty date for an
 * impossible day. Tests that change settings take a SettingsGuard first, so the changes end with
 * the test.
 */
#include "runtime/date.h"
#include "runtime/settings.h"

#include <gtest/gtest.h>

using rt::Date;
using rt::DateOrder;

TEST(Date, DbfTextRoundTripsAndRejectsGarbage) {
    EXPECT_EQ(Date::FromYmd(2024, 2, 29).ToDbf(), "20240229");
    EXPECT_EQ(Date().ToDbf(), "        ");
    EXPECT_EQ(Date::FromDbf("20240229")->ToDbf(), "20240229");
    EXPECT_TRUE(Date::FromDbf("        ")->IsEmpty());
    // Eight zeros count as blank, not as malformed text: the optional holds a value, and that
    // value is empty.
    EXPECT_TRUE(Date::FromDbf("00000000")->IsEmpty());
    EXPECT_FALSE(Date::FromDbf("20230229").has_value());  // not a leap year
    EXPECT_FALSE(Date::FromDbf("2023AB01").has_value());
    EXPECT_FALSE(Date::FromDbf("202301").has_value());
}

TEST(Date, ArithmeticAndWeekdays) {
    Date d = Date::FromYmd(2000, 2, 28);
    EXPECT_EQ((d + 1).Day(), 29);
    // Two steps from 28 February 2000 pass the leap day: the first lands on the 29th, the second
    // on 1 March.
    EXPECT_EQ((d + 2).Month(), 3);
    EXPECT_EQ(Date::FromYmd(2026, 12, 12).DayOfWeek(), 7);  // a Saturday
    EXPECT_EQ(Date::FromYmd(1999, 12, 31) + 1, Date::FromYmd(2000, 1, 1));
    // The empty date absorbs arithmetic instead of counting from some base day.
    EXPECT_TRUE((Date() + 5).IsEmpty());
    EXPECT_TRUE(Date::FromYmd(2023, 2, 29).IsEmpty());
}

struct ParseCase {
    DateOrder order;
    char sep;
    // First year of the hundred-year window for two-digit years: with 1950, 49 becomes 2049 and 50
    // becomes 1950.
    int epoch;
    const char* text;
    int y, m, d;  // y == 0: the empty date; y < 0: refused
};

class DateParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(DateParse, ReadsInLocaleOrderWithinEpoch) {
    rt::SettingsGuard guard;
    const ParseCase& c = GetParam();
    rt::settings().dateOrder = c.order;
    rt::settings().dateSeparator = c.sep;
    rt::settings().epoch = c.epoch;
    auto r = Date::Parse(c.text);
    // Refused cases end here, because the code below dereferences r.
    if (c.y < 0) {
        EXPECT_FALSE(r.has_value()) << c.text;
        return;
    }
    ASSERT_TRUE(r.has_value()) << c.text;
    if (c.y == 0) {
        EXPECT_TRUE(r->IsEmpty());
        return;
    }
    EXPECT_EQ(*r, Date::FromYmd(c.y, c.m, c.d)) << c.text;
    // What is read shows again in the same order, with four digits.
    auto again = Date::Parse(r->ToString());
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(*again, *r);
}

INSTANTIATE_TEST_SUITE_P(Cases, DateParse, ::testing::Values(
    ParseCase{DateOrder::MDY, '/', 2000, "12/31/2024", 2024, 12, 31},
    ParseCase{DateOrder::MDY, '/', 2000, "1/2/99", 2099, 1, 2},
    ParseCase{DateOrder::MDY, '/', 1900, "1/2/99", 1999, 1, 2},
    ParseCase{DateOrder::MDY, '/', 1950, "1/2/49", 2049, 1, 2},
    ParseCase{DateOrder::MDY, '/', 1950, "1/2/50", 1950, 1, 2},
    ParseCase{DateOrder::DMY, '.', 2000, "31.12.24", 2024, 12, 31},
    ParseCase{DateOrder::YMD, '-', 2000, "2024-02-29", 2024, 2, 29},
    ParseCase{DateOrder::MDY, '/', 2000, "  /  /    ", 0, 0, 0},
    ParseCase{DateOrder::MDY, '/', 2000, "", 0, 0, 0},
    ParseCase{DateOrder::MDY, '/', 2000, "13/01/2024", -1, 0, 0},
    ParseCase{DateOrder::MDY, '/', 2000, "02/30/2024", -1, 0, 0},
    ParseCase{DateOrder::MDY, '/', 2000, "02/2024", -1, 0, 0},
    ParseCase{DateOrder::MDY, '/', 2000, "1/2/3/4", -1, 0, 0},
    ParseCase{DateOrder::MDY, '/', 2000, "123456/1/2024", -1, 0, 0}));

TEST(Date, ShowsInLocaleOrder) {
    rt::SettingsGuard guard;
    Date d = Date::FromYmd(2024, 3, 5);
    rt::settings().dateOrder = DateOrder::MDY;
    EXPECT_EQ(d.ToString(), "03/05/2024");
    rt::settings().dateOrder = DateOrder::DMY;
    rt::settings().dateSeparator = '.';
    EXPECT_EQ(d.ToString(), "05.03.2024");
    // The blank form keeps its separators and the full width of ten characters, with two, two and
    // four spaces for the parts.
    EXPECT_EQ(Date().ToString(), "  .  .    ");
    rt::settings().century = false;
    EXPECT_EQ(d.ToString(), "05.03.24");
}
