// The picture edit field: typing into numeric and time pictures from each
// focus placement, the clipboard keys, read-only, Enter and Ctrl+Enter.
#include "fixture.h"

#include "controls/bitmap_button.h"
#include "controls/calcsle.h"
#include "controls/datesle.h"

#include "gui/controlclasses.h"
#include "gui/cp1252.h"
#include "gui/resource.h"

#include "runtime/date.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QMenu>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusTipEvent>

#include <functional>
#include <ostream>

namespace {

using controls::RIGHTSLE;
using controlstest::Spec;
using controlstest::Type;

std::string Text(RIGHTSLE* f) { return gui::FromQt(f->Edit()->text()); }

struct TypingCase {
    const char* name;
    char type;
    int length, decimals;
    const char* picture;
    const char* start;   // the field's text before it gets the focus
    int focusSelect;     // the focus-select mode
    bool obeyFocus;
    const char* keys;    // typed once the focus has arrived by Tab
    const char* text;    // expected
    int caret;           // expected caret (no selection)
    int beeps = 0;
};

void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }

class Typing : public controlstest::WidgetTest, public ::testing::WithParamInterface<TypingCase> {};

// The focus is brought by a real Tab, because the placement under test happens as the focus
// arrives. The text is set before that, so the placement sees the value.
TEST_P(Typing, KeysFromTheFocusPlacement) {
    const TypingCase& c = GetParam();
    // Made first, so that it comes before the tested field in the tab order.
    auto* before = Make<RIGHTSLE>(10, 10);
    auto* field = Make<RIGHTSLE>(10, 50);
    field->FieldSpec(Spec(c.type, c.length, c.decimals, c.picture));
    field->FOCUSSELECT = c.focusSelect;
    field->OBEYFOCUS(c.obeyFocus);
    field->Edit()->setText(gui::ToQt(c.start));
    before->SetFocus();
    controlstest::Settle();
    Type(before->Edit(), "{TAB}");
    // Without the focus the keys would say nothing about the placement, so the test stops here.
    ASSERT_TRUE(field->HasFocus());
    Type(field->Edit(), c.keys);
    EXPECT_EQ(Text(field), c.text);
    EXPECT_FALSE(field->Edit()->hasSelectedText());
    EXPECT_EQ(field->Edit()->cursorPosition(), c.caret);
    EXPECT_EQ(beeps, c.beeps);
}

