#pragma once
// The month calendar's logic: the current date and its moves by day, week,
// month and year, the grid of weeks of the month on display, hit testing of
// clicks, the month menu and the in-place year edit. The window layer paints
// what this object describes (title, weekday header, day cells, the
// highlighted day), measures the title's month and year into RMONTH and
// RYEAR, and after every event repaints as TakeRepaint() says.
//
// Positions are client pixels with the origin at the top-left corner (the
// window layer converts bottom-up mouse positions before calling).
#include "calendar_dates.h"

#include "runtime/date.h"

#include <array>
#include <string>
#include <vector>

namespace controls {

class MonthCalendar {
public:
    static constexpr int kFirstYear = 1752;  // the year spinner's range
    static constexpr int kLastYear = 2999;
    static constexpr int kFirstMonthId = 3001;  // month menu command ids 3001-3012

    // `localeFirstDay`: the locale's first day of the week, 0 Monday ... 6 Sunday.
    MonthCalendar(int width, int height, rt::Date today, int localeFirstDay);

    // Geometry, fixed at construction.
    const int NWIDTH, NHEIGHT;
    const int NTITLEHEIGHT = 25;
    const int NGRIDLEFT = 0;
    const int NGRIDTOP = 25;
    const int NGRIDWIDTH, NGRIDRIGHT, NGRIDHEIGHT, NGRIDBOTTOM;
    int CellWidth() const { return NGRIDWIDTH / 7; }
    int BandHeight() const { return NGRIDHEIGHT / 7; }  // band 0 is the weekday header
    // The cell of week row 1-6 and column 1-7.
    Rect CellRect(int row, int column) const;

    // The current date and the first day of the week (1 Sunday ... 7 Saturday).
    rt::Date CURRENTDATE() const { return current_; }
    void CURRENTDATE(rt::Date d);       // the empty date is ignored
    void FIRSTDAYOFTHEWEEK(int day);    // a value outside 1-7 keeps the current one
    int FIRSTDAYOFWEEK() const { return firstDay_; }
    int CURRENTCOLUMNNUMBER() const { return CASTDATE2COLUMN(current_); }
    int CURRENTROWNUMBER() const;
    int CASTDATE2COLUMN(rt::Date d) const;
    // May lie outside the month on display; callers check.
    rt::Date CASTROWCOL2DATE(int row, int column) const;

    void MOVEDAYS(int n);
    void MOVEMONTHS(int n);  // across the year boundary: December before, January after
    void MOVEYEARS(int n);   // 29 February becomes 28 February in a common year
    void MOVEFIRSTOFMONTH();
    void MOVELASTOFMONTH();

    // What to paint after a change: the two cells of a move within the
    // month on display, or everything.
    struct Repaint {
        enum class Kind { None, Cells, Full } kind = Kind::None;
        rt::Date unhighlight, highlight;  // for Cells
    };
    Repaint TakeRepaint();

    // What the month on display shows.
    std::array<std::string, 12> AMONTHNAMES;
    std::string MonthText() const;  // the month name followed by one blank
    std::string YearText() const;   // four digits
    std::string TitleText() const { return MonthText() + YearText(); }
    struct HeaderCell {
        std::string name;  // three letters
        bool red;          // Saturday or Sunday
        Rect rect;
    };
    std::array<HeaderCell, 7> WeekdayHeader() const;
    struct DayCell {
        int day, row, column;
        std::string text;  // two places: " 5", "17"
        Rect rect;
    };
    std::vector<DayCell> DayCells() const;
    Rect RMONTH, RYEAR;  // measured by the painting layer

    // Input. The answers tell the window layer what else to do.
    enum class Action { None, OpenMonthMenu, OpenYearEdit, Choose, Close };
    void KEYDOWN(int key);
    Action EnterKey() const { return Action::Choose; }   // hand CURRENTDATE to the owner and close it
    Action EscapeReleased() const { return Action::Close; }
    Action MOUSEBUTTONUP(int x, int y);
    Action MOUSEBUTTONDOUBLECLICK(int x, int y) const;
    // A command: a month of the month menu moves there, keeping day and year.
    void COMMAND(int id);
    struct MenuItem {
        int id;
        std::string text;
    };
    std::vector<MenuItem> MonthMenu() const;

    // The year edit over the title's year, with its spinner.
    bool yearEditOpen = false;
    std::string yearText;
    int spinnerPosition = 0;
    void EDITYEAR();
    Rect YearFieldRect() const;  // left, top, right = left + width, bottom = top + height
    Rect SpinnerRect() const;
    void SpinnerChanged(int position, int change);
    // Closes the year edit (on every focus gain of the calendar) and moves to
    // the typed year when it lies within the spinner's range.
    void HANDLEYEARSLE();

private:
    rt::Date MonthFirst() const { return FIRSTDAYOFMONTH(current_); }
    bool InMonthOnDisplay(rt::Date d) const;
    void MoveTo(rt::Date d);    // within the month: two cells
    void JumpTo(rt::Date d);    // anywhere: everything
    bool CellAt(int x, int y, int& row, int& column) const;

    rt::Date current_;
    int firstDay_ = 1;
    Repaint repaint_;
};

}  // namespace controls
