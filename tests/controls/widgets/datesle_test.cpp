// The date field as a clerk uses it: Space for today, F4 and the side
// button for the calendar, the keypad's + and -, the context menu, a
// read-only field, and where the calendar opens.
#include "calendar_fixture.h"

#include "controls/bitmap_button.h"
#include "controls/calendar_widget.h"
#include "controls/datesle.h"

#include "gui/cp1252.h"

#include "runtime/datefmt.h"

#include <QGuiApplication>
#include <QLocale>
#include <QScreen>

namespace controlstest {
namespace {

using controls::DATESLE;

std::string Text(DATESLE* f) { return gui::FromQt(f->Edit()->text()); }

// Searches by object name through all levels below the dialog and gives null when no calendar is
// found.
controls::CalendarView* CalendarIn(QWidget* dialog) {
    return dialog->findChild<controls::CalendarView*>(QStringLiteral("PECALENDAR"));
}

// The tests put a date into a field with Field, act on it by key, mouse or message, and compare
// the text, the focus and the beeps. The calendar and the menu open during that action, so what is
// to happen inside them is registered beforehand with WhenModal, WhenMenu or ChooseInCalendar.
// Tests that name a cell first set FIRSTDAYOFTHEWEEK to 2, because the locale would otherwise
// decide where a day stands.
class DateField : public CalendarTest {
protected:
    DATESLE* Field(const char* text) {
        auto* f = Make<DATESLE>(10, 50);
        f->Edit()->setText(text);
        // Cleared after the text is set, so that a later MODIFIED() can only come from what the
        // test does.
        f->MODIFIED(false);
        f->SetFocus();
        Settle();
        return f;
    }
    // Chooses the day of the calendar's cell (row, column) by a double-click.
    void ChooseInCalendar(int row, int column, int* firstDay = nullptr) {
        // The row and column are captured by value because this handler runs later, when the
        // calendar opens, after ChooseInCalendar has returned.
        WhenModal([=](QWidget* dialog) {
            controls::CalendarView* v = CalendarIn(dialog);
            ASSERT_NE(v, nullptr);
            if (firstDay) *firstDay = v->Model().FIRSTDAYOFWEEK();
            DoubleClick(v, v->CellRect(row, column).center());
        });
    }
};

// The control is 160 wide from x 10, so it ends at 170 and its 26-pixel button starts at 144. The
// field is 135 wide, one more than the 134 left over, and the button is 23 high, one more than the
// 22 asked for.
TEST_F(DateField, TheButtonSpansTheRightmostPixelsAndTwoDigitYearsAreOfThisCentury) {
    DATESLE* f = Make<DATESLE>(10, 50, 160, 22);
    const QRect field = f->Edit()->geometry(), button = f->PB()->Handle()->geometry();
    EXPECT_EQ(field.width(), 135);
    EXPECT_EQ(button.left(), 10 + 160 - 26);
    EXPECT_EQ(button.width(), 26);
    EXPECT_EQ(button.top(), field.top());
    EXPECT_EQ(button.height(), 23);
    // The epoch decides the century of a two-digit year: with 2000, the 05 typed below is read as
    // 2005.
    EXPECT_EQ(rt::settings().epoch, 2000);
    f->Edit()->setText("01/02/05");
    EXPECT_EQ(f->VALUE(), rt::Value(Ymd(2005, 1, 2)));
}

// An empty field opens the calendar on the month of the fixed today, March 2026, while a filled
// one opens it on its own date: from 03/15/2025, two steps right give the 17th. The keypad's + and
// - step one day across the ends of months and years; without a date to step from, they beep and
// change nothing.
TEST_F(DateField, KeysGiveTodayTheCalendarAndTheNextOrPreviousDay) {
    struct Case {
        const char* what;
        const char* start;
        const char* keys;
        const char* text;
        bool calendar;  // the calendar opens and the 20th of March 2026 is chosen
        int beeps = 0;
    } cases[] = {
        {"Space", "  /  /    ", " ", "03/18/2026", false},
        {"Space over a date", "12/31/2024", " ", "03/18/2026", false},
        {"Space over a date, the caret at its end", "12/31/2024", "{END} ", "03/18/2026", false},
        {"F4 and a double-click", "  /  /    ", "F4", "03/20/2026", true},
        {"F4, two days on and Enter", "03/15/2025", "F4{RIGHT}{RIGHT}{ENTER}", "03/17/2025", false},
        {"F4 and Escape", "03/15/2025", "F4{RIGHT}{ESC}", "03/15/2025", false},
        {"keypad + at a year's end", "12/31/2024", "{KP+}", "01/01/2025", false},
        {"keypad + at a month's end", "01/31/2025", "{KP+}", "02/01/2025", false},
        {"keypad - into a leap day", "03/01/2024", "{KP-}", "02/29/2024", false},
        {"keypad + on no date", "  /  /    ", "{KP+}", "  /  /    ", false, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        DATESLE* f = Field(k.start);
        beeps = 0;
        // March 2026 with Monday first: the 20th in row 4, column 5.
        f->FIRSTDAYOFTHEWEEK = 2;
        // This case has no keys after F4, so the double-click is the only handler waiting for the
        // calendar.
        if (k.calendar) ChooseInCalendar(4, 5);
        std::string keys = k.keys;
        // True when the keys begin with F4. F4 itself is sent separately below, and only the rest
        // goes through Type.
        if (keys.rfind("F4", 0) == 0) {
            // The keys after F4 go to the calendar while it is open.
            const std::string inCalendar = keys.substr(2);
            if (!inCalendar.empty())
                WhenModal([inCalendar](QWidget* dialog) { Type(CalendarIn(dialog), inCalendar); });
            QTest::keyClick(f->Edit(), Qt::Key_F4);
        } else {
            Type(f->Edit(), keys);
        }
        Settle();
        EXPECT_EQ(Text(f), k.text);
        // Asks the window which of its widgets holds the focus, which has an answer even while the
        // window is not the active one; hasFocus() would then be false.
        EXPECT_EQ(f->Edit()->window()->focusWidget(), f->Edit());
        EXPECT_EQ(beeps, k.beeps);
    }
}

// The double-click and the button have separate meanings: DOUBLEASTODAY turns the first into
// "today" and leaves the second alone.
TEST_F(DateField, TheSideButtonOpensTheCalendarEvenWhenADoubleClickGivesToday) {
    DATESLE* f = Field("03/15/2025");
    f->FIRSTDAYOFTHEWEEK = 2;
    f->DOUBLEASTODAY(true);
    DoubleClick(f->Edit(), QPoint(5, 5));
    EXPECT_EQ(Text(f), "03/18/2026");
    EXPECT_TRUE(f->MODIFIED());
    // March 2026, Monday first: the 4th in row 2, column 3.
    ChooseInCalendar(2, 3);
    // The calendar opens on the date the double-click has just put in. Had it opened on the old
    // date, March 2025, the same cell would hold the 5th and the text would be 03/05/2025.
    QTest::mouseClick(f->PB()->Handle(), Qt::LeftButton);
    Settle();
    EXPECT_EQ(Text(f), "03/04/2026");
}

// Without a button the double-click is the mouse's direct way to the calendar, so here
// DOUBLEASTODAY does not replace it.
TEST_F(DateField, AFieldWithoutASideButtonOpensTheCalendarEvenWhenADoubleClickGivesToday) {
    auto* f = Make<controls::RIGHTSLE>(10, 50);
    f->FieldSpec(Spec('D', 8, 0));
    f->Edit()->setText("03/15/2025");
    f->DOUBLEASTODAY(true);
    // 99 means that no first day has been set yet. The later check that it was filled from the
    // locale depends on starting from this.
    ASSERT_EQ(f->FIRSTDAYOFTHEWEEK, 99u);
    // Kept to check that opening the calendar leaves the program-wide date format as it was.
    const std::string format = rt::GetDateFormat();
    // ModalOpened closes the calendar by rejecting it, so the field must keep its date.
    EXPECT_TRUE(ModalOpened([&] { DoubleClick(f->Edit(), QPoint(5, 5)); }));
    EXPECT_EQ(gui::FromQt(f->Edit()->text()), "03/15/2025");
    // The locale's first day of the week, read once and kept.
    EXPECT_EQ(f->FIRSTDAYOFTHEWEEK, static_cast<unsigned>(controls::LocaleFirstDayOfWeek()));
    EXPECT_EQ(rt::GetDateFormat(), format);
}

TEST_F(DateField, TheContextMenuGivesTodayOrTheCalendar) {
    DATESLE* f = Field("03/15/2025");
    f->FIRSTDAYOFTHEWEEK = 2;
    f->DOUBLEASTODAY(true);  // the menu's "&Calendar..." still opens the calendar
    std::vector<std::string> items;
    // C is the letter marked in "&Calendar...", as T is in "&Today". This handler and the one for
    // the calendar are both registered before the one message that leads through menu and calendar
    // in turn.
    WhenMenu([&](QMenu* menu) {
        for (QAction* a : menu->actions()) items.push_back(gui::FromQt(a->text()));
        QTest::keyClick(menu, Qt::Key_C);
    });
    // March 2025, Monday first: the 1st in row 1, column 6.
    ChooseInCalendar(1, 6);
    f->Messages()->Send(gui::Event{gui::WM_CONTEXTMENU, 0, 0, f});
    Settle();
    EXPECT_EQ(items, (std::vector<std::string>{"&Today", "&Calendar..."}));
    EXPECT_EQ(Text(f), "03/01/2025");
    WhenMenu([](QMenu* menu) { QTest::keyClick(menu, Qt::Key_T); });
    f->Messages()->Send(gui::Event{gui::WM_CONTEXTMENU, 0, 0, f});
    Settle();
    EXPECT_EQ(Text(f), "03/18/2026");
}

// Setting today only marks the field as modified; the date is stored once the focus leaves. Both
// ways of getting today must end in exactly one store.
TEST_F(DateField, TodayIsStoredWhenTheFieldIsLeftHoweverItCame) {
    const struct {
        const char* what;
        std::function<void(DATESLE*)> act;
    } acts[] = {
        {"Space", [](DATESLE* f) { Type(f->Edit(), " "); }},
        {"the menu's Today", [this](DATESLE* f) {
             WhenMenu([](QMenu* menu) { QTest::keyClick(menu, Qt::Key_T); });
             f->Messages()->Send(gui::Event{gui::WM_CONTEXTMENU, 0, 0, f});
             // The closed menu hands the window its activation back.
             host->Handle()->activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(host->Handle()));
         }},
    };
    for (const auto& a : acts) {
        SCOPED_TRACE(a.what);
        auto* next = Make<controls::RIGHTSLE>(10, 100);
        DATESLE* f = Field("03/15/2025");
        // Set to zero after the field is filled and focused, so that only the act and the leaving
        // are counted.
        host->edits = 0;
        a.act(f);
        Settle();
        EXPECT_EQ(Text(f), "03/18/2026");
        EXPECT_TRUE(f->MODIFIED());
        QTest::mouseClick(next->Edit(), Qt::LeftButton);
        Settle();
        EXPECT_TRUE(next->HasFocus());
        EXPECT_EQ(host->edits, 1);
    }
}

// A date that can be read is rewritten in full, stored as the value, and lets the focus go without
// a beep. One that cannot be read stays as typed and fully selected, keeps the focus and beeps
// once. An empty field counts as readable, so it can be left. A picture field of type D must
// follow the same rule as the date field.
TEST_F(DateField, LeavingShowsTheDateInFullOrKeepsTheFocusOnWhatCannotBeRead) {
    enum class Leave { Tab, Backtab, Click };
    struct Case {
        const char* what;
        const char* typed;
        Leave how;
        const char* after;
        bool readable;
        bool pictureField = false;  // a picture field of type D rather than the date field
    } cases[] = {
        {"a short date, Tab", "3/7/06", Leave::Tab, "03/07/2006", true},
        {"a short date, a click", "3/7/06", Leave::Click, "03/07/2006", true},
        {"a full date, Backtab", "12/31/2024", Leave::Backtab, "12/31/2024", true},
        {"nothing", "", Leave::Tab, "", true},
        {"no such day, Tab", "02/30/2025", Leave::Tab, "02/30/2025", false},
        {"no such day, Backtab", "02/30/2025", Leave::Backtab, "02/30/2025", false},
        {"no such day, a click", "02/30/2025", Leave::Click, "02/30/2025", false},
        {"no such month", "13/45/2006", Leave::Tab, "13/45/2006", false},
        {"a three-digit year", "03/07/200", Leave::Tab, "03/07/200", false},
        {"a picture field, a blank first", " 03/07/2006", Leave::Tab, "03/07/2006", true, true},
        {"a picture field, a three-digit year", "03/07/200", Leave::Click, "03/07/200", false, true},
        {"a picture field, a short date", "3/7/06", Leave::Tab, "03/07/2006", true, true},
        {"a picture field, no such day", "02/30/2025", Leave::Click, "02/30/2025", false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The three are made in the order in which Tab is to walk them, with the tested field in
        // the middle, so that both Tab and Backtab have somewhere to go.
        auto* before = Make<controls::RIGHTSLE>(10, 10);
        controls::RIGHTSLE* f = k.pictureField ? Make<controls::RIGHTSLE>(10, 50) : Make<DATESLE>(10, 50);
        if (k.pictureField) f->FieldSpec(Spec('D', 8, 0));
        auto* after = Make<controls::RIGHTSLE>(10, 100);
        before->SetFocus();
        Settle();
        // The field is entered by Tab from its neighbour, and the check that follows proves the
        // order before anything is typed.
        Type(before->Edit(), "{TAB}");
        ASSERT_TRUE(f->HasFocus());
        Type(f->Edit(), k.typed);
        // Reset after the typing, so that the counts cover the leaving alone.
        beeps = 0;
        host->edits = 0;
        switch (k.how) {
        case Leave::Tab: Type(f->Edit(), "{TAB}"); break;
        case Leave::Backtab: QTest::keyClick(f->Edit(), Qt::Key_Tab, Qt::ShiftModifier); break;
        case Leave::Click: QTest::mouseClick(after->Edit(), Qt::LeftButton); break;
        }
        Settle();
        EXPECT_EQ(gui::FromQt(f->Edit()->text()), k.after);
        EXPECT_EQ(f->HasFocus(), !k.readable);
        EXPECT_EQ(beeps, k.readable ? 0 : 1);
        if (k.readable) {
            // An empty text must give the empty date, whether Parse returns nothing or an empty
            // date for it.
            const std::optional<rt::Date> date = rt::Date::Parse(k.after);
            EXPECT_EQ(f->VALUE(), rt::Value(date ? *date : rt::Date()));
            // Backtab must land on the field before and a click on the one after. For Tab this
            // stays null, and only the loss of the focus is checked.
            const controls::RIGHTSLE* moved = k.how == Leave::Backtab ? before : k.how == Leave::Click ? after : nullptr;
            EXPECT_TRUE(!moved || moved->HasFocus());
        } else {
            // With the whole text selected, the next key typed replaces it.
            EXPECT_EQ(gui::FromQt(f->Edit()->selectedText()), k.after);
            EXPECT_EQ(host->edits, 0);  // nothing stored in place of what was typed
        }
        // The next case puts new controls at the same places; hidden ones no longer take part in
        // the Tab order.
        for (controls::RIGHTSLE* used : {before, f, after}) used->HIDE();
    }
}

// The opposite of leaving for another field of the same window: a popup or another window takes
// the focus only for a while, so the date is neither checked nor changed.
TEST_F(DateField, AnotherWindowOrThePopupMenuLeavesAnUnreadableDateAlone) {
    DATESLE* f = Field("02/30/2025");
    WhenMenu([](QMenu*) {});
    f->Messages()->Send(gui::Event{gui::WM_CONTEXTMENU, 0, 0, f});
    Settle();
    QWidget other;
    other.show();
    other.activateWindow();
    // Unless the other window really becomes active, the field never loses the focus and the
    // checks below would prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    Settle();
    EXPECT_EQ(beeps, 0);
    EXPECT_EQ(Text(f), "02/30/2025");
}

// After a click the old date is still shown, but the first digit clears it. End switches to
// editing in place, so Backspace takes the last 5 off 03/15/2025 and the 6 makes it 2026. A
// refused letter beeps and does not count as that first key.
TEST_F(DateField, AClickIntoAFilledDateStartsANewOneUnlessAKeyEditsItInPlace) {
    struct Case {
        const char* what;
        const char* keys;
        const char* text;
    } cases[] = {
        {"digits", "04/01/2025", "04/01/2025"},
        {"End and Backspace first", "{END}{BS}6", "03/15/2026"},
        {"a letter is refused and the next digit starts anew", "x4/1/25", "4/1/25"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto* other = Make<controls::RIGHTSLE>(10, 100);
        DATESLE* f = Field("03/15/2025");
        // Field leaves the focus in the date field, so it has to go elsewhere first for the click
        // to count as an arrival.
        other->SetFocus();
        Settle();
        beeps = 0;
        // Near the right edge, behind the text, where merely inserting at the caret would add the
        // digits to the old date.
        QTest::mouseClick(f->Edit(), Qt::LeftButton, {}, QPoint(f->Edit()->width() - 3, f->Edit()->height() / 2));
        Settle();
        ASSERT_TRUE(f->HasFocus());
        Type(f->Edit(), k.keys);
        EXPECT_EQ(Text(f), k.text);
        // Only the keys with the letter x contain something to refuse.
        EXPECT_EQ(beeps, std::string(k.keys).find('x') == std::string::npos ? 0 : 1);
    }
}

// Whether the next key starts a new date or edits the one shown is one
// rule, the same in the date field as in a plain entry of a date.
TEST_F(DateField, TheNextKeyStartsANewDateAsInAPlainDateEntry) {
    enum class Arrive { Tab, Click, ProgramsMove, ProgramShowsADate };
    struct Case {
        const char* what;
        Arrive how;
        const char* keys;
        const char* text;
    } cases[] = {
        {"by Tab", Arrive::Tab, "4", "4"},
        {"by Tab, End and Backspace first", Arrive::Tab, "{END}{BS}6", "03/15/2026"},
        {"by a click", Arrive::Click, "4", "4"},
        {"the program's move from another field", Arrive::ProgramsMove, "4", "4"},
        {"a date the program shows while the field has the focus", Arrive::ProgramShowsADate, "4", "4"},
    };
    const rt::Value shown(Ymd(2025, 3, 15));
    for (const bool dateField : {true, false}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(dateField ? "the date field, " : "a plain entry, ") + k.what);
            auto* other = Make<gui::SINGLELINEEDIT>(10, 10);
            gui::SINGLELINEEDIT* f = dateField ? Make<DATESLE>(10, 50) : Make<gui::SINGLELINEEDIT>(10, 50);
            // The date field is of type D by itself; the plain entry has to be told.
            if (!dateField) f->FieldSpec(Spec('D', 8, 0));
            f->Value(shown);
            // The clerk has been in the field and edited it in place before.
            f->SetFocus();
            Settle();
            // End puts the field into editing in place. Leaving must end that state, otherwise the
            // "4" typed later would be inserted into the old date and not start a new one.
            Type(f->Edit(), "{END}");
            other->SetFocus();
            Settle();
            switch (k.how) {
            case Arrive::Tab: Type(other->Edit(), "{TAB}"); break;
            case Arrive::Click: QTest::mouseClick(f->Edit(), Qt::LeftButton); break;
            case Arrive::ProgramsMove: f->SetFocus(); break;
            case Arrive::ProgramShowsADate:
                f->SetFocus();
                Settle();
                Type(f->Edit(), "{END}");
                // The same date that is already shown: setting a value must start afresh even when
                // the text does not change.
                f->Value(shown);
                break;
            }
            Settle();
            ASSERT_TRUE(f->HasFocus());
            Type(f->Edit(), k.keys);
            EXPECT_EQ(gui::FromQt(f->Edit()->text()), k.text);
            other->Hide();
            // Takes this round's field out of the Tab order before the next pair is made at the
            // same places.
            if (auto* field = dynamic_cast<controls::RIGHTSLE*>(f)) field->HIDE();
            else f->Hide();
        }
    }
}

// The ways of opening the calendar or changing the date are tried in turn on one field. Since none
// may change the text, each starts from the same date.
TEST_F(DateField, ReadOnlyOpensNothingAndKeepsItsDate) {
    DATESLE* f = Field("03/15/2025");
    f->READONLY(true);
    const struct {
        const char* what;
        std::function<void()> act;
    } acts[] = {
        {"Space", [&] { Type(f->Edit(), " "); }},
        {"F4", [&] { QTest::keyClick(f->Edit(), Qt::Key_F4); }},
        {"keypad +", [&] { Type(f->Edit(), "{KP+}"); }},
        {"a double-click", [&] { DoubleClick(f->Edit(), QPoint(5, 5)); }},
        {"the side button", [&] { QTest::mouseClick(f->PB()->Handle(), Qt::LeftButton); }},
    };
    for (const auto& a : acts) {
        SCOPED_TRACE(a.what);
        // When nothing opens, ModalOpened's timer still fires, finds no modal dialog and leaves
        // the answer false.
        EXPECT_FALSE(ModalOpened(a.act));
        EXPECT_EQ(Text(f), "03/15/2025");
    }
}

TEST_F(DateField, TheCalendarStartsOnTheLocalesFirstDayOfTheWeek) {
    const QLocale saved;
    struct Case {
        const char* locale;
        int firstDay;
    } cases[] = {{"de_DE", 2}, {"en_US", 1}, {"ar_EG", 7}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.locale);
        QLocale::setDefault(QLocale(QString::fromLatin1(k.locale)));
        // A new field for each locale, because a field keeps the first day it has once read.
        DATESLE* f = Field("03/15/2025");
        // Zero is no valid first day, so the check fails if the calendar never opens.
        int shown = 0;
        WhenModal([&](QWidget* dialog) { shown = CalendarIn(dialog)->Model().FIRSTDAYOFWEEK(); });
        QTest::keyClick(f->Edit(), Qt::Key_F4);
        Settle();
        EXPECT_EQ(shown, k.firstDay);
        EXPECT_EQ(Text(f), "03/15/2025");  // closed without a date
    }
    QLocale::setDefault(saved);
}

// The calendar goes below the field and lines up with its left side where there is room. A field
// 60 pixels from the bottom has no space below for a calendar 141 high, so it goes above; one 170
// from the right is too close for a width of 225, so the right sides line up.
TEST_F(DateField, TheCalendarOpensBesideTheFieldNearEachScreenEdge) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    struct Case {
        const char* what;
        int fieldX, fieldY;  // the field's top-left; negative: from the right or bottom
        bool above, rightAligned;
    } cases[] = {
        {"top left", 20, 20, false, false},
        {"near the bottom", 20, -60, true, false},
        {"near the right", -170, 20, false, true},
        {"bottom right", -170, -60, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        DATESLE* f = Field("03/15/2025");
        // QRect::right() is the last pixel inside, hence the + 1: on a screen 1920 wide starting
        // at 0, -170 gives 1750.
        const int x = k.fieldX < 0 ? screen.right() + 1 + k.fieldX : k.fieldX;
        const int y = k.fieldY < 0 ? screen.bottom() + 1 + k.fieldY : k.fieldY;
        // Moves the window by the distance between where the field is and where it should be,
        // since only the window can be placed on the screen.
        host->Handle()->move(host->Handle()->pos() + QPoint(x, y) - f->Edit()->mapToGlobal(QPoint(0, 0)));
        Settle();
        // Read back after the move, so that the expected places follow from where the field really
        // is.
        const QRect field(f->Edit()->mapToGlobal(QPoint(0, 0)), f->Edit()->size());
        QRect placed;
        WhenModal([&](QWidget* dialog) { placed = dialog->frameGeometry(); });
        QTest::keyClick(f->Edit(), Qt::Key_F4);
        Settle();
        // An empty rectangle means that the calendar never opened, and the comparisons below would
        // be meaningless.
        ASSERT_FALSE(placed.isNull());
        // Two pixels stay free between calendar and field. The + 1 turns the last pixel inside
        // into the edge just past it.
        if (k.above) EXPECT_EQ(placed.bottom() + 1, field.top() - 2);
        else EXPECT_EQ(placed.top(), field.bottom() + 1 + 2);
        // Sideways the calendar is set in by two pixels from the field's edge, on whichever side
        // the two line up.
        if (k.rightAligned) EXPECT_EQ(placed.right() + 1, field.right() + 1 - 2);
        else EXPECT_EQ(placed.left(), field.left() + 2);
        EXPECT_TRUE(screen.contains(placed));
        host->Handle()->move(100, 100);
    }
}

}  // namespace
}  // namespace controlstest
