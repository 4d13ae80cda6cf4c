/*
 * Checks the calendar engine: the free date helpers first, then MonthCalendar driven by keys,
 * mouse clicks, menu commands and the year edit. The move tests follow one path: build a calendar
 * of a given pixel size on a start date, send it input, read CURRENTDATE back, then call
 * TakeRepaint to learn whether nothing, two cells or the whole month needs drawing. TakeRepaint
 * also clears the pending request, so a test that makes several moves calls it between them to
 * judge a move by itself. Weekday numbers come in two scales, the locale's 0 to 6 from Monday and
 * the calendar's 1 to 7 from Sunday.
 */
#include "controls/engine/key_event.h"
#include "controls/engine/month_calendar.h"

#include "runtime/settings.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using controls::MonthCalendar;
using controls::Rect;
using Kind = MonthCalendar::Repaint::Kind;
using rt::Date;
namespace vk = controls::vk;

constexpr int kMonday = 0;  // the locale's numbering
constexpr int kSunday = 6;

Date Ymd(int y, int m, int d) { return Date::FromYmd(y, m, d); }

TEST(CalendarDates, LeapYearsAndMonthEnds) {
    EXPECT_TRUE(controls::ISLEAPYEAR(2000));
    EXPECT_TRUE(controls::ISLEAPYEAR(2024));
    EXPECT_FALSE(controls::ISLEAPYEAR(1900));
    EXPECT_FALSE(controls::ISLEAPYEAR(2025));
    EXPECT_EQ(controls::FIRSTDAYOFMONTH(Ymd(2024, 2, 17)), Ymd(2024, 2, 1));
    EXPECT_EQ(controls::LASTDAYOFMONTH(Ymd(2024, 2, 17)), Ymd(2024, 2, 29));
    EXPECT_EQ(controls::LASTDAYOFMONTH(Ymd(1900, 2, 1)), Ymd(1900, 2, 28));
    EXPECT_EQ(controls::LASTDAYOFMONTH(Ymd(2025, 12, 5)), Ymd(2025, 12, 31));
    EXPECT_EQ(controls::DATEDEC(Ymd(2025, 3, 1), 1), Ymd(2025, 2, 28));
    EXPECT_EQ(controls::DATEDEC(Ymd(2025, 3, 1), 65535), Ymd(2025, 3, 1) - 65535);
    EXPECT_EQ(controls::GETMONTH(3001), 1);
    EXPECT_EQ(controls::GETMONTH(3012), 12);
    EXPECT_EQ(controls::MAKERGB(128, 128, 128), 0x808080u);
    // Equal parts cannot show the byte order; this does: red sits in the lowest byte.
    EXPECT_EQ(controls::MAKERGB(255, 0, 0), 255u);
}

TEST(CalendarDates, PointInsideIncludesTheBounds) {
    const Rect r{10, 20, 30, 40};
    EXPECT_TRUE(controls::POINTINSIDE(r, 10, 20));
    EXPECT_TRUE(controls::POINTINSIDE(r, 30, 40));
    EXPECT_FALSE(controls::POINTINSIDE(r, 9, 30));
    EXPECT_FALSE(controls::POINTINSIDE(r, 20, 41));
}

TEST(CalendarDates, EveryLocaleFirstDayHasAColumn) {
    const int expected[] = {2, 3, 4, 5, 6, 7, 1};  // Monday ... Sunday
    for (int day = 0; day < 7; ++day) EXPECT_EQ(controls::FirstDayFromLocale(day), expected[day]) << day;
    EXPECT_EQ(controls::FirstDayFromLocale(9), 1);
    EXPECT_EQ(controls::FirstDayFromLocale(-1), 1);
}

struct MoveCase {
    const char* name;
    Date from;
    int key;    // a key press, or 0
    int years;  // MOVEYEARS(years) when key is 0
    Date to;
    Kind repaint;
};

void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.name;
}

class CalendarMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(CalendarMoves, LandsOn) {
    const MoveCase& c = GetParam();
    MonthCalendar cal(210, 199, c.from, kSunday);
    if (c.key) cal.KEYDOWN(c.key);
    else cal.MOVEYEARS(c.years);
    EXPECT_EQ(cal.CURRENTDATE(), c.to);
    const MonthCalendar::Repaint r = cal.TakeRepaint();
    EXPECT_EQ(r.kind, c.repaint);
    // A move inside the month redraws two cells, and the request must name the day that loses the
    // highlight and the one that gains it.
    if (r.kind == Kind::Cells) {
        EXPECT_EQ(r.unhighlight, c.from);
        EXPECT_EQ(r.highlight, c.to);
    }
}

