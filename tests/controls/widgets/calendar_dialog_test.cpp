// The calendar dialog: where it stands under its field, the date it starts
// on, and the date it hands back for each way of closing it.
#include "calendar_fixture.h"

#include "controls/calendar_dialog.h"

#include "gui/controls.h"

#include <QDialog>

namespace controlstest {
namespace {

using controls::DLGPECALENDAR;

class CalendarDialog : public CalendarTest {
protected:
    // Takes y from the top of the form, while the control wants its lower edge measured from the
    // bottom: with y 40 and height 22 that is the form's height minus 62.
    gui::SINGLELINEEDIT* Field(const std::string& text, int x = 20, int y = 40) {
        auto* f = new gui::SINGLELINEEDIT(host.get(), 200, gui::POINT{x, host->Form()->height() - y - 22}, gui::DIMENSION{120, 22});
        f->TextValue(text);
        return f;
    }
    controls::CalendarView* ViewOf(QWidget* dialog) {
        // Looks the view up by its Qt object name and gives null if the dialog has no such child.
        return dialog->findChild<controls::CalendarView*>(QStringLiteral("PECALENDAR"));
    }
};

TEST_F(CalendarDialog, StandsUnderTheFieldAtItsLeftOrRightEdge) {
    for (bool left : {true, false}) {
        SCOPED_TRACE(left ? "left" : "right");
        gui::SINGLELINEEDIT* f = Field("03/15/2025");
        DLGPECALENDAR d(host.get(), f, left, 2);
        // The field is 120 wide and 22 high, so this is its lower left or lower right corner, in
        // screen coordinates because a top-level dialog's pos() is measured that way.
        const QPoint corner = f->Handle()->mapToGlobal(QPoint(left ? 0 : 120, 22));
        EXPECT_EQ(d.Handle()->pos(), corner);
    }
}

TEST_F(CalendarDialog, StartsOnTheFieldsDateOrToday) {
    struct Case {
        const char* text;
        // Blank text and the impossible "13/45/2025" both fall back to 18 March 2026, the day
        // these tests take as today.
        rt::Date expected;
    } cases[] = {{"03/15/2025", Ymd(2025, 3, 15)}, {"  /  /    ", Ymd(2026, 3, 18)}, {"13/45/2025", Ymd(2026, 3, 18)}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        DLGPECALENDAR d(host.get(), Field(k.text), true, 1);
        EXPECT_EQ(d.CALENDAR->CURRENTDATE(), k.expected);
        EXPECT_EQ(d.CALENDAR->FIRSTDAYOFWEEK(), 1);
        EXPECT_EQ(d.Caption(), "Calendar");
        // The calendar already stands on a date, but nothing counts as selected until the user
        // confirms it.
        EXPECT_TRUE(d.DSELECTED.IsEmpty());
    }
}

// Moving the cursor is not choosing: Right followed by Escape hands back the empty date, while
// Right followed by Enter hands back the 16th.
TEST_F(CalendarDialog, HandsBackTheChosenDateOrNone) {
    struct Case {
        const char* what;
        std::function<void(controls::CalendarView*, QWidget* dialog)> act;
        rt::Date expected;
    } cases[] = {
        {"Enter", [](auto* v, QWidget*) { QTest::keyClick(v, Qt::Key_Return); }, Ymd(2025, 3, 15)},
        {"Right and Enter", [](auto* v, QWidget*) { QTest::keyClick(v, Qt::Key_Right); QTest::keyClick(v, Qt::Key_Enter); },
         Ymd(2025, 3, 16)},
        // March 2025 with Monday first: the 20th in row 4, column 4.
        {"a double-click on a day", [](auto* v, QWidget*) { DoubleClick(v, v->CellRect(4, 4).center()); },
         Ymd(2025, 3, 20)},
        {"Escape", [](auto* v, QWidget*) { QTest::keyClick(v, Qt::Key_Right); QTest::keyClick(v, Qt::Key_Escape); }, {}},
        {"the close box", [](auto*, QWidget* dialog) { dialog->close(); }, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        DLGPECALENDAR d(host.get(), Field("03/15/2025"), true, 2);
        bool closedByItself = false;
        // Registered before Show, which blocks until the dialog closes; the steps run from inside
        // that wait.
        WhenModal([&](QWidget* dialog) {
            controls::CalendarView* v = ViewOf(dialog);
            ASSERT_NE(v, nullptr);
            v->setFocus();
            k.act(v, dialog);
            // Lets pending events run, so that a close set off by the action has taken effect
            // before visibility is read.
            Settle();
            // Has to be read in here: once Show has returned, the dialog is gone whether or not
            // the action closed it.
            closedByItself = !dialog->isVisible();
        });
        d.Show();
        EXPECT_TRUE(closedByItself);
        EXPECT_EQ(d.DSELECTED, k.expected);
    }
}

// 1 March 2025 is a Saturday, so with Monday first it stands in column 6 of row 1, and the cell at
// row 1, column 1 holds no day. Row 0 holds the weekday names. A double-click on either must
// neither close the dialog nor select a date.
TEST_F(CalendarDialog, ADoubleClickOutsideTheDaysKeepsItOpen) {
    DLGPECALENDAR d(host.get(), Field("03/15/2025"), true, 2);
    bool open = false;
    WhenModal([&](QWidget* dialog) {
        controls::CalendarView* v = ViewOf(dialog);
        DoubleClick(v, v->CellRect(1, 1).center());  // before the 1st
        DoubleClick(v, v->CellRect(0, 3).center());  // the weekday header
        Settle();
        open = dialog->isVisible();
    });
    d.Show();
    EXPECT_TRUE(open);
    EXPECT_TRUE(d.DSELECTED.IsEmpty());
}

}  // namespace
}  // namespace controlstest