// Carets count from 0 in the formatted text. In "  1,234.50" the 5 stands at 8, so after typing it
// the caret is at 9; in "      7.00" it is at 7, still before the point, ready for another whole
// digit. With "99.99" the digits 1 and 2 fill both whole places, so the 3 is refused and the caret
// stays at 2. In mode 4 three backspaces from the end clear the decimals and get past the point,
// so the 9 becomes a whole digit: 129.00.
INSTANTIATE_TEST_SUITE_P(
    Pictures, Typing,
    ::testing::Values(
        // Empty: mode 2 puts the caret at the first digit place; the number
        // grows to the left, the decimals are typed after the point.
        TypingCase{"EmptyCommaPicture", 'N', 10, 2, "999,999.99", "", 2, false, "1234.5", "  1,234.50", 9},
        // A value: Tab selects it all, the first digit replaces it.
        TypingCase{"ValueReplacedWhole", 'N', 10, 2, "999,999.99", "     12.50", 2, false, "7", "      7.00", 7},
        TypingCase{"ParenthesesNegative", 'N', 7, 2, "@( 9999.99", "", 2, false, "-12.5", "  (12.50)", 7},
        TypingCase{"ParenthesesFromAValue", 'N', 7, 2, "@( 9999.99", "  (12.50)", 4, true, "+", "   12.50 ", 9},
        TypingCase{"ParenthesesMinusOnAValue", 'N', 7, 2, "@( 9999.99", "   12.50 ", 4, true, "-", "  (12.50)", 8},
        TypingCase{"StarFill", 'N', 9, 2, "**,**9.99", "*****0.00", 2, false, "1234", "*1,234.00", 6},
        TypingCase{"Time", 'C', 5, 0, "99:99", "", 2, false, "1230", "12:30", 5},
        TypingCase{"TimeLeadingZero", 'C', 5, 0, "99:99", "", 2, false, "0915", " 9:15", 5},
        // Mode 0 selects all and the next key replaces the value.
        TypingCase{"Mode0SelectsAll", 'N', 10, 2, "999,999.99", "", 0, false, "3", "      3.00", 7},
        // Modes 1, 3 and 4 with the placement asked for a value too.
        TypingCase{"Mode1SelectsTheText", 'N', 10, 2, "999,999.99", "     12.50", 1, true, "9", "      9.00", 7},
        TypingCase{"Mode3LastPlace", 'N', 10, 2, "999,999.99", "     12.50", 3, true, "7", "     12.57", 10},
        TypingCase{"Mode4AfterTheText", 'N', 10, 2, "999,999.99", "     12.50", 4, true, "{BS}{BS}{BS}9", "    129.00", 7},
        // A digit that does not fit is refused with the beep.
        TypingCase{"TooWide", 'N', 5, 2, "99.99", "", 2, false, "123", "12.00", 2, 1},
        // Letters change nothing; no message, no beep.
        TypingCase{"LetterIgnored", 'N', 10, 2, "999,999.99", "", 2, false, "1a2", "     12.00", 7}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Clipboard keys ----

struct ClipCase {
    // One row serves two tests, once with the keys and once with the context menu, so the two ways
    // cannot drift apart.
    const char* name;
    char type;  // 'N' (10.2 under "999,999.99"), 'T' (a time, C 5 under "99:99"), 'D', 'C' (plain)
    bool readOnly;
    const char* start;
    int selStart, selEnd;  // -1: the whole text
    const char* clipboard; // before the keys
    const char* keys;
    const char* text;       // expected
    const char* clipAfter;  // expected clipboard
};

void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }

class Clipboard : public controlstest::WidgetTest, public ::testing::WithParamInterface<ClipCase> {
protected:
    // Start and Check frame both tests; only the way the commands are given in between differs.
    RIGHTSLE* Start(const ClipCase& c);
    void Check(RIGHTSLE* field, const ClipCase& c);
};

RIGHTSLE* Clipboard::Start(const ClipCase& c) {
    auto* field = Make<RIGHTSLE>(10, 50);
    // A plain 'C' case matches none of these lines and runs on a field without a field spec.
    if (c.type == 'N') field->FieldSpec(Spec('N', 10, 2, "999,999.99"));
    if (c.type == 'D') field->FieldSpec(Spec('D', 8, 0));
    if (c.type == 'T') field->FieldSpec(Spec('C', 5, 0, "99:99"));
    field->Edit()->setText(gui::ToQt(c.start));
    field->READONLY(c.readOnly);
    field->SetFocus();
    controlstest::Settle();
    // Set after the focus has settled, because the arriving focus places the caret or selection by
    // itself.
    if (c.selEnd < 0) field->Edit()->selectAll();
    else field->Edit()->setSelection(c.selStart, c.selEnd - c.selStart);
    // Filled for each case, so nothing is left from the case before, and an "x" that is still
    // there afterwards shows that nothing was copied.
    QGuiApplication::clipboard()->setText(gui::ToQt(c.clipboard));
    return field;
}

void Clipboard::Check(RIGHTSLE* field, const ClipCase& c) {
    EXPECT_EQ(Text(field), c.text);
    EXPECT_EQ(gui::FromQt(QGuiApplication::clipboard()->text()), c.clipAfter);
    // Characters a paste has to drop, such as the letters of "hello world" in a time field, must
    // do so without a beep.
    EXPECT_EQ(beeps, 0);
}

TEST_P(Clipboard, KeysOnTheSelection) {
    const ClipCase& c = GetParam();
    RIGHTSLE* field = Start(c);
    Type(field->Edit(), c.keys);
    Check(field, c);
}

// The same commands chosen with the mouse from the field's context menu:
// each Ctrl+letter of the case is its menu item, clicked; a disabled or
// missing item does nothing. A numeric field's paste is typed through its picture here
// too.
TEST_P(Clipboard, TheContextMenuDoesWhatTheKeysDo) {
    const ClipCase& c = GetParam();
    RIGHTSLE* field = Start(c);
    const std::string keys = c.keys;
    // Splits the keys at the chords: "12{^Z}" types "12", then looks for the Ctrl+Z item, then
    // steps over the four characters of "{^Z}". Other braces, as in "5{BS}", stay in the typed
    // part.
    for (size_t at = 0; at < keys.size();) {
        const size_t chord = keys.find("{^", at);
        // Typed even when empty, which sends no key. After the last chord this takes the rest of
        // the string and the loop ends.
        Type(field->Edit(), keys.substr(at, chord == std::string::npos ? std::string::npos : chord - at));
        if (chord == std::string::npos) break;
        // Qt's codes for the letter keys equal the capital letters, so the character converts
        // directly. The native form is what the platform writes in its menus.
        const QString shortcut =
            QKeySequence(Qt::CTRL | Qt::Key(keys[chord + 2])).toString(QKeySequence::NativeText);
        bool found = false;
        // Armed before the event is sent; the callback runs once the menu is open.
        WhenMenu([&](QMenu* menu) {
            for (QAction* a : menu->actions())
                if (a->text().endsWith(QLatin1Char('\t') + shortcut)) {
                    // Set for a disabled item as well: the item is there, and the click on it
                    // simply has no effect.
                    found = true;
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
                    break;
                }
        });
        const QRect r = field->Edit()->rect();
        // The event needs the same point twice, inside the widget and on the screen, as the menu
        // is placed by the latter.
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, r.center(), field->Edit()->mapToGlobal(r.center()));
        QApplication::sendEvent(field->Edit(), &menuEvent);
        controlstest::Settle();
        // A read-only field's menu may leave out what it cannot do.
        EXPECT_TRUE(found || c.readOnly) << keys.substr(chord, 4);
        at = chord + 4;
    }
    Check(field, c);
}