// Month and year moves keep the day number and cut it to the target month's length: 31 January
// 2024 plus a month is 29 February, and 29 February 2096 plus four years is the 28th, as 2100 is
// no leap year. Moves by days that pass the first or last date stop on it (28 December 9999 plus 7
// gives the 31st), while a month or year move that would leave the range changes nothing. Full
// goes with a change of month or year, Cells with a move inside one month, None with an unchanged
// date.
INSTANTIATE_TEST_SUITE_P(Table, CalendarMoves, ::testing::Values(
    MoveCase{"PageDownIntoLeapFebruary", Ymd(2024, 1, 31), vk::PageDown, 0, Ymd(2024, 2, 29), Kind::Full},
    MoveCase{"PageDownIntoCommonFebruary", Ymd(2025, 1, 31), vk::PageDown, 0, Ymd(2025, 2, 28), Kind::Full},
    MoveCase{"PageUpIntoFebruary", Ymd(2025, 3, 31), vk::PageUp, 0, Ymd(2025, 2, 28), Kind::Full},
    MoveCase{"PageDownAcrossYearEnd", Ymd(2025, 12, 15), vk::PageDown, 0, Ymd(2026, 1, 15), Kind::Full},
    MoveCase{"PageUpAcrossYearEnd", Ymd(2026, 1, 15), vk::PageUp, 0, Ymd(2025, 12, 15), Kind::Full},
    MoveCase{"PageUpFromMarch31", Ymd(2024, 3, 31), vk::PageUp, 0, Ymd(2024, 2, 29), Kind::Full},
    MoveCase{"LeapDayOneYearOn", Ymd(2024, 2, 29), 0, 1, Ymd(2025, 2, 28), Kind::Full},
    MoveCase{"LeapDayFourYearsOn", Ymd(2024, 2, 29), 0, 4, Ymd(2028, 2, 29), Kind::Full},
    MoveCase{"LeapDayAcrossCentury", Ymd(2096, 2, 29), 0, 4, Ymd(2100, 2, 28), Kind::Full},
    MoveCase{"YearBack", Ymd(2025, 7, 4), 0, -26, Ymd(1999, 7, 4), Kind::Full},
    MoveCase{"RightOnMonthEnd", Ymd(2024, 1, 31), vk::Right, 0, Ymd(2024, 2, 1), Kind::Full},
    MoveCase{"LeftOnMonthStart", Ymd(2024, 3, 1), vk::Left, 0, Ymd(2024, 2, 29), Kind::Full},
    MoveCase{"RightOnYearEnd", Ymd(2024, 12, 31), vk::Right, 0, Ymd(2025, 1, 1), Kind::Full},
    MoveCase{"RightWithinMonth", Ymd(2024, 3, 15), vk::Right, 0, Ymd(2024, 3, 16), Kind::Cells},
    MoveCase{"HomeStaysInMonth", Ymd(2024, 3, 15), vk::Home, 0, Ymd(2024, 3, 1), Kind::Cells},
    MoveCase{"EndStaysInMonth", Ymd(2024, 2, 3), vk::End, 0, Ymd(2024, 2, 29), Kind::Cells},
    MoveCase{"DownWithinMonth", Ymd(2024, 3, 15), vk::Down, 0, Ymd(2024, 3, 22), Kind::Cells},
    MoveCase{"DownIntoNextMonth", Ymd(2024, 3, 28), vk::Down, 0, Ymd(2024, 4, 4), Kind::Full},
    MoveCase{"UpIntoPreviousMonth", Ymd(2024, 3, 3), vk::Up, 0, Ymd(2024, 2, 25), Kind::Full},
    MoveCase{"UpIntoPreviousYear", Ymd(2025, 1, 5), vk::Up, 0, Ymd(2024, 12, 29), Kind::Full},
    MoveCase{"OtherKeyNothing", Ymd(2024, 3, 15), 'A', 0, Ymd(2024, 3, 15), Kind::None},
    // Moves stop at the first and last dates a date can hold.
    MoveCase{"RightOnLastDate", Ymd(9999, 12, 31), vk::Right, 0, Ymd(9999, 12, 31), Kind::None},
    MoveCase{"RightInLastMonth", Ymd(9999, 12, 30), vk::Right, 0, Ymd(9999, 12, 31), Kind::Cells},
    MoveCase{"DownStopsOnLastDate", Ymd(9999, 12, 28), vk::Down, 0, Ymd(9999, 12, 31), Kind::Cells},
    MoveCase{"PageDownInLastMonth", Ymd(9999, 12, 15), vk::PageDown, 0, Ymd(9999, 12, 15), Kind::None},
    MoveCase{"YearOnInLastYear", Ymd(9999, 6, 1), 0, 1, Ymd(9999, 6, 1), Kind::None},
    MoveCase{"LeftOnFirstDate", Ymd(1, 1, 1), vk::Left, 0, Ymd(1, 1, 1), Kind::None},
    MoveCase{"UpStopsOnFirstDate", Ymd(1, 1, 3), vk::Up, 0, Ymd(1, 1, 1), Kind::Cells},
    MoveCase{"PageUpInFirstMonth", Ymd(1, 1, 20), vk::PageUp, 0, Ymd(1, 1, 20), Kind::None},
    MoveCase{"YearBackInFirstYear", Ymd(1, 6, 1), 0, -1, Ymd(1, 6, 1), Kind::None}));

