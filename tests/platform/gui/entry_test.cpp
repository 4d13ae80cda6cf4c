// Entry fields as a clerk types them: keys and clicks through QTest into
// edits of number, date and text fields under the pictures the windows use,
// whichever way the caret got there; an entry that goes on after a switch to
// another window or a popup menu; what leaving a field shows; dates typed
// with blanks, separators, stray keys and short or long years, and after the
// program moved the focus there; Enter on a focused button.
#include "testwindows.h"

#include "gui/entrymessage.h"
#include "gui/resource.h"
#include "runtime/settings.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

using gui::ControlKind;
using guitest::Settle;
using guitest::TestForm;

// FIRST, then one edit per field kind, then two buttons.
const gui::Registration entryTemplate(gui::DialogTemplate{
    "EntryTest", "Entry test", 220, 120, 0, "MS Shell Dlg", 8,
    {
        {.id = 100, .kind = ControlKind::SingleLineEdit, .name = "MFIRST", .x = 5, .y = 5, .width = 100, .height = 12},
        {.id = 101, .kind = ControlKind::SingleLineEdit, .name = "MFIELD", .x = 5, .y = 20, .width = 100, .height = 12},
        {.id = 102, .kind = ControlKind::SingleLineEdit, .name = "MLAST", .x = 5, .y = 35, .width = 100, .height = 12},
        {.id = 103, .kind = ControlKind::PushButton, .name = "PBOK", .text = "OK", .x = 110, .y = 80, .width = 50,
         .height = 14, .style = gui::ItemStyle::Default},
        {.id = 104, .kind = ControlKind::PushButton, .name = "PBOTHER", .text = "Other", .x = 165, .y = 80,
         .width = 50, .height = 14},
    }});

enum class Arrive {
    Mouse, MouseAtEnd, Tab, Enter,
    Program,   // the program moves the focus there from another field (after a save)
    AfterEdit, // read-only with the focus, left for a button, made writable and given the focus again
};

struct Field {
    char type;
    int length, decimals;
    const char* picture;
};

std::shared_ptr<rdd::FIELDSPEC> Spec(const Field& f) {
    return std::make_shared<rdd::FIELDSPEC>(gui::HYPERLABEL("FIELD"), f.type, f.length, f.decimals);
}

class EntryTest : public guitest::WithApp, public ::testing::Test {
protected:
    void Open(const Field& f, const rt::Value& shown, QObject* owner = nullptr) {
        rt::SetEpoch(2000);  // as the program sets it
        window = std::make_unique<TestForm>(owner, "EntryTest");
        window->EnterMovesToNextField(true);
        field = window->ControlAs<gui::SINGLELINEEDIT>("MFIELD");
        field->FieldSpec(Spec(f));
        field->Picture(f.picture);
        window->FieldPut("MFIELD", shown);
        window->Show();
        ASSERT_TRUE(guitest::Activate(window->Handle()));
    }
    QLineEdit* Edit(const char* name) { return window->ControlAs<gui::SINGLELINEEDIT>(name)->Edit(); }
    void ArriveBy(Arrive how) {
        QLineEdit* edit = field->Edit();
        switch (how) {
        case Arrive::Mouse: QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(3, edit->height() / 2)); break;
        case Arrive::MouseAtEnd:
            QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 3, edit->height() / 2));
            break;
        case Arrive::Tab:
            Edit("MFIRST")->setFocus();
            QTest::keyClick(Edit("MFIRST"), Qt::Key_Tab);
            break;
        case Arrive::Enter:
            Edit("MFIRST")->setFocus();
            QTest::keyClick(Edit("MFIRST"), Qt::Key_Return);
            break;
        case Arrive::Program:
            Edit("MFIRST")->setFocus();
            field->SetFocus();
            break;
        case Arrive::AfterEdit:
            field->ReadOnly(true);
            field->SetFocus();
            QTest::mouseClick(window->ControlAs<gui::PUSHBUTTON>("PBOTHER")->Button(), Qt::LeftButton);
            field->ReadOnly(false);
            field->SetFocus();
            break;
        }
        ASSERT_TRUE(edit->hasFocus());
    }
    void Leave() {
        QTest::keyClick(field->Edit(), Qt::Key_Tab);
        Settle();
    }

    rt::SettingsGuard settings;
    gui::testing::CountedBeeps beeps;
    std::unique_ptr<TestForm> window;
    gui::SINGLELINEEDIT* field = nullptr;
};