// A cut takes exactly the selected characters: 3 to 7 of "  1,234.50" is ",234", and the "1" and
// ".50" left over are laid out again as 1.50. Undo in a number takes back one digit, so 12 becomes
// 1.00. Cutting the hour of 12:30 leaves blanks before the colon. A read-only field lets a copy
// reach the clipboard, but a cut leaves both the text and the clipboard as they were.
INSTANTIATE_TEST_SUITE_P(
    Fields, Clipboard,
    ::testing::Values(
        ClipCase{"NumericCopy", 'N', false, "  1,234.50", -1, -1, "x", "{^C}", "  1,234.50", "  1,234.50"},
        // The cut part goes; the rest is shown under the picture again.
        ClipCase{"NumericCut", 'N', false, "  1,234.50", 3, 7, "x", "{^X}", "      1.50", ",234"},
        // Pasted characters are typed one by one: the thousands separator
        // is dropped, the letter changes nothing.
        ClipCase{"NumericPaste", 'N', false, "      0.00", 0, 0, "1,234.5x", "{^V}", "  1,234.50", "1,234.5x"},
        // A selection is removed before the paste is typed.
        ClipCase{"NumericPasteOverSelection", 'N', false, "     12.50", -1, -1, "7", "{^V}", "      7.00", "7"},
        ClipCase{"NumericUndo", 'N', false, "      0.00", 0, 0, "", "12{^Z}", "      1.00", ""},
        // A time's paste is typed through its picture as a number's is.
        ClipCase{"TimePasteText", 'T', false, "12:30", 0, 0, "hello world", "{^V}", "12:30", "hello world"},
        ClipCase{"TimePaste", 'T', false, "", 0, 0, "09:45", "{^V}", " 9:45", "09:45"},
        ClipCase{"TimePasteOverSelection", 'T', false, "12:30", -1, -1, "1015", "{^V}", "10:15", "1015"},
        ClipCase{"TimeCut", 'T', false, "12:30", 0, 2, "x", "{^X}", "  :30", "12"},
        ClipCase{"DateCut", 'D', false, "12/31/2024", -1, -1, "x", "{^X}", "", "12/31/2024"},
        ClipCase{"DatePaste", 'D', false, "", -1, -1, "01/02/2025", "{^V}", "01/02/2025", "01/02/2025"},
        ClipCase{"PlainCutUndo", 'C', false, "ABC", 1, 2, "x", "{^X}{^Z}", "ABC", "B"},
        ClipCase{"PlainPaste", 'C', false, "ABC", 3, 3, "DE", "{^V}", "ABCDE", "DE"},
        // Read-only: copy works, nothing else changes the text.
        ClipCase{"ReadOnlyCopy", 'N', true, "  1,234.50", -1, -1, "x", "{^C}", "  1,234.50", "  1,234.50"},
        ClipCase{"ReadOnlyCutPasteTyping", 'N', true, "  1,234.50", -1, -1, "9", "{^X}{^V}5{BS}{^Z}", "  1,234.50", "9"},
        ClipCase{"ReadOnlyPlain", 'C', true, "ABC", -1, -1, "x", "{^X}{^V}Q", "ABC", "x"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Insert key ----

// The Insert key switches a numeric field between inserting and
// overwriting; a field whose overwrite setting is 0 always inserts. Each
// case presses Insert an even number of times, so the toggle ends as it
// started.
class InsertKey : public controlstest::WidgetTest {};

TEST_F(InsertKey, SwitchesANumericFieldToOverwrite) {
    const struct {
        int setting;
        const char* keys;  // typed with the caret before the 2
        const char* text;
    } cases[] = {
        {1, "5", " 15,234.50"},            // a field starts inserting
        {1, "{INS}5{INS}", "  1,534.50"},  // the 5 replaces the 2
        {2, "{INS}5{INS}", "  1,534.50"},
        {1, "{INS}{INS}5", " 15,234.50"},  // pressed again: inserting again
        {0, "{INS}5{INS}", " 15,234.50"},
    };
    // One field serves all rows, so a row that left overwriting switched on would change the
    // result of the next.
    auto* field = Make<RIGHTSLE>(10, 50);
    field->FieldSpec(Spec('N', 10, 2, "999,999.99"));
    field->SetFocus();
    controlstest::Settle();
    for (const auto& c : cases) {
        field->OVERWRITE = c.setting;
        field->Edit()->setText("  1,234.50");
        // In "  1,234.50" position 4 is just before the 2. Inserting a 5 there gives 15,234.50;
        // overwriting replaces the 2 and gives 1,534.50.
        field->Edit()->setCursorPosition(4);
        Type(field->Edit(), c.keys);
        EXPECT_EQ(Text(field), c.text) << c.keys << " with the setting " << c.setting;
    }
    EXPECT_EQ(beeps, 0);
}

// ---- Context menus ----

// Records the status texts that reach a window.
class StatusTexts : public QObject {
public:
    // The filter ends with this object, so a recorder made for one case does not hear the next.
    explicit StatusTexts(QWidget* window) { window->installEventFilter(this); }
    std::vector<std::string> seen;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::StatusTip) seen.push_back(gui::FromQt(static_cast<QStatusTipEvent*>(e)->tip()));
        // The event goes on to the window; the recorder only listens.
        return false;
    }
};

class ContextMenu : public controlstest::WidgetTest {};

// Each item's description is the status text of the field's window while
// the item is highlighted; the closed menu clears it.
TEST_F(ContextMenu, HighlightedItemsShowTheirDescriptions) {
    // The fields are made by functions, so each comes into being when its case has its turn and
    // not while the table is built.
    const struct {
        std::function<RIGHTSLE*()> make;
        std::vector<std::string> names, texts;  // the items' names, and the status texts
    } cases[] = {
        {[this] { return Make<controls::DATESLE>(10, 50); },
         {"FILE_TODAY", "FILE_CALENDAR"},
         {"Today's Date", "Open the calendar", ""}},
        {[this] {
             auto* f = Make<controls::CALCSLE>(10, 80);
             f->FieldSpec(Spec('N', 10, 2, "999,999.99"));
             return f;
         },
         {"FILE_CALCULATOR"},
         {"Popup Calculator", ""}},
    };
    for (const auto& c : cases) {
        RIGHTSLE* field = c.make();
        // In place before the menu opens, so the first highlighted item is not missed.
        StatusTexts status(host->Handle());
        std::vector<std::string> names;
        WhenMenu([&](QMenu* menu) {
            for (QAction* a : menu->actions()) names.push_back(gui::FromQt(a->objectName()));
            // The first Down highlights the first item, so as many presses as items pass each one
            // once.
            for (size_t i = 0; i < names.size(); ++i) QTest::keyClick(menu, Qt::Key_Down);
            // Closes the menu without choosing; the empty text that ends the expected list comes
            // from this.
            QTest::keyClick(menu, Qt::Key_Escape);
        });
        field->Messages()->Send(gui::Event{gui::WM_CONTEXTMENU, 0, 0, field});
        controlstest::Settle();
        EXPECT_EQ(names, c.names);
        // Compared as a whole list, so a repeated text, a wrong order or a last description that
        // is not cleared fails too.
        EXPECT_EQ(status.seen, c.texts);
    }
}

// ---- Enter ----

class Enter : public controlstest::WidgetTest {
protected:
    // The base must run first: Make places the fields on the host window it creates. The fields
    // are made in the order a, b, c, which is the order Enter moves in.
    void SetUp() override {
        WidgetTest::SetUp();
        a = Make<RIGHTSLE>(10, 10);
        b = Make<RIGHTSLE>(10, 40);
        c = Make<RIGHTSLE>(10, 70);
        b->FieldSpec(Spec('N', 10, 2, "999,999.99"));
        b->Edit()->setText("     12.50");
    }
    // Puts the focus on b before typing, so successive calls in one test do not depend on where
    // the last one ended.
    QWidget* FocusAfter(const char* keys) {
        b->SetFocus();
        controlstest::Settle();
        Type(b->Edit(), keys);
        return QApplication::focusWidget();
    }
    RIGHTSLE *a = nullptr, *b = nullptr, *c = nullptr;
};

// With direction 1, the default, Enter goes forward from b to c, with 2 back to a, and with 0 it
// stays.
TEST_F(Enter, MovesTheFocusByDirection) {
    EXPECT_EQ(FocusAfter("{ENTER}"), c->Edit());
    b->NDIRECTION = 2;
    EXPECT_EQ(FocusAfter("{ENTER}"), a->Edit());
    b->NDIRECTION = 0;
    EXPECT_EQ(FocusAfter("{ENTER}"), b->Edit());
    // Back to a direction that would move, so that only the switch on the next line can keep the
    // focus on b.
    b->NDIRECTION = 1;
    b->PROCESSENTERKEY(false);
    EXPECT_EQ(FocusAfter("{ENTER}"), b->Edit());
    EXPECT_EQ(Text(b), "     12.50");
}

TEST_F(Enter, CtrlEnterRunsThePopupActionThroughAPostedDoubleClick) {
    // A numeric field of the base class: the double-click selects the text.
    EXPECT_EQ(FocusAfter("{^ENTER}"), b->Edit());
    // The selection shows that the double-click arrived, since Ctrl+Enter itself types nothing.
    // FocusAfter settles after the keys, which gives the posted message time to run.
    EXPECT_EQ(b->Edit()->selectedText(), "     12.50");
    EXPECT_TRUE(b->LALLSELECTED);
    // Without a method of that name Ctrl+Enter is Enter.
    b->SYMMETHOD = "NOSUCHMETHOD";
    EXPECT_EQ(FocusAfter("{^ENTER}"), c->Edit());
}

// The double-click must select the whole number, not one word of it: otherwise the 4 would join
// the digits already there.
TEST_F(Enter, DoubleClickSelectsANumberAndTheNextDigitReplacesIt) {
    b->SetFocus();
    controlstest::Settle();
    QTest::mouseDClick(b->Edit(), Qt::LeftButton);
    Type(b->Edit(), "4");
    EXPECT_EQ(Text(b), "      4.00");
}

// Needs a window with a default button, which the host does not have, so each case builds its own
// dialog with one field and one button.
TEST_F(Enter, EnterTheFieldDoesNotTakePressesTheDefaultButton) {
    struct Case {
        const char* what;
        const char* controlClass;
        int direction;
        bool processEnter;
    } cases[] = {
        {"a number field that moves nowhere", "RIGHTSLE", 0, true},
        {"a number field that leaves Enter", "RIGHTSLE", 1, false},
        {"a calculating field that leaves Enter", "INLINECALCSLE", 1, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Registered afresh in each pass under the same name, as the control class in the template
        // changes with the case.
        const gui::Registration dialog(gui::DialogTemplate{
            "ControlsEnter", "Enter", 150, 60, gui::WindowStyle::Caption, "MS Shell Dlg", 8,
            {{.id = 100, .kind = gui::ControlKind::SingleLineEdit, .name = "MAMOUNT", .x = 5, .y = 5, .width = 80,
              .height = 12, .controlClass = k.controlClass},
             {.id = 101, .kind = gui::ControlKind::PushButton, .name = "PBOK", .text = "OK", .x = 90, .y = 40,
              .width = 50, .height = 14, .style = gui::ItemStyle::Default}}});
        gui::DIALOGWINDOW w(nullptr, false);
        w.Create("ControlsEnter");
        // Asked for as the base class, which fits the calculating field as well.
        auto* field = w.ControlAs<RIGHTSLE>("MAMOUNT");
        ASSERT_NE(field, nullptr);
        field->FieldSpec(Spec('N', 10, 2, "999,999.99"));
        field->Edit()->setText("     12.50");
        field->NDIRECTION = k.direction;
        field->PROCESSENTERKEY(k.processEnter);
        int pressed = 0;
        QObject::connect(w.ControlAs<gui::PUSHBUTTON>("PBOK")->Button(), &QPushButton::clicked, [&] { ++pressed; });
        w.Show();
        w.Handle()->activateWindow();
        // This dialog now has to be the active window in place of the host, or the field would not
        // get the focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.Handle()));
        field->SetFocus();
        controlstest::Settle();
        Type(field->Edit(), "{ENTER}");
        // Exactly one press: none means the field kept the Enter, two that both the field and the
        // dialog passed it on.
        EXPECT_EQ(pressed, 1);
        // An Enter handed on must leave no trace in the field.
        EXPECT_FALSE(field->MODIFIED());
        EXPECT_EQ(Text(field), "     12.50");
        EXPECT_EQ(beeps, 0);
    }
}

// ---- Values shown under the picture ----

TEST_F(Enter, AValueGivenIsShownAsThePictureShowsIt) {
    struct Case {
        char type;
        int length, decimals;
        const char* picture;
        rt::Value value;
        const char* text;
    } cases[] = {
        {'N', 10, 2, "999,999.99", rt::Value::Decimal(1234.5, 2), "  1,234.50"},
        {'N', 10, 2, "999,999.99", rt::Value::Decimal(0, 2), "      0.00"},
        {'N', 7, 2, "@( 9999.99", rt::Value::Decimal(-12.5, 2), "  (12.50)"},
        {'N', 7, 2, "@( 9999.99", rt::Value::Decimal(12.5, 2), "   12.50 "},
        {'N', 9, 2, "**,**9.99", rt::Value::Decimal(1234, 2), "*1,234.00"},
        {'C', 5, 0, "99:99", rt::Value("12:30"), "12:30"},
        {'C', 5, 0, "99:99", rt::Value("0915"), " 9:15"},
    };
    // The field b is used again for each row, so a new spec has to replace the picture of the row
    // before it completely.
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.picture) + " " + k.value.ToString());
        // The spec comes first, because the value is laid out under the picture in force at that
        // moment.
        b->FieldSpec(Spec(k.type, k.length, k.decimals, k.picture));
        b->Value(k.value);
        EXPECT_EQ(Text(b), k.text);
        // Only numbers are read back: the "(12.50)" shown must return as -12.5. A time can lose
        // its leading zero on display, as "0915" becomes " 9:15".
        if (k.type == 'N') {
            EXPECT_EQ(b->VALUE(), k.value);
        }
        // A value set by the program does not count as an edit by the user.
        EXPECT_FALSE(b->MODIFIED());
    }
}