struct GridCase {
    Date month;
    int localeFirstDay;
    int firstRow, firstColumn, lastRow, lastColumn;
};

void PrintTo(const GridCase& c, std::ostream* os) {
    *os << c.month.ToDbf() << " first day " << c.localeFirstDay;
}

class CalendarGrid : public ::testing::TestWithParam<GridCase> {};

TEST_P(CalendarGrid, WeeksOfTheMonth) {
    const GridCase& c = GetParam();
    MonthCalendar cal(210, 199, c.month, c.localeFirstDay);
    const auto cells = cal.DayCells();
    ASSERT_FALSE(cells.empty());
    EXPECT_EQ(cells.front().day, 1);
    EXPECT_EQ(cells.front().row, c.firstRow);
    EXPECT_EQ(cells.front().column, c.firstColumn);
    EXPECT_EQ(cells.back().day, controls::LASTDAYOFMONTH(c.month).Day());
    EXPECT_EQ(cells.back().row, c.lastRow);
    EXPECT_EQ(cells.back().column, c.lastColumn);
    // Every day sits where the row and column arithmetic puts it.
    for (const auto& cell : cells) {
        EXPECT_EQ(cal.CASTROWCOL2DATE(cell.row, cell.column).Day(), cell.day);
        // Two calculations must agree: CASTROWCOL2DATE goes from a position to the date, and the
        // row and column of the current date go back. The current date is therefore moved to the
        // cell's day before the second check, staying inside the month so that the grid keeps its
        // layout.
        cal.CURRENTDATE(controls::FIRSTDAYOFMONTH(c.month) + (cell.day - 1));
        EXPECT_EQ(cal.CURRENTROWNUMBER(), cell.row);
        EXPECT_EQ(cal.CURRENTCOLUMNNUMBER(), cell.column);
    }
}

// 1 March 2026 is a Sunday, so with Monday first it lands in column 7 and has row 1 to itself; the
// 2nd to the 29th take rows 2 to 5, and the 30th and 31st start row 6, ending in column 2.
// December 9999 and January of year 1 are there because they have no following or preceding month
// to compute with.
INSTANTIATE_TEST_SUITE_P(Table, CalendarGrid, ::testing::Values(
    GridCase{Ymd(2026, 3, 1), kMonday, 1, 7, 6, 2},   // all six rows
    GridCase{Ymd(2026, 2, 1), kSunday, 1, 1, 4, 7},   // exactly four rows
    GridCase{Ymd(2026, 2, 1), kMonday, 1, 7, 5, 6},
    GridCase{Ymd(2024, 2, 1), kSunday, 1, 5, 5, 5},   // leap February
    GridCase{Ymd(2025, 6, 1), 1, 1, 6, 5, 7},         // Tuesday first
    GridCase{Ymd(2025, 6, 1), 5, 1, 2, 5, 3},         // Saturday first
    GridCase{Ymd(9999, 12, 1), kSunday, 1, 4, 5, 6},  // the last month a date holds
    GridCase{Ymd(1, 1, 1), kSunday, 1, 2, 5, 4}));    // the first

