/*
 * Keeps one current date and derives the month on display, the day cells and the title from it.
 * Input handlers translate keys, clicks and menu ids into moves, which end in MoveTo for a day of
 * the month on display or in JumpTo for a change that redraws everything. Only those two change
 * the date after construction, and each records the repaint that TakeRepaint hands over. An open
 * year edit keeps its text apart until HANDLEYEARSLE applies it.
 */
#include "month_calendar.h"

#include "key_event.h"

#include "runtime/nation.h"
#include "runtime/numtext.h"
#include "runtime/value.h"

#include <algorithm>

namespace controls {

// The width is cut to a multiple of 7 so that the columns are equal: 150 gives 147, or 21 a
// column. Members initialise in declaration order, so NGRIDWIDTH and NGRIDHEIGHT must stay
// declared before the edges computed from them.
MonthCalendar::MonthCalendar(int width, int height, rt::Date today, int localeFirstDay)
    : NWIDTH(width),
      NHEIGHT(height),
      NGRIDWIDTH(width / 7 * 7),
      NGRIDRIGHT(NGRIDLEFT + NGRIDWIDTH),
      NGRIDHEIGHT((height - NGRIDTOP) / 6 * 6),
      NGRIDBOTTOM(NGRIDTOP + NGRIDHEIGHT),
      current_(today),
      firstDay_(FirstDayFromLocale(localeFirstDay)) {
    for (int m = 1; m <= 12; ++m) AMONTHNAMES[m - 1] = rt::NMonth(m);
}

Rect MonthCalendar::CellRect(int row, int column) const {
    const int left = NGRIDLEFT + CellWidth() * (column - 1);
    const int top = NGRIDTOP + BandHeight() * row;
    return {left, top, left + CellWidth(), top + BandHeight()};
}

void MonthCalendar::FIRSTDAYOFTHEWEEK(int day) {
    if (day >= 1 && day <= 7) firstDay_ = day;
}

int MonthCalendar::CASTDATE2COLUMN(rt::Date d) const {
    // With Monday first (firstDay_ is 2), Monday gives 2 - 1 = 1 and Sunday 1 - 1 = 0, which wraps
    // to 7.
    int column = d.DayOfWeek() - (firstDay_ - 1);
    if (column < 1) column += 7;
    return column;
}

int MonthCalendar::CURRENTROWNUMBER() const {
    // Day 15 of a month whose first day falls in column 7: (15 + 7 - 2) / 7 + 1 = row 3.
    return (current_.Day() + CASTDATE2COLUMN(MonthFirst()) - 2) / 7 + 1;
}

rt::Date MonthCalendar::CASTROWCOL2DATE(int row, int column) const {
    const rt::Date first = MonthFirst();
    return first + 7 * (row - 1) + (column - CASTDATE2COLUMN(first));
}

bool MonthCalendar::InMonthOnDisplay(rt::Date d) const {
    return !d.IsEmpty() && d >= MonthFirst() && d <= LASTDAYOFMONTH(current_);
}

void MonthCalendar::MoveTo(rt::Date d) {
    // Only the first move since the last TakeRepaint records the old day: 5 to 6 to 7 gives
    // unhighlight 5 and highlight 7. A pending Full stays Full.
    if (repaint_.kind == Repaint::Kind::None) {
        repaint_.kind = Repaint::Kind::Cells;
        repaint_.unhighlight = current_;
    }
    repaint_.highlight = d;
    current_ = d;
}

void MonthCalendar::JumpTo(rt::Date d) {
    if (d < EarliestDate() || d > LatestDate()) return;  // beyond the years a date can hold
    current_ = d;
    repaint_ = Repaint{Repaint::Kind::Full, {}, {}};
}

MonthCalendar::Repaint MonthCalendar::TakeRepaint() {
    Repaint r = repaint_;
    repaint_ = Repaint{};
    return r;
}

void MonthCalendar::CURRENTDATE(rt::Date d) {
    if (d.IsEmpty() || d == current_) return;
    if (d.Year() == current_.Year() && d.Month() == current_.Month()) MoveTo(d);
    else JumpTo(d);
}

void MonthCalendar::MOVEDAYS(int n) {
    // A move stops at the first or last date a date can hold.
    const rt::Date d = std::clamp(current_ + n, EarliestDate(), LatestDate());
    if (d == current_) return;
    if (InMonthOnDisplay(d)) MoveTo(d);
    else JumpTo(d);
}

// Callers pass 1, -1 or a difference that stays inside the year, since crossing the boundary lands
// on December or January whatever the size of n.
void MonthCalendar::MOVEMONTHS(int n) {
    const int m = current_.Month(), y = current_.Year(), dd = current_.Day();
    rt::Date d;
    if (m + n < 1) {
        // December and January both have 31 days, so dd exists there without a check.
        d = rt::Date::FromYmd(y - 1, 12, dd);
    } else if (m + n > 12) {
        d = rt::Date::FromYmd(y + 1, 1, dd);
    } else {
        d = rt::Date::FromYmd(y, m + n, dd);
        if (d.IsEmpty()) d = LASTDAYOFMONTH(rt::Date::FromYmd(y, m + n, 1));  // past the month's end
    }
    JumpTo(d);
}

void MonthCalendar::MOVEYEARS(int n) {
    const int y = current_.Year() + n, m = current_.Month(), dd = current_.Day();
    const bool leapDay = m == 2 && dd == 29;
    JumpTo(rt::Date::FromYmd(y, m, leapDay && !ISLEAPYEAR(y) ? 28 : dd));
}

void MonthCalendar::MOVEFIRSTOFMONTH() { MoveTo(MonthFirst()); }

void MonthCalendar::MOVELASTOFMONTH() { MoveTo(LASTDAYOFMONTH(current_)); }

std::string MonthCalendar::MonthText() const { return rt::CMonth(MonthFirst()) + " "; }

std::string MonthCalendar::YearText() const { return rt::Str(MonthFirst().Year(), 4, 0); }

std::array<MonthCalendar::HeaderCell, 7> MonthCalendar::WeekdayHeader() const {
    std::array<HeaderCell, 7> cells;
    // Any Sunday would do, as only the weekdays of the dates counted from it are used.
    const rt::Date sunday = rt::Date::FromYmd(1996, 10, 20);
    const rt::Date start = sunday + (firstDay_ - 1);
    for (int i = 0; i < 7; ++i) {
        const rt::Date day = start + i;
        const int left = NGRIDLEFT + i * NGRIDWIDTH / 7;
        const int top = NGRIDTOP + 1;
        cells[i] = {rt::CDoW(day).substr(0, 3), day.DayOfWeek() == 1 || day.DayOfWeek() == 7,
                    Rect{left, top, left + CellWidth(), top + BandHeight()}};
    }
    return cells;
}

std::vector<MonthCalendar::DayCell> MonthCalendar::DayCells() const {
    std::vector<DayCell> cells;
    const rt::Date first = MonthFirst();
    const int count = LASTDAYOFMONTH(current_) - first + 1;
    // A 31-day month starting in column 7 ends in row 6, the most a month needs.
    int row = 1, column = CASTDATE2COLUMN(first);
    for (int day = 1; day <= count; ++day) {
        const int left = NGRIDLEFT + CellWidth() * (column - 1);
        const int top = NGRIDTOP + BandHeight() * row + 2;
        const Rect rect{left, top, left + CellWidth(), top + BandHeight()};
        cells.push_back({day, row, column, rt::Str(day, 2, 0), rect});
        if (column == 7) {
            column = 1;
            ++row;
        } else {
            ++column;
        }
    }
    return cells;
}

void MonthCalendar::KEYDOWN(int key) {
    switch (key) {
        case vk::Right: MOVEDAYS(1); break;
        case vk::Left: MOVEDAYS(-1); break;
        case vk::Up: MOVEDAYS(-7); break;
        case vk::Down: MOVEDAYS(7); break;
        case vk::PageUp: MOVEMONTHS(-1); break;
        case vk::PageDown: MOVEMONTHS(1); break;
        case vk::Home: MOVEFIRSTOFMONTH(); break;
        case vk::End: MOVELASTOFMONTH(); break;
        default: break;
    }
}

bool MonthCalendar::CellAt(int x, int y, int& row, int& column) const {
    // Keeps the divisions below from dividing by zero when the window is too small for the grid.
    if (CellWidth() <= 0 || BandHeight() <= 0 || y < NTITLEHEIGHT) return false;
    row = (y - NTITLEHEIGHT) / BandHeight();
    column = x / CellWidth() + 1;
    // Row 0 is the weekday header. Rows below the last week pass, so callers must test the date
    // with InMonthOnDisplay.
    return row > 0 && column >= 1 && column <= 7;
}

MonthCalendar::Action MonthCalendar::MOUSEBUTTONUP(int x, int y) {
    // Has to come first: a typed year changes the month in which the clicked cell is looked up.
    HANDLEYEARSLE();  // the click gives the calendar the focus, which closes the year edit
    if (y <= NTITLEHEIGHT) {
        if (x < 20) MOVEMONTHS(-1);
        else if (x > NGRIDRIGHT - 20) MOVEMONTHS(1);
        else if (POINTINSIDE(RMONTH, x, y)) return Action::OpenMonthMenu;
        else if (POINTINSIDE(RYEAR, x, y)) {
            EDITYEAR();
            return Action::OpenYearEdit;
        }
        return Action::None;
    }
    int row = 0, column = 0;
    if (CellAt(x, y, row, column)) {
        const rt::Date d = CASTROWCOL2DATE(row, column);
        if (InMonthOnDisplay(d)) CURRENTDATE(d);
    }
    return Action::None;
}

// Changes no date itself: the button-up of the first click has already made the day current.
MonthCalendar::Action MonthCalendar::MOUSEBUTTONDOUBLECLICK(int x, int y) const {
    int row = 0, column = 0;
    if (y > NTITLEHEIGHT + BandHeight() && CellAt(x, y, row, column) && InMonthOnDisplay(CASTROWCOL2DATE(row, column)))
        return Action::Choose;
    return Action::None;
}

void MonthCalendar::COMMAND(int id) {
    // The difference keeps the month within 1-12: id 3005 in March gives 5 - 3 = 2.
    if (id >= kFirstMonthId && id < kFirstMonthId + 12) MOVEMONTHS(GETMONTH(id) - current_.Month());
}

std::vector<MonthCalendar::MenuItem> MonthCalendar::MonthMenu() const {
    std::vector<MenuItem> items;
    for (int i = 0; i < 12; ++i) items.push_back({kFirstMonthId + i, AMONTHNAMES[i]});
    return items;
}

void MonthCalendar::EDITYEAR() {
    yearEditOpen = true;
    spinnerPosition = current_.Year();
    yearText = rt::Str(current_.Year(), 4, 0);
}

Rect MonthCalendar::YearFieldRect() const {
    // The right edge belongs to RYEAR, hence the 1: 100 to 130 is 31 wide.
    const int w = RYEAR.right - RYEAR.left + 1, h = RYEAR.bottom - RYEAR.top;
    return {RYEAR.left, RYEAR.top, RYEAR.left + w, RYEAR.top + h};
}

Rect MonthCalendar::SpinnerRect() const {
    const Rect field = YearFieldRect();
    return {field.right, field.bottom - 20, field.right + 20, field.bottom};
}

void MonthCalendar::SpinnerChanged(int position, int change) {
    if (yearEditOpen) yearText = std::to_string(position + change);
}

void MonthCalendar::HANDLEYEARSLE() {
    if (!yearEditOpen) return;
    const double typed = rt::Val(yearText).value;
    // Compared as a double before the cast, so a huge number is dropped without reaching the int
    // conversion. An unchanged year within the range still asks for a full repaint through JumpTo.
    if (typed >= kFirstYear && typed <= kLastYear) MOVEYEARS(static_cast<int>(typed) - current_.Year());
    yearEditOpen = false;
    yearText.clear();
}

}  // namespace controls