// ---- numbers: the number typed, whichever way the caret arrived ----

struct NumberCase {
    Field field;
    double shown;
    const char* typed;
    double stored;
    const char* after;  // the text once the field is left
};

const NumberCase kNumberCases[] = {
    {{'N', 8, 2, "99999.99"}, 0, "125.50", 125.5, "125.50"},
    {{'N', 8, 2, "99999.99"}, 1250, "99.5", 99.5, "99.50"},
    {{'N', 7, 2, "9999.99"}, 0, "1250.5", 1250.5, "1250.50"},
    {{'N', 3, 0, "999"}, 0, "120", 120, "120"},
    {{'N', 2, 0, "99"}, 12, "36", 36, "36"},
    {{'N', 1, 0, ""}, 0, "3", 3, "3"},
    {{'N', 8, 2, ""}, 0, "125.50", 125.5, "125.50"},
    {{'N', 8, 2, ""}, 0, "-9999.99", -9999.99, "-9999.99"},
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.field.picture << " " << c.typed; }

class NumberEntry : public EntryTest, public ::testing::WithParamInterface<std::tuple<NumberCase, Arrive>> {};

TEST_P(NumberEntry, GivesTheNumberTyped) {
    const auto& [c, how] = GetParam();
    Open(c.field, rt::Value::Decimal(c.shown, c.field.decimals));
    ArriveBy(how);
    QTest::keyClicks(field->Edit(), c.typed);
    Leave();
    EXPECT_EQ(field->Edit()->text().toStdString(), c.after);
    EXPECT_DOUBLE_EQ(window->FieldGet("MFIELD").AsNumber(), c.stored);
    EXPECT_EQ(beeps.Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Pictures, NumberEntry,
                         ::testing::Combine(::testing::ValuesIn(kNumberCases),
                                            ::testing::Values(Arrive::Mouse, Arrive::MouseAtEnd, Arrive::Tab,
                                                              Arrive::Enter)));

TEST_F(EntryTest, ArrowOrBackspaceFirstEditsTheShownNumberInPlace) {
    Open({'N', 8, 2, "99999.99"}, rt::Value::Decimal(125.5, 2));
    ArriveBy(Arrive::MouseAtEnd);
    QTest::keyClick(field->Edit(), Qt::Key_Backspace);  // "125.5"
    QTest::keyClick(field->Edit(), Qt::Key_Home);
    QTest::keyClicks(field->Edit(), "1");
    Leave();
    EXPECT_EQ(field->Edit()->text(), "1125.50");
}

TEST_F(EntryTest, AKeyANumberRefusesBeepsAndKeepsTheShownValue) {
    Open({'N', 8, 2, ""}, rt::Value::Decimal(125.5, 2));
    ArriveBy(Arrive::Mouse);
    QTest::keyClicks(field->Edit(), "x");
    EXPECT_EQ(field->Edit()->text(), "125.50");
    EXPECT_EQ(beeps.Count(), 1);
    QTest::keyClicks(field->Edit(), "7");  // still the first key of an entry
    EXPECT_EQ(field->Edit()->text(), "7");
    QTest::keyClicks(field->Edit(), "123456");  // five whole places at most
    EXPECT_EQ(field->Edit()->text(), "71234");
    EXPECT_EQ(beeps.Count(), 3);
}

// ---- coming back to a field part-way through an entry ----

// Where the clerk goes while an entry is half typed, and how the focus
// comes back to the field.
enum class Away {
    OtherWindow,       // another program window activated, then this one again
    PopupMenu,         // a popup menu opened over the field and closed by Escape
    OtherChildWindow,  // a click into another child window of the shell, then onto this one's form
    ClickBack,         // another window and back, then a click into another field and back into this one
};

struct ReturnCase {
    const char* name;
    Field field;
    double shown;
    Arrive arrive;
    const char* before;  // typed before going away
    Away away;
    const char* after;   // typed once back
    const char* result;  // the text once the field is left
};

const ReturnCase kReturnCases[] = {
    {"AmountAfterAnotherWindow", {'N', 8, 2, "99999.99"}, 0, Arrive::Tab, "12", Away::OtherWindow, "5.50", "125.50"},
    {"AmountAfterAPopupMenu", {'N', 8, 2, "99999.99"}, 0, Arrive::Mouse, "12", Away::PopupMenu, "5.50",
     "125.50"},
    {"AmountAfterAnotherChildWindow", {'N', 8, 2, "99999.99"}, 0, Arrive::Enter, "12", Away::OtherChildWindow,
     "5.50", "125.50"},
    {"DateAfterAnotherWindow", {'D', 8, 0, ""}, 0, Arrive::Tab, "03/07", Away::OtherWindow, "/2006", "03/07/2006"},
    // Nothing typed yet: the first key once back still starts the entry.
    {"NothingTypedYet", {'N', 8, 2, "99999.99"}, 1250, Arrive::Mouse, "", Away::OtherWindow, "99.5", "99.50"},
    // Coming back by a click into the field is arriving at it anew.
    {"ClickedIntoAgain", {'N', 8, 2, "99999.99"}, 0, Arrive::Tab, "12", Away::ClickBack, "5.50", "5.50"},
};

void PrintTo(const ReturnCase& c, std::ostream* os) { *os << c.name; }

class ReturningToAField : public EntryTest, public ::testing::WithParamInterface<ReturnCase> {
protected:
    ~ReturningToAField() override { window.reset(); }  // a child window goes before its shell
    void GoAwayAndBack(Away away) {
        QLineEdit* edit = field->Edit();
        switch (away) {
        case Away::OtherWindow:
        case Away::ClickBack: {
            QWidget other;
            auto* otherEdit = new QLineEdit(&other);
            ASSERT_TRUE(guitest::Activate(&other));
            QTest::keyClicks(otherEdit, "x");
            ASSERT_TRUE(guitest::Activate(window->Handle()->window()));
            if (away == Away::ClickBack) {
                QTest::mouseClick(Edit("MLAST"), Qt::LeftButton);
                QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(3, edit->height() / 2));
            }
            break;
        }
        case Away::PopupMenu: {
            QMenu menu;
            menu.addAction(QStringLiteral("Copy"));
            menu.popup(edit->mapToGlobal(QPoint(0, edit->height())));
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
            ASSERT_EQ(QApplication::activePopupWidget(), &menu);
            QTest::keyClick(&menu, Qt::Key_Escape);
            break;
        }
        case Away::OtherChildWindow: {
            TestForm other(shell.get(), "EntryTest");
            other.Show();
            QLineEdit* otherEdit = other.ControlAs<gui::SINGLELINEEDIT>("MFIRST")->Edit();
            QTest::mouseClick(otherEdit, Qt::LeftButton);
            QTest::keyClicks(otherEdit, "x");
            // A click on this window's form, beside its fields.
            QWidget* form = window->Form();
            QTest::mouseClick(form, Qt::LeftButton, {}, QPoint(form->width() - 5, form->height() - 5));
            break;
        }
        }
        Settle();
        ASSERT_TRUE(edit->hasFocus());
    }

    std::unique_ptr<guitest::TestShell> shell;
};