// Sizes are whole-number divisions: 215 / 7 gives cells 30 wide and a grid of 210, and the 174
// pixels below the 25-pixel title give seven bands of 24, one for the weekday names and six for
// weeks. The leftover pixels at the right and bottom belong to no cell.
TEST(CalendarGrid, CellsAndHeaderGeometry) {
    MonthCalendar cal(215, 199, Ymd(2026, 3, 1), kMonday);
    EXPECT_EQ(cal.NGRIDWIDTH, 210);
    EXPECT_EQ(cal.NGRIDRIGHT, 210);
    EXPECT_EQ(cal.NGRIDHEIGHT, 174);
    EXPECT_EQ(cal.NGRIDBOTTOM, 199);
    EXPECT_EQ(cal.CellWidth(), 30);
    EXPECT_EQ(cal.BandHeight(), 24);
    // CellRect(1, 7) starts at x 30 * 6 = 180 and y 25 + 24 = 49; the rectangle DayCells gives for
    // the same place is two pixels lower, and the weekday header sits one pixel below its band.
    EXPECT_EQ(cal.CellRect(1, 7), (Rect{180, 49, 210, 73}));
    const auto cells = cal.DayCells();
    EXPECT_EQ(cells.front().rect, (Rect{180, 51, 210, 75}));
    EXPECT_EQ(cells.front().text, " 1");
    EXPECT_EQ(cells.back().text, "31");
    EXPECT_EQ(cal.WeekdayHeader()[3].rect, (Rect{90, 26, 120, 50}));
    EXPECT_EQ(cal.TitleText(), "March 2026");
    EXPECT_EQ(cal.MonthText(), "March ");
    EXPECT_EQ(cal.YearText(), "2026");
}

struct HeaderCase {
    int firstDay;  // 1 Sunday ... 7 Saturday
    const char* names[7];
    bool red[7];
};

void PrintTo(const HeaderCase& c, std::ostream* os) {
    *os << "first day " << c.firstDay;
}

class CalendarHeader : public ::testing::TestWithParam<HeaderCase> {};