TEST_F(Enter, ASideButtonKeepsItsPlaceBesideTheFieldAsTheWindowResizes) {
    struct Case {
        const char* controlClass;
        // -1 means that the button covers the field's last pixel column, 2 that there is a gap of
        // two pixels.
        int fromEdge;  // the button's left edge from the field's right edge
    } cases[] = {
        {"DATESLE", -1}, {"PBFILESLE", -1}, {"PBFOLDERSLE", -1}, {"SEARCHSLE", 2}, {"PBCALCSLE", 2},
        {"PBINLINECALCSLE", 2},
    };
    QWidget* form = host->Form();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.controlClass);
        // Made through the class registry, so that one loop can run over classes of different
        // types.
        auto* field = dynamic_cast<RIGHTSLE*>(
            gui::CreateControl(k.controlClass, host.get(), ++ids, gui::POINT{10, 10}, gui::DIMENSION{160, 22}));
        ASSERT_NE(field, nullptr);
        ASSERT_NE(field->PB(), nullptr);
        // Controls made this way are shown explicitly, as the form is already on screen.
        field->SHOW();
        ASSERT_EQ(field->OWNERALIGNMENT(controls::kAlignStretch), controls::kAlignStretch);
        auto fromEdge = [&] {
            const QRect f = field->Edit()->geometry();
            // QRect::right() is the last pixel inside, so + 1 gives the edge: a field at 10 with a
            // width of 100 ends at 109, its edge is 110, and a button at 112 is 2 away.
            return field->PB()->Handle()->x() - (f.right() + 1);
        };
        EXPECT_EQ(fromEdge(), k.fromEdge);
        // The width beside the button while the form is 300 wide; the widths expected below are
        // counted from it.
        const int narrowed = field->Edit()->width();
        // First wider, then narrower again, so both growing and shrinking are covered.
        for (int width : {360, 320}) {
            form->setFixedWidth(width);
            controlstest::Settle();
            // The field takes up the whole change of the form: 60 pixels more at 360, 20 more at
            // 320.
            EXPECT_EQ(field->Edit()->width(), narrowed + width - 300);
            EXPECT_EQ(fromEdge(), k.fromEdge) << width;
        }
        // The next class is measured against a form width of 300, so it has to be restored before
        // the next pass.
        form->setFixedWidth(300);
        controlstest::Settle();
        field->HIDE();
    }
}