TEST_P(ReturningToAField, GoesOnWithTheEntryUnlessTheClerkArrivesAnew) {
    const ReturnCase& c = GetParam();
    QObject* owner = nullptr;
    if (c.away == Away::OtherChildWindow) {
        shell = std::make_unique<guitest::TestShell>();
        shell->Show();
        ASSERT_TRUE(guitest::Activate(shell->Handle()));
        owner = shell.get();
    }
    Open(c.field, c.field.type == 'N' ? rt::Value::Decimal(c.shown, c.field.decimals) : rt::Value(), owner);
    ArriveBy(c.arrive);
    QTest::keyClicks(field->Edit(), c.before);
    GoAwayAndBack(c.away);
    QTest::keyClicks(field->Edit(), c.after);
    Leave();
    EXPECT_EQ(field->Edit()->text().toStdString(), c.result);
    EXPECT_EQ(beeps.Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Returns, ReturningToAField, ::testing::ValuesIn(kReturnCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- leaving a number or date field ----

struct LeaveCase {
    Field field;
    const char* typed;
    bool readable;
    const char* after;
};

const LeaveCase kLeaveCases[] = {
    {{'D', 8, 0, ""}, "3/7/06", true, "03/07/2006"},
    {{'D', 8, 0, ""}, "13/45/2006", false, "13/45/2006"},
    {{'D', 8, 0, ""}, "", true, ""},
    {{'N', 8, 2, ""}, "1250.5", true, "1250.50"},
    {{'N', 8, 2, ""}, "-", false, "-"},
    {{'N', 8, 2, ""}, ".", false, "."},
};

void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.field.type << " " << c.typed; }

class LeavingAField : public EntryTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingAField, ShowsTheValueOrKeepsTheFocusOnWhatCannotBeRead) {
    const LeaveCase& c = GetParam();
    Open(c.field, rt::Value());
    ArriveBy(Arrive::Tab);
    QTest::keyClicks(field->Edit(), c.typed);
    Leave();
    EXPECT_EQ(field->Edit()->text().toStdString(), c.after);
    EXPECT_EQ(field->Edit()->hasFocus(), !c.readable);
    EXPECT_EQ(beeps.Count(), c.readable ? 0 : 1);
    if (!c.readable) {
        EXPECT_EQ(field->Edit()->selectedText().toStdString(), c.after);
    }
    EXPECT_EQ(field->Readable(), c.readable);
}

INSTANTIATE_TEST_SUITE_P(Entries, LeavingAField, ::testing::ValuesIn(kLeaveCases));

TEST_F(EntryTest, AClickElsewhereFromADateThatCannotBeReadKeepsTheFocusToo) {
    Open({'D', 8, 0, ""}, rt::Value());
    ArriveBy(Arrive::Tab);
    QTest::keyClicks(field->Edit(), "02/30/2006");
    QTest::mouseClick(Edit("MLAST"), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(field->Edit()->hasFocus());
    EXPECT_EQ(beeps.Count(), 1);
}

// Enter on a date that cannot be read is refused in the field, with its
// tip: it pushes no button of the window (the default one included), and
// the entry stays as typed, the focus in it.
// The same in a dialog, whose default button Enter pushes.
class EntryDialog : public gui::DIALOGWINDOW {
public:
    EntryDialog() : DIALOGWINDOW(nullptr, false) {
        Create("EntryTest");
        RegisterMethod("PBOK", [this] { ++oks; });
    }
    int oks = 0;
};

TEST_F(EntryTest, EnterOnADateThatCannotBeReadPushesNoDialogButton) {
    rt::SetEpoch(2000);
    EntryDialog dialog;
    auto* date = dialog.ControlAs<gui::SINGLELINEEDIT>("MFIELD");
    date->FieldSpec(Spec({'D', 8, 0, ""}));
    dialog.Show();
    ASSERT_TRUE(guitest::Activate(dialog.Handle()));
    dialog.ControlAs<gui::SINGLELINEEDIT>("MFIRST")->Edit()->setFocus();
    QTest::keyClick(dialog.ControlAs<gui::SINGLELINEEDIT>("MFIRST")->Edit(), Qt::Key_Tab);
    ASSERT_TRUE(date->Edit()->hasFocus());
    QTest::keyClicks(date->Edit(), "13/45/2006");
    QTest::keyClick(date->Edit(), Qt::Key_Return);
    Settle();
    EXPECT_EQ(dialog.oks, 0);
    EXPECT_TRUE(date->Edit()->hasFocus());
    EXPECT_EQ(gui::EntryMessage(date->Edit()).toStdString(), "13/45/2006 is not a date. Type it as MM/DD/YYYY.");
}

TEST_F(EntryTest, EnterOnADateThatCannotBeReadPushesNoButton) {
    for (const bool entersNext : {false, true}) {
        SCOPED_TRACE(entersNext ? "Enter moves to the next field" : "Enter pushes the default button");
        Open({'D', 8, 0, ""}, rt::Value());
        window->EnterMovesToNextField(entersNext);
        ArriveBy(Arrive::Tab);
        QTest::keyClicks(field->Edit(), "13/45/2006");
        QTest::keyClick(field->Edit(), Qt::Key_Return);
        Settle();
        EXPECT_EQ(window->oks, 0);
        EXPECT_TRUE(field->Edit()->hasFocus());
        EXPECT_EQ(field->Edit()->text().toStdString(), "13/45/2006");
        EXPECT_EQ(gui::EntryMessage(field->Edit()).toStdString(), "13/45/2006 is not a date. Type it as MM/DD/YYYY.");
        EXPECT_EQ(window->FieldGet("MFIELD"), rt::Value(rt::Date()));
    }
}

// ---- dates as typed ----

struct DateCase {
    const char* name;
    Arrive arrive;
    const char* shown;   // the date the field shows first
    const char* typed;
    const char* after;   // the text once the field is left
    bool readable;
    const char* tip;     // under the field: why a key or the entry was refused
};

const DateCase kDateCases[] = {
    {"ABlankFirst", Arrive::Tab, "", " 03/07/2006", "03/07/2006", true, ""},
    {"ABlankFirstOverAKeptDate", Arrive::Program, "01/15/2006", " 03/07/2006", "03/07/2006", true, ""},
    {"BlanksFirstAfterAClick", Arrive::Mouse, "01/15/2006", "  3/7/06", "03/07/2006", true, ""},
    {"ABlankInside", Arrive::Tab, "", "03/07/ 2006", "03/07/2006", true, ""},
    {"BlanksForSlashes", Arrive::Tab, "", "03 07 2006", "03/07/2006", true, ""},
    {"DashesAndDots", Arrive::Enter, "", "03-07.2006", "03/07/2006", true, ""},
    {"ATwoDigitYear", Arrive::Tab, "", "03/07/06", "03/07/2006", true, ""},
    {"AThreeDigitYear", Arrive::Tab, "", "03/07/200", "03/07/200", false,
     "03/07/200 is not a date. Type it as MM/DD/YYYY."},
    {"AFifthYearDigit", Arrive::Tab, "", "03/07/20066", "03/07/2006", true,
     "03/07/20066 is not a date. Type it as MM/DD/YYYY."},
    {"ALetter", Arrive::MouseAtEnd, "01/15/2006", "03/07/2006x", "03/07/2006", true,
     "03/07/2006x is not a date. Type it as MM/DD/YYYY."},
    {"AFourthGroup", Arrive::Tab, "", "03/07/2006/1", "03/07/2006", true,
     "03/07/2006/1 is not a date. Type it as MM/DD/YYYY."},
    {"ANewDateAfterEdit", Arrive::AfterEdit, "08/28/2006", "05/14/2006", "05/14/2006", true, ""},
};

void PrintTo(const DateCase& c, std::ostream* os) { *os << c.name; }

class DateEntry : public EntryTest, public ::testing::WithParamInterface<DateCase> {};

TEST_P(DateEntry, StoresTheDateTypedOrSaysWhyNot) {
    const DateCase& c = GetParam();
    const auto shown = rt::Date::Parse(c.shown);
    Open({'D', 8, 0, ""}, rt::Value(shown ? *shown : rt::Date()));
    ArriveBy(c.arrive);
    QTest::keyClicks(field->Edit(), c.typed);
    const std::string whileTyping = gui::EntryMessage(field->Edit()).toStdString();
    Leave();
    EXPECT_EQ(field->Edit()->text().toStdString(), c.after);
    EXPECT_EQ(field->Readable(), c.readable);
    EXPECT_EQ(field->Edit()->hasFocus(), !c.readable);
    // A refused key's tip shows while typing and goes once the entry reads;
    // an entry that cannot be read gets its tip when left.
    const std::string left = gui::EntryMessage(field->Edit()).toStdString();
    EXPECT_EQ(c.readable ? whileTyping : left, c.tip);
    if (c.readable) {
        EXPECT_EQ(left, "");
    }
    EXPECT_EQ(beeps.Count(), *c.tip ? 1 : 0);
    const auto typed = rt::Date::Parse(c.after);
    EXPECT_EQ(window->FieldGet("MFIELD"), rt::Value(c.readable ? *typed : rt::Date()));
}

INSTANTIATE_TEST_SUITE_P(Entries, DateEntry, ::testing::ValuesIn(kDateCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The tip under a field lies whole on the screen: under the field, moved
// left at the screen's right edge, and above the field at its bottom.
TEST(EntryTip, LiesWholeOnTheScreenWhereverTheFieldIs) {
    gui::testing::EnsureApplication();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* what;
        int x, y;  // the field's top left; negative: from the right or bottom
        bool above;
    } cases[] = {
        {"top left", 20, 20, false},
        {"at the right edge", -60, 20, false},
        {"at the bottom", 20, -30, true},
        {"bottom right", -60, -30, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        QLineEdit edit;
        edit.setWindowFlags(Qt::FramelessWindowHint);
        edit.resize(50, 20);
        edit.move(k.x < 0 ? screen.right() + 1 + k.x : k.x, k.y < 0 ? screen.bottom() + 1 + k.y : k.y);
        edit.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
        gui::ShowEntryMessage(&edit, QStringLiteral("13/45/2006 is not a date. Type it as MM/DD/YYYY."));
        auto* tip = edit.findChild<QLabel*>(QStringLiteral("ENTRYMESSAGE"));
        ASSERT_NE(tip, nullptr);
        const QRect field(edit.mapToGlobal(QPoint(0, 0)), edit.size());
        EXPECT_TRUE(screen.contains(tip->geometry()));
        if (k.above) EXPECT_LT(tip->geometry().bottom(), field.top());
        else EXPECT_GT(tip->geometry().top(), field.bottom());
    }
}

// ---- text fields ----

TEST_F(EntryTest, TextIsShownWithoutTrailingBlanksAndTakesAtMostItsWidth) {
    Open({'C', 6, 0, "@!"}, rt::Value("AB    "));
    EXPECT_EQ(field->Edit()->text(), "AB");
    ArriveBy(Arrive::MouseAtEnd);
    QTest::keyClicks(field->Edit(), "cdefgh");  // a 17-character VIN's tail into 6 places
    EXPECT_EQ(field->Edit()->text(), "ABCDEF");
    EXPECT_EQ(beeps.Count(), 2);
    Leave();
    EXPECT_EQ(window->FieldGet("MFIELD").AsText(), "ABCDEF");
}

TEST_F(EntryTest, AClickIntoAFilledTextFieldTypesWhereClicked) {
    Open({'C', 25, 0, "@!"}, rt::Value(std::string("SMITH") + std::string(20, ' ')));
    ArriveBy(Arrive::MouseAtEnd);
    QTest::keyClicks(field->Edit(), "son");
    EXPECT_EQ(field->Edit()->text(), "SMITHSON");
}

// ---- Enter on a focused button ----

TEST_F(EntryTest, EnterOnAFocusedButtonPressesThatButton) {
    Open({'C', 10, 0, ""}, rt::Value());
    auto* other = window->ControlAs<gui::PUSHBUTTON>("PBOTHER")->Button();
    other->setFocus();
    QTest::keyClick(other, Qt::Key_Return);
    QTest::keyClick(other, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(window->others, 2);
    EXPECT_EQ(window->oks, 0);
    // Enter in an entry field keeps its meaning: the next field.
    Edit("MFIRST")->setFocus();
    QTest::keyClick(Edit("MFIRST"), Qt::Key_Return);
    EXPECT_TRUE(field->Edit()->hasFocus());
    EXPECT_EQ(window->oks, 0);
}

}  // namespace