// Red follows the weekday and not the column: starting on Tuesday, Saturday and Sunday are the
// fifth and sixth columns. The calendar is built Sunday first, so the other rows also prove that
// FIRSTDAYOFTHEWEEK changes an existing calendar.
TEST_P(CalendarHeader, WeekdayNamesAndWeekendColours) {
    const HeaderCase& c = GetParam();
    MonthCalendar cal(210, 199, Ymd(2025, 6, 1), kSunday);
    cal.FIRSTDAYOFTHEWEEK(c.firstDay);
    const auto header = cal.WeekdayHeader();
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(header[i].name, c.names[i]) << i;
        EXPECT_EQ(header[i].red, c.red[i]) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CalendarHeader, ::testing::Values(
    HeaderCase{1, {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}, {true, false, false, false, false, false, true}},
    HeaderCase{2, {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}, {false, false, false, false, false, true, true}},
    HeaderCase{3, {"Tue", "Wed", "Thu", "Fri", "Sat", "Sun", "Mon"}, {false, false, false, false, true, true, false}},
    HeaderCase{7, {"Sat", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri"}, {true, true, false, false, false, false, false}}));

// Values outside 1 to 7 are ignored, so 99 and 0 leave the day taken from the locale at
// construction, Monday as 2; a valid 1 replaces it.
TEST(CalendarSettings, FirstDayOutsideTheWeekKeepsTheLocalesDay) {
    MonthCalendar cal(210, 199, Ymd(2025, 6, 1), kMonday);
    EXPECT_EQ(cal.FIRSTDAYOFWEEK(), 2);
    cal.FIRSTDAYOFTHEWEEK(99);  // a field that found no Monday or Sunday in its locale
    EXPECT_EQ(cal.FIRSTDAYOFWEEK(), 2);
    cal.FIRSTDAYOFTHEWEEK(0);
    EXPECT_EQ(cal.FIRSTDAYOFWEEK(), 2);
    cal.FIRSTDAYOFTHEWEEK(1);
    EXPECT_EQ(cal.FIRSTDAYOFWEEK(), 1);
}

TEST(CalendarSettings, SettingTheDate) {
    MonthCalendar cal(210, 199, Ymd(2025, 6, 10), kSunday);
    cal.CURRENTDATE(Date());
    EXPECT_EQ(cal.CURRENTDATE(), Ymd(2025, 6, 10));
    EXPECT_EQ(cal.TakeRepaint().kind, Kind::None);
    cal.CURRENTDATE(Ymd(2025, 6, 10));
    EXPECT_EQ(cal.TakeRepaint().kind, Kind::None);
    cal.CURRENTDATE(Ymd(2025, 6, 20));
    EXPECT_EQ(cal.TakeRepaint().kind, Kind::Cells);
    // Same month and day a year earlier: the month number alone would not reveal that the grid has
    // changed, so the year counts too.
    cal.CURRENTDATE(Ymd(2024, 6, 20));
    EXPECT_EQ(cal.TakeRepaint().kind, Kind::Full);
}

// A calendar of 215 x 199 pixels on June 2025 (Sunday first): cells 30 wide,
// bands 24 high; the 1st (a Sunday) is in row 1, column 1.
class CalendarClicks : public ::testing::Test {
protected:
    CalendarClicks() : cal_(215, 199, Ymd(2025, 6, 15), kSunday) {
        // The title's month and year areas are given by hand; they decide which menu or edit a
        // title click opens. They meet at x 110, so the tests click well inside them, at 80 and
        // 120.
        cal_.RMONTH = {70, 5, 110, 23};
        cal_.RYEAR = {110, 5, 140, 23};
    }
    // The middle of a cell.
    static int X(int column) { return 30 * (column - 1) + 15; }
    // Row 0 is the weekday band: Y(0) is 37, and Y(2) is 85, the middle of the band from 73 to 97.
    static int Y(int row) { return 25 + 24 * row + 12; }
    MonthCalendar cal_;
};

TEST_F(CalendarClicks, DaysAndEmptyPlaces) {
    // Row 2 holds the 8th to the 14th, so its third column is the 10th.
    EXPECT_EQ(cal_.MOUSEBUTTONUP(X(3), Y(2)), MonthCalendar::Action::None);
    EXPECT_EQ(cal_.CURRENTDATE(), Ymd(2025, 6, 10));
    EXPECT_EQ(cal_.TakeRepaint().kind, Kind::Cells);
    cal_.MOUSEBUTTONUP(X(3), Y(0));        // weekday header
    cal_.MOUSEBUTTONUP(X(3), Y(5));        // after the 30th
    cal_.MOUSEBUTTONUP(212, Y(2));         // right of the seventh column
    cal_.MOUSEBUTTONUP(X(3), Y(7));        // below the sixth row
    EXPECT_EQ(cal_.CURRENTDATE(), Ymd(2025, 6, 10));
    EXPECT_EQ(cal_.TakeRepaint().kind, Kind::None);
}

TEST_F(CalendarClicks, TitleBand) {
    // The left end of the title goes back a month and the right end forward, so one click and then
    // two lead from June to May and on to July.
    cal_.MOUSEBUTTONUP(10, 10);
    EXPECT_EQ(cal_.CURRENTDATE(), Ymd(2025, 5, 15));
    cal_.MOUSEBUTTONUP(195, 10);
    cal_.MOUSEBUTTONUP(195, 10);
    EXPECT_EQ(cal_.CURRENTDATE(), Ymd(2025, 7, 15));
    EXPECT_EQ(cal_.MOUSEBUTTONUP(80, 10), MonthCalendar::Action::OpenMonthMenu);
    EXPECT_EQ(cal_.MOUSEBUTTONUP(150, 10), MonthCalendar::Action::None);
    EXPECT_EQ(cal_.MOUSEBUTTONUP(120, 10), MonthCalendar::Action::OpenYearEdit);
    EXPECT_TRUE(cal_.yearEditOpen);
    EXPECT_EQ(cal_.yearText, "2025");
    EXPECT_EQ(cal_.YearFieldRect(), (Rect{110, 5, 141, 23}));
    EXPECT_EQ(cal_.SpinnerRect(), (Rect{141, 3, 161, 23}));
}

TEST_F(CalendarClicks, DoubleClicks) {
    EXPECT_EQ(cal_.MOUSEBUTTONDOUBLECLICK(X(3), Y(2)), MonthCalendar::Action::Choose);
    EXPECT_EQ(cal_.MOUSEBUTTONDOUBLECLICK(X(3), Y(5)), MonthCalendar::Action::None);  // empty cell
    EXPECT_EQ(cal_.MOUSEBUTTONDOUBLECLICK(X(3), Y(0)), MonthCalendar::Action::None);  // header
    EXPECT_EQ(cal_.MOUSEBUTTONDOUBLECLICK(10, 10), MonthCalendar::Action::None);      // arrow
}

TEST_F(CalendarClicks, MonthMenuKeepsDayClampedAndYear) {
    const auto menu = cal_.MonthMenu();
    ASSERT_EQ(menu.size(), 12u);
    EXPECT_EQ(menu[1].id, 3002);
    EXPECT_EQ(menu[1].text, "February");
    cal_.CURRENTDATE(Ymd(2025, 3, 31));
    cal_.COMMAND(3002);
    EXPECT_EQ(cal_.CURRENTDATE(), Ymd(2025, 2, 28));
    // The 31st was cut to the 28th by February and is not remembered: December keeps the 28th.
    cal_.COMMAND(3012);
    EXPECT_EQ(cal_.CURRENTDATE(), Ymd(2025, 12, 28));
    cal_.COMMAND(1102);  // the spinner's own commands end here
    EXPECT_EQ(cal_.CURRENTDATE(), Ymd(2025, 12, 28));
}

struct YearCase {
    const char* typed;  // nullptr: one spinner step up instead
    Date expected;
};

void PrintTo(const YearCase& c, std::ostream* os) {
    *os << (c.typed ? std::string("'") + c.typed + "'" : std::string("spinner up"));
}

class CalendarYearEdit : public ::testing::TestWithParam<YearCase> {};

// EDITYEAR opens the edit, typing or a spinner step changes what it holds, and HANDLEYEARSLE
// applies it and closes it. Closing happens for refused years too, as the last check holds in each
// row.
TEST_P(CalendarYearEdit, AppliedOnFocus) {
    MonthCalendar cal(215, 199, Ymd(2025, 6, 15), kSunday);
    cal.EDITYEAR();
    if (GetParam().typed) cal.yearText = GetParam().typed;
    else cal.SpinnerChanged(2025, 1);
    cal.HANDLEYEARSLE();
    EXPECT_EQ(cal.CURRENTDATE(), GetParam().expected);
    EXPECT_FALSE(cal.yearEditOpen);
}

// 1752 and 2999 are the accepted limits, with their neighbours 1751 and 3000 refused; a leading
// blank does no harm, and text that is no number leaves the date alone.
INSTANTIATE_TEST_SUITE_P(Table, CalendarYearEdit, ::testing::Values(
    YearCase{nullptr, Ymd(2026, 6, 15)},
    YearCase{"1999", Ymd(1999, 6, 15)},
    YearCase{" 1752", Ymd(1752, 6, 15)},
    YearCase{"2999", Ymd(2999, 6, 15)},
    YearCase{"3000", Ymd(2025, 6, 15)},   // outside the spinner's range: ignored
    YearCase{"1751", Ymd(2025, 6, 15)},
    YearCase{"0", Ymd(2025, 6, 15)},
    YearCase{"abc", Ymd(2025, 6, 15)}));

TEST_F(CalendarClicks, ClickWhileYearEditOpenAppliesTheYearFirst) {
    cal_.EDITYEAR();
    cal_.yearText = "2026";
    // The order shows in the day: in June 2025 the same cell is the 10th.
    cal_.MOUSEBUTTONUP(X(3), Y(2));  // June 2026 starts on a Monday: row 2, column 3 is the 9th
    EXPECT_FALSE(cal_.yearEditOpen);
    EXPECT_EQ(cal_.CURRENTDATE(), Ymd(2026, 6, 9));
    // The click itself moved within June 2026, but the year change before it already asked for the
    // full month, and a later cell move does not reduce that.
    EXPECT_EQ(cal_.TakeRepaint().kind, Kind::Full);
}

TEST(CalendarKeys, EnterChoosesAndEscapeCloses) {
    MonthCalendar cal(210, 199, Ymd(2025, 6, 15), kSunday);
    EXPECT_EQ(cal.EnterKey(), MonthCalendar::Action::Choose);
    EXPECT_EQ(cal.EscapeReleased(), MonthCalendar::Action::Close);
}

}  // namespace