// ---- Date fields ----

struct DateCase {
    const char* name;
    const char* start;
    const char* keys;
    const char* text;
    int beeps;
};

void PrintTo(const DateCase& c, std::ostream* os) { *os << c.name; }

class DateKeys : public controlstest::WidgetTest, public ::testing::WithParamInterface<DateCase> {};

// Plus and minus act as commands in a date field: on a date they pass silently, and without one
// they beep.
TEST_P(DateKeys, PlusAndMinusAreNeverTyped) {
    const DateCase& c = GetParam();
    auto* field = Make<RIGHTSLE>(10, 50);
    field->FieldSpec(Spec('D', 8, 0));
    field->Edit()->setText(gui::ToQt(c.start));
    field->SetFocus();
    controlstest::Settle();
    // Drops a selection the arriving focus may have made; otherwise the first typed digit would
    // replace the start text.
    field->Edit()->end(false);
    Type(field->Edit(), c.keys);
    EXPECT_EQ(Text(field), c.text);
    EXPECT_EQ(beeps, c.beeps);
}

// "12/3" is not a complete date, so plus and minus beep once each, two in all. The digits of the
// last row go on from the caret at its end and complete 12/31/2024.
INSTANTIATE_TEST_SUITE_P(
    Dates, DateKeys,
    ::testing::Values(DateCase{"OnADate", "12/31/2024", "+-", "12/31/2024", 0},
                      DateCase{"NoDateBeeps", "12/3", "+-", "12/3", 2},
                      DateCase{"DigitsAreTyped", "12/3", "1/2024", "12/31/2024", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Enter, TodayCommandInADateField) {
    // A fixed day makes the expected text independent of the day the test runs.
    rt::SetTodayForTesting(rt::Date::FromYmd(2025, 3, 7));
    b->FieldSpec(Spec('D', 8, 0));
    // 1 tells the caller that the command was handled. The field turns from a number into a date
    // field just before, which also changes how the text is laid out.
    EXPECT_EQ(b->DISPATCH(gui::Event{gui::WM_COMMAND, controls::kCmdToday, 0, b}), 1);
    EXPECT_EQ(Text(b), "03/07/2025");
    // Unlike a value set by the program, a date chosen by command counts as an edit.
    EXPECT_TRUE(b->MODIFIED());
    // The fixed day is global and must not reach other tests.
    rt::SetTodayForTesting(rt::Date());
}

// ---- Focus, read-only and the side button ----

TEST_F(Enter, RememberedCaretComesBack) {
    b->LREMEMBERPOSITION = true;
    b->SetFocus();
    controlstest::Settle();
    // In "     12.50" the point is at 7, so 8 is just behind it, a place that the field's own
    // focus placement would hardly choose.
    b->Edit()->setCursorPosition(8);
    a->SetFocus();
    controlstest::Settle();
    // The caret is saved as the focus leaves, not when it returns.
    EXPECT_EQ(b->NSAVEDCARET, 8);
    b->SetFocus();
    controlstest::Settle();
    EXPECT_EQ(b->Edit()->cursorPosition(), 8);
    // The remembered caret takes the place of the selection a value would otherwise get on focus.
    EXPECT_FALSE(b->Edit()->hasSelectedText());
}

// Read from a field that SetUp makes and leaves alone, so these are the constructor's values. The
// other tests rely on them, such as direction 1 for Enter.
TEST_F(Enter, NewFieldDefaults) {
    EXPECT_EQ(a->NDIRECTION, 1);
    EXPECT_EQ(a->SYMMETHOD, "SHOWCALENDAR");
    EXPECT_EQ(a->FIRSTDAYOFTHEWEEK, 99u);
    EXPECT_EQ(a->FOCUSSELECT, 2);
    EXPECT_TRUE(a->PROCESSENTERKEY());
    EXPECT_EQ(a->PB(), nullptr);
    EXPECT_EQ(a->CFORMATCHARS, ",()$ ");
}

TEST_F(Enter, ValueAndZeroPad) {
    b->Edit()->setText("  1,234.50");
    EXPECT_EQ(b->VALUE().AsNumber(), 1234.5);
    // Zeros fill the number up to the spec's length of 10, and the thousands separator is dropped:
    // seven whole digits, the point and two decimals.
    EXPECT_EQ(b->ZEROPAD(), "0001234.50");
    // Blanks between the parenthesis and the digits must not hide the sign: under the "@(" picture
    // this reads as -12.5.
    b->Edit()->setText("(  12.50)");
    b->FieldSpec(Spec('N', 7, 2, "@( 9999.99"));
    EXPECT_EQ(b->VALUE().AsNumber(), -12.5);
}

TEST_F(Enter, DisableMakesReadOnlyWithTheButtonAndEnableUndoesBoth) {
    auto* f = Make<controls::PBCALCSLE>(10, 100, 100);
    ASSERT_NE(f->PB(), nullptr);
    f->DISABLE();
    // A disabled field turns read-only, and its button goes with it.
    EXPECT_TRUE(f->READONLY());
    EXPECT_FALSE(f->PB()->IsEnabled());
    f->ENABLE();
    EXPECT_FALSE(f->READONLY());
    EXPECT_TRUE(f->IsEnabled());
    EXPECT_TRUE(f->PB()->IsEnabled());
    f->READONLY(true);
    // Read-only alone is enough to disable the button; the field need not be disabled for it.
    EXPECT_FALSE(f->PB()->IsEnabled());
    f->HIDE();
    // The button is a control of its own, so hiding the field has to hide it as well.
    EXPECT_FALSE(f->PB()->IsVisible());
    f->SHOW();  // shows the button, and a read-only field disables it again
    EXPECT_TRUE(f->PB()->IsVisible());
    // The field was enabled before it was hidden; being shown again while read-only leaves it
    // disabled.
    EXPECT_FALSE(f->IsEnabled());
}

// Registered when the program starts, before any test creates the window by this name.
const gui::Registration byName(gui::DialogTemplate{
    "ControlsByName", "By name", 100, 40, gui::WindowStyle::Caption, "MS Shell Dlg", 8,
    {{.id = 100, .kind = gui::ControlKind::SingleLineEdit, .name = "MPREMIUM", .x = 5, .y = 5, .width = 80,
      .height = 12, .controlClass = "PBCALCSLE"}}});

class ByNameWindow : public gui::DIALOGWINDOW {
public:
    ByNameWindow() : DIALOGWINDOW(nullptr, false) { Create("ControlsByName"); }
};

TEST_F(Enter, ATemplateItemNamesItsControlClass) {
    ByNameWindow w;
    // The window is asked for the derived class, so a template that made a plain edit control
    // would give null here.
    auto* field = w.ControlAs<controls::PBCALCSLE>("MPREMIUM");
    ASSERT_NE(field, nullptr);
    EXPECT_NE(field->PB(), nullptr);
    // A plain field has "SHOWCALENDAR" here; the other name shows that the calculator class did
    // its own set-up.
    EXPECT_EQ(field->SYMMETHOD, "SHOWCALC");
}

TEST_F(Enter, ClassesAreRegisteredByName) {
    for (const char* name : {"RIGHTSLE", "CALCSLE", "PBCALCSLE", "INLINECALCSLE", "PBINLINECALCSLE",
                             "WMBITMAPBUTTON", "SLEBUTTON"}) {
        // Goes through the same lookup by name that templates use, so a class left out of the
        // registry fails here under its own name.
        gui::CONTROL* made = gui::CreateControl(name, host.get(), 900, gui::POINT{10, 10}, gui::DIMENSION{120, 22});
        EXPECT_NE(made, nullptr) << name;
    }
    // The lower-case spelling must find the class too, and the cast makes sure it is a calculator
    // field and not some other control.
    EXPECT_NE(dynamic_cast<controls::CALCSLE*>(gui::CreateControl("calcsle", host.get(), 901, {10, 10}, {120, 22})),
              nullptr);
}

}  // namespace
