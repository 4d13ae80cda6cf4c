/*
 * Feeds format strings to SetDateFormat and checks that each sets the order, separator and century
 * that DToC and CToD then follow. The table holds complete formats; the last test takes one
 * without a day part, and texts that are no date.
 */
#include "runtime/datefmt.h"
#include "runtime/settings.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct FormatCase {
    const char* format;
    rt::DateOrder order;
    char sep;
    bool century;
    const char* shown;  // 31 December 2024 in that format
};

// gtest finds this by argument-dependent lookup and prints the format in a failure instead of the
// raw bytes of the struct.
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.format;
}

class DateFormatText : public ::testing::TestWithParam<FormatCase> {};

TEST_P(DateFormatText, SetsOrderSeparatorAndCentury) {
    rt::SettingsGuard guard;
    const FormatCase& c = GetParam();
    // The two-digit case depends on this: 31.12.24 reads back as 2024 with a window from 2000, but
    // would be 1924 with one from 1900.
    rt::settings().epoch = 2000;
    rt::SetDateFormat(c.format);
    EXPECT_EQ(rt::settings().dateOrder, c.order);
    EXPECT_EQ(rt::settings().dateSeparator, c.sep);
    EXPECT_EQ(rt::settings().century, c.century);
    EXPECT_EQ(rt::DToC(rt::Date::FromYmd(2024, 12, 31)), c.shown);
    EXPECT_EQ(rt::CToD(c.shown), rt::Date::FromYmd(2024, 12, 31));
    std::string again = rt::GetDateFormat();
    EXPECT_EQ(rt::SetDateFormat(again), again);
}

INSTANTIATE_TEST_SUITE_P(Table, DateFormatText, ::testing::Values(
    FormatCase{"MM/DD/YYYY", rt::DateOrder::MDY, '/', true, "12/31/2024"},
    FormatCase{"dd/mm/yyyy", rt::DateOrder::DMY, '/', true, "31/12/2024"},
    FormatCase{"dd.mm.yy", rt::DateOrder::DMY, '.', false, "31.12.24"},
    FormatCase{"yyyy-mm-dd", rt::DateOrder::YMD, '-', true, "2024-12-31"}));

TEST(DateFormatText, IncompleteFormatChangesNothingAndBadTextIsEmpty) {
    rt::SettingsGuard guard;
    // The return value is the format in force after the call, so a refused format shows up as the
    // unchanged old one.
    EXPECT_EQ(rt::SetDateFormat("MM/YYYY"), "MM/DD/YYYY");
    EXPECT_EQ(rt::GetDateFormat(), "MM/DD/YYYY");
    EXPECT_TRUE(rt::CToD("13/45/2024").IsEmpty());
    EXPECT_TRUE(rt::CToD("").IsEmpty());
}

}  // namespace
