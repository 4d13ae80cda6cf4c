// The month calendar as a person uses it: keys, clicks on days, arrows, the
// month menu and the year edit, and what it paints for each first day of
// the week.
#include "calendar_fixture.h"

#include "controls/calendar_widget.h"

#include <QImage>
#include <QLocale>
#include <QToolButton>

namespace controlstest {
namespace {

using controls::PECALENDAR;

// Every test here builds a calendar with Make, sends it keys or clicks through its View(), and
// reads the result back from CURRENTDATE(). Make takes the first day of the week as a number that
// counts from Sunday, so 1 is Sunday, 2 Monday and 7 Saturday. Cell turns a row and column into a
// point and Click presses there. Rows and columns depend on the month shown and on the first day,
// so a cell is only meaningful together with the date and first day given to Make.
class CalendarWidget : public CalendarTest {
protected:
    // The calendar at the size the calendar dialog gives it, or wider.
    PECALENDAR* Make(rt::Date d, int firstDay, int width = 225) {
        // The y position plus the height of 141 ends 5 pixels short of the form's height, so the
        // calendar fits inside the form. A loop over cases puts a further calendar at the same
        // place on each round.
        auto* c = new PECALENDAR(host.get(), 100, gui::POINT{5, host->Form()->height() - 5 - 141}, gui::DIMENSION{width, 141});
        c->FIRSTDAYOFTHEWEEK(firstDay);
        c->CURRENTDATE(d);
        // The starting point for the tests that check whether the focus stays after Tab or comes
        // back after the year edit closes.
        c->SetFocus();
        Settle();
        return c;
    }
    // Row 0 is the line of weekday names, rows 1 to 6 are the weeks and columns run from 1 to 7.
    QPoint Cell(PECALENDAR* c, int row, int column) { return c->View()->CellRect(row, column).center(); }
    void Click(PECALENDAR* c, QPoint at) {
        QTest::mouseClick(c->View(), Qt::LeftButton, {}, at);
        Settle();
    }
};

// A move by a month keeps the day where the new month has it and otherwise takes that month's last
// day: 31 January 2025 becomes 28 February. Arrow keys move by one day or seven and cross into the
// neighbouring month, so Up from 3 March gives 24 February. Home and End stay within the month.
TEST_F(CalendarWidget, KeysMoveTheCurrentDate) {
    struct Case {
        rt::Date start;
        Qt::Key key;
        rt::Date expected;
    } cases[] = {
        {Ymd(2024, 1, 31), Qt::Key_PageDown, Ymd(2024, 2, 29)},  // leap year
        {Ymd(2025, 1, 31), Qt::Key_PageDown, Ymd(2025, 2, 28)},
        {Ymd(2025, 3, 31), Qt::Key_PageUp, Ymd(2025, 2, 28)},
        {Ymd(2025, 12, 15), Qt::Key_PageDown, Ymd(2026, 1, 15)},  // across the year's end
        {Ymd(2026, 1, 15), Qt::Key_PageUp, Ymd(2025, 12, 15)},
        {Ymd(2026, 3, 31), Qt::Key_Right, Ymd(2026, 4, 1)},
        {Ymd(2026, 3, 1), Qt::Key_Left, Ymd(2026, 2, 28)},
        {Ymd(2026, 3, 10), Qt::Key_Up, Ymd(2026, 3, 3)},
        {Ymd(2026, 3, 10), Qt::Key_Down, Ymd(2026, 3, 17)},
        {Ymd(2026, 3, 3), Qt::Key_Up, Ymd(2026, 2, 24)},
        {Ymd(2026, 3, 18), Qt::Key_Home, Ymd(2026, 3, 1)},
        {Ymd(2026, 3, 18), Qt::Key_End, Ymd(2026, 3, 31)},
        {Ymd(2026, 3, 18), Qt::Key_Tab, Ymd(2026, 3, 18)},  // every other key does nothing
        {Ymd(2026, 3, 18), Qt::Key_A, Ymd(2026, 3, 18)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.start.ToString() + " key " + std::to_string(k.key));
        // A new calendar for each case, so that no key starts from the date the one before it
        // left.
        PECALENDAR* c = Make(k.start, 2);
        QTest::keyClick(c->View(), k.key);
        Settle();
        EXPECT_EQ(c->CURRENTDATE(), k.expected);
        EXPECT_TRUE(c->HasFocus());  // Tab stays in the calendar
    }
}

// None of the clicked cells holds the 18th, the starting date, so a result of 18 March means that
// the click changed nothing.
TEST_F(CalendarWidget, ClicksChooseDaysOfTheMonthOnDisplayOnly) {
    // March 2026 with Monday first: the 1st in row 1, column 7; the 31st in row 6, column 2.
    struct Case {
        const char* what;
        int row, column;
        rt::Date expected;
    } cases[] = {
        {"the first", 1, 7, Ymd(2026, 3, 1)},
        {"the last", 6, 2, Ymd(2026, 3, 31)},
        {"the 11th", 3, 3, Ymd(2026, 3, 11)},
        {"a day of February", 1, 1, Ymd(2026, 3, 18)},
        {"a day of April", 6, 3, Ymd(2026, 3, 18)},
        {"the weekday header", 0, 4, Ymd(2026, 3, 18)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        PECALENDAR* c = Make(Ymd(2026, 3, 18), 2);
        Click(c, Cell(c, k.row, k.column));
        EXPECT_EQ(c->CURRENTDATE(), k.expected);
    }
    // The strip right of the grid (230 pixels wide: a grid of 224).
    PECALENDAR* wide = Make(Ymd(2026, 3, 18), 2, 230);
    // The grid's seven columns of 32 pixels cover x 0 to 223, so 227 lies in the strip beside it.
    // The height is that of the 15th in column 7: were the strip counted as part of the last
    // column, the date would become 15 March.
    Click(wide, QPoint(227, Cell(wide, 3, 7).y()));
    EXPECT_EQ(wide->CURRENTDATE(), Ymd(2026, 3, 18));
}

// The arrows are hit 12 pixels inside the left and right ends of the 224-pixel grid. One calendar
// is used throughout, so each step starts from the date the last one reached.
TEST_F(CalendarWidget, TheArrowsMoveOneMonthAcrossTheYearsEnds) {
    PECALENDAR* c = Make(Ymd(2026, 1, 15), 2);
    Click(c, QPoint(12, 13));
    EXPECT_EQ(c->CURRENTDATE(), Ymd(2025, 12, 15));
    Click(c, QPoint(224 - 12, 13));
    EXPECT_EQ(c->CURRENTDATE(), Ymd(2026, 1, 15));
    // A double-click on an arrow: each release counts.
    DoubleClick(c->View(), QPoint(224 - 12, 13));
    // Two months on from 15 January. Had only one of the two releases counted, this would be 15
    // February.
    EXPECT_EQ(c->CURRENTDATE(), Ymd(2026, 3, 15));
}

// Whether the header cell of a column shows red writing.
bool RedWriting(const QImage& image, const QRect& cell) {
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x) {
            const QColor p = image.pixelColor(x, y);
            // One pixel is enough. White fails on its green and blue, black on its red, and the
            // margins let through the paler edges of smoothed letters.
            if (p.red() > 180 && p.green() < 90 && p.blue() < 90) return true;
        }
    return false;
}

// 1 February 2026 is a Sunday. Its column is the distance from the first day of the week to
// Sunday, plus one: with Wednesday first (4) that is four days on, so column 5. The names are read
// from the model and the red from the painted picture, so both are checked.
TEST_F(CalendarWidget, EveryFirstDayHasItsColumnsWithSaturdayAndSundayRed) {
    struct Case {
        int firstDay;
        const char* header;  // the seven names
        const char* red;     // the red columns, 1-7
        int row, column;     // a cell ...
        rt::Date day;        // ... and the day it holds, or none
    } cases[] = {
        {1, "Sun Mon Tue Wed Thu Fri Sat", "17", 1, 1, Ymd(2026, 2, 1)},
        {1, "Sun Mon Tue Wed Thu Fri Sat", "17", 4, 7, Ymd(2026, 2, 28)},
        {1, "Sun Mon Tue Wed Thu Fri Sat", "17", 5, 1, {}},  // February 2026 fills four rows
        {2, "Mon Tue Wed Thu Fri Sat Sun", "67", 1, 7, Ymd(2026, 2, 1)},
        {2, "Mon Tue Wed Thu Fri Sat Sun", "67", 5, 6, Ymd(2026, 2, 28)},
        {7, "Sat Sun Mon Tue Wed Thu Fri", "12", 1, 2, Ymd(2026, 2, 1)},
        {7, "Sat Sun Mon Tue Wed Thu Fri", "12", 1, 1, {}},
        {4, "Wed Thu Fri Sat Sun Mon Tue", "45", 1, 5, Ymd(2026, 2, 1)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("first day " + std::to_string(k.firstDay) + " cell " + std::to_string(k.row) + "," +
                     std::to_string(k.column));
        PECALENDAR* c = Make(Ymd(2026, 2, 10), k.firstDay);
        EXPECT_EQ(c->FIRSTDAYOFWEEK(), k.firstDay);
        std::string header;
        for (const auto& cell : c->View()->Model().WeekdayHeader()) header += (header.empty() ? "" : " ") + cell.name;
        EXPECT_EQ(header, k.header);
        const QImage image = c->View()->grab().toImage();
        std::string red;
        // Two pixels are cut off each side of the cell, so that its borders and neighbours are not
        // scanned. The columns found are strung together as digits: red in columns 1 and 7 gives
        // "17".
        for (int column = 1; column <= 7; ++column)
            if (RedWriting(image, c->View()->CellRect(0, column).adjusted(2, 2, -2, -2))) red += char('0' + column);
        EXPECT_EQ(red, k.red);
        Click(c, Cell(c, k.row, k.column));
        // A cell without a day of February must leave the starting date, the 10th.
        EXPECT_EQ(c->CURRENTDATE(), k.day.IsEmpty() ? Ymd(2026, 2, 10) : k.day);
    }
}

TEST_F(CalendarWidget, FebruaryOfALeapYearHasItsTwentyNinth) {
    PECALENDAR* c = Make(Ymd(2024, 2, 10), 2);
    EXPECT_EQ(c->View()->Model().DayCells().size(), 29u);
    // 1 February 2024 is a Thursday: with Monday first, the 29th stands in row 5, column 4.
    Click(c, Cell(c, 5, 4));
    EXPECT_EQ(c->CURRENTDATE(), Ymd(2024, 2, 29));
    // Home moves to the 1st, so that End has to find the 29th by itself and does not merely stay
    // on it.
    QTest::keyClick(c->View(), Qt::Key_Home);
    QTest::keyClick(c->View(), Qt::Key_End);
    EXPECT_EQ(c->CURRENTDATE(), Ymd(2024, 2, 29));
}

// A day that the chosen month lacks becomes that month's last day: 31 March with April chosen
// gives 30 April, and 31 May 2024 with February gives the 29th.
TEST_F(CalendarWidget, TheMonthMenuKeepsDayAndYear) {
    struct Case {
        rt::Date start;
        const char* month;
        rt::Date expected;
    } cases[] = {
        {Ymd(2026, 3, 18), "June", Ymd(2026, 6, 18)},
        {Ymd(2026, 3, 31), "April", Ymd(2026, 4, 30)},
        {Ymd(2024, 5, 31), "February", Ymd(2024, 2, 29)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.month);
        PECALENDAR* c = Make(k.start, 2);
        std::vector<std::string> items;
        WhenMenu([&](QMenu* menu) {
            for (QAction* a : menu->actions()) {
                items.push_back(a->text().toStdString());
                if (a->text() == k.month) QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            }
        });
        Click(c, c->View()->MonthRect().center());
        EXPECT_EQ(items.size(), 12u);
        EXPECT_EQ(items.front(), "January");
        EXPECT_EQ(c->CURRENTDATE(), k.expected);
    }
}

// The year opens fully selected, so typed digits replace 2026 and are not added to it. Return
// closes the edit in each case; a year that is no number or lies outside the range is dropped and
// the date stays as it was.
TEST_F(CalendarWidget, TheYearEditTakesATypedOrSpunYearWithinRange) {
    struct Case {
        const char* what;
        std::function<void(controls::CalendarView*)> act;
        rt::Date expected;
    } cases[] = {
        {"typed 1999 and Enter",
         [](auto* v) { QTest::keyClicks(v->YearField(), "1999"); QTest::keyClick(v->YearField(), Qt::Key_Return); },
         Ymd(1999, 3, 18)},
        {"one step up and Enter",
         [](auto* v) { QTest::mouseClick(v->Spinner()->Up(), Qt::LeftButton); QTest::keyClick(v->YearField(), Qt::Key_Return); },
         Ymd(2027, 3, 18)},
        {"two arrow keys down and Enter",
         [](auto* v) { QTest::keyClick(v->YearField(), Qt::Key_Down); QTest::keyClick(v->YearField(), Qt::Key_Down);
                       QTest::keyClick(v->YearField(), Qt::Key_Return); },
         Ymd(2024, 3, 18)},
        {"no number", [](auto* v) { QTest::keyClicks(v->YearField(), "abc"); QTest::keyClick(v->YearField(), Qt::Key_Return); },
         Ymd(2026, 3, 18)},
        {"past 2999", [](auto* v) { QTest::keyClicks(v->YearField(), "3000"); QTest::keyClick(v->YearField(), Qt::Key_Return); },
         Ymd(2026, 3, 18)},
        {"before 1752", [](auto* v) { QTest::keyClicks(v->YearField(), "1700"); QTest::keyClick(v->YearField(), Qt::Key_Return); },
         Ymd(2026, 3, 18)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        PECALENDAR* c = Make(Ymd(2026, 3, 18), 2);
        controls::CalendarView* v = c->View();
        Click(c, v->YearRect().center());
        // The actions below use the field at once, so the case cannot go on without it.
        ASSERT_NE(v->YearField(), nullptr);
        EXPECT_TRUE(v->YearField()->hasFocus());
        EXPECT_EQ(v->YearField()->text(), "2026");
        EXPECT_EQ(v->YearField()->selectedText(), "2026");
        k.act(v);
        Settle();
        EXPECT_EQ(c->CURRENTDATE(), k.expected);
        EXPECT_EQ(v->YearField(), nullptr);
        EXPECT_TRUE(c->HasFocus());
    }
}

// In March 2026 the clicked cell is 28 February, which a click does not choose. Only a calendar
// already redrawn for 2025 has 1 March there; applying the year after the click would give 18
// March 2025.
TEST_F(CalendarWidget, AClickOnADayWhileTheYearIsOpenAppliesTheYearFirst) {
    PECALENDAR* c = Make(Ymd(2026, 3, 18), 2);
    Click(c, c->View()->YearRect().center());
    QTest::keyClicks(c->View()->YearField(), "2025");
    // March 2025 begins on a Saturday: with Monday first, row 1 column 6.
    Click(c, Cell(c, 1, 6));
    EXPECT_EQ(c->CURRENTDATE(), Ymd(2025, 3, 1));
    EXPECT_EQ(c->View()->YearField(), nullptr);
}

TEST(CalendarLocale, TheFirstDayOfTheWeekComesFromTheLocale) {
    gui::testing::EnsureApplication();
    struct Case {
        const char* locale;
        int firstDay;
    } cases[] = {{"en_US", 1}, {"de_DE", 2}, {"fr_FR", 2}, {"ar_EG", 7}};
    // Holds the default locale of the moment. The default is shared by the whole process, so it is
    // put back at the end for the tests that follow.
    const QLocale saved;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.locale);
        QLocale::setDefault(QLocale(QString::fromLatin1(k.locale)));
        // The numbers count from Sunday as 1, whereas Qt counts from Monday as 1: Qt's 7 for
        // Sunday becomes 1 and its 6 for Saturday becomes 7.
        EXPECT_EQ(controls::LocaleFirstDayOfWeek(), k.firstDay);
    }
    QLocale::setDefault(saved);
}

}  // namespace
}  // namespace controlstest
