// The popup calculator: keys by mouse and keyboard, memory, SAVE/EXIT and
// QUIT through a calculator field, and its place beside the field.
#include "fixture.h"

#include "controls/bitmap_button.h"
#include "controls/calcsle.h"
#include "controls/popupcalc.h"

#include "gui/cp1252.h"

#include "runtime/numsettings.h"

#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QScreen>
#include <QTimer>

#include <ostream>

namespace {

using controls::POPUPCALC;
using controlstest::Spec;
using controlstest::Type;

std::string Text(controls::RIGHTSLE* f) { return gui::FromQt(f->Edit()->text()); }
std::string Display(const POPUPCALC& c) { return c.DISPLAYZ->TextValue(); }

// "[NAME]" clicks the key of that name with the mouse; everything else is
// typed into the display.
void Press(POPUPCALC& calc, const std::string& keys) {
    // Each pass takes either one bracketed key name or the whole run of text up to the next
    // bracket, so clicks and typing happen in the order written.
    for (size_t i = 0; i < keys.size();) {
        if (keys[i] == '[') {
            const size_t end = keys.find(']', i);
            auto* key = calc.ControlAs<gui::PUSHBUTTON>(keys.substr(i + 1, end - i - 1));
            // The assertion leaves only this helper; the calling test goes on, with the failure
            // recorded and the remaining keys not pressed.
            ASSERT_NE(key, nullptr) << keys.substr(i + 1, end - i - 1);
            QTest::mouseClick(key->Button(), Qt::LeftButton);
            controlstest::Settle();
            i = end + 1;
        } else {
            // Without another '[' find gives npos, which min turns into the end of the string. The
            // run goes to Type, so "{ENTER}" and "{BS}" work inside it.
            const size_t end = std::min(keys.find('[', i), keys.size());
            Type(calc.DISPLAYZ->Edit(), keys.substr(i, end - i));
            i = end;
        }
    }
}

struct CalcCase {
    const char* name;
    const char* start;  // the start value; "" none
    const char* keys;
    const char* display;
};

void PrintTo(const CalcCase& c, std::ostream* os) { *os << c.name; }

class Keys : public controlstest::WidgetTest, public ::testing::WithParamInterface<CalcCase> {};

TEST_P(Keys, GiveTheDisplay) {
    const CalcCase& c = GetParam();
    // An empty start stands for no value at all, which is passed as an empty Value and not as an
    // empty string.
    POPUPCALC calc(host.get(), *c.start ? rt::Value(c.start) : rt::Value());
    calc.Handle()->show();
    controlstest::Settle();
    Press(calc, c.keys);
    EXPECT_EQ(Display(calc), c.display);
    // An "Error" display is silent as well; the beep comes only when a field refuses the result,
    // as the field cases further down expect.
    EXPECT_EQ(beeps, 0);
}

// Typed numbers show as typed, results carry a closing point: "5" against "5.". Operations chain
// from left to right, so 2+3*4= is 20. A second "=" after 2+3 adds the 2 again, giving 7 and not
// 8. Percent is taken of the first operand: 10 percent of 200 is 20, so 200+10 percent shows 220.
// Clearing the entry in 5+4 drops the 4 but keeps the 5+, and 2= then gives 7. After "Error" an
// operator or a typed c does nothing; a digit or the clear key ends the state.
INSTANTIATE_TEST_SUITE_P(
    Sequences, Keys,
    ::testing::Values(
        CalcCase{"NoStartValue", "", "", "0.0"},
        CalcCase{"DigitKeyAppendsToTheStart", "", "[B5]", "0.05"},
        // The display opens with its text selected: a typed digit replaces it.
        CalcCase{"TypedDigitReplacesTheStart", "12.5", "5", "5"},
        CalcCase{"ZeroStart", "0", "[B5]", "0.5"},
        CalcCase{"StartValueThenDigitKey", "12.5", "[B3]", "12.53"},
        CalcCase{"AddTyped", "", "[BCLEAR]2+3=", "5."},
        CalcCase{"AddClicked", "", "[BCLEAR][B2][BPLUS][B3][BEQUALS]", "5."},
        CalcCase{"EqualsRepeats", "", "[BCLEAR]2+3==", "7."},
        CalcCase{"Chaining", "", "[BCLEAR]2+3*4=", "20."},
        CalcCase{"EnterIsEquals", "", "[BCLEAR]6*7{ENTER}", "42."},
        CalcCase{"Percent", "", "[BCLEAR]200+10[BPERCENT]", "220."},
        CalcCase{"Power", "", "[BCLEAR]2[BPOWER]10=", "1024."},
        CalcCase{"SquareRoot", "", "[BCLEAR]9[BSQUAREROOT]", "3."},
        CalcCase{"Reciprocal", "", "[BCLEAR]4[BINVERT]", "0.25"},
        CalcCase{"DivideByZero", "", "[BCLEAR]1/0=", "Error"},
        CalcCase{"TypedCClears", "", "[BCLEAR]5+3c", "0.0"},
        CalcCase{"ErrorRefusesOperations", "", "[BCLEAR]1/0=+c", "Error"},
        CalcCase{"DigitAfterErrorStartsAgain", "", "[BCLEAR]1/0=7", "7"},
        CalcCase{"SecondPointMovesTheFirst", "", "[BCLEAR]1.2.3", "123."},
        CalcCase{"PointFirst", "", "[BCLEAR].", "0."},
        CalcCase{"DoubleZero", "", "[BCLEAR]00", "0"},
        CalcCase{"PowerAndPercentCannotBeTyped", "", "[BCLEAR]2^%a", "2"},
        CalcCase{"BackspaceAfterResultEmpties", "", "[BCLEAR]2+3={BS}", ""},
        CalcCase{"PlusMinus", "", "[BCLEAR]3[BPLUSMINUS]", "-3"},
        CalcCase{"PlusMinusTwice", "", "[BCLEAR]3[BPLUSMINUS][BPLUSMINUS]", "3"},
        CalcCase{"ClearEntryKeepsTheOperation", "", "[BCLEAR]5+4[BCLEARENTRY]2=", "7."},
        CalcCase{"ClearKeyClearsAnError", "", "[BCLEAR]1/0=[BCLEAR]", "0.0"}),
    [](const auto& info) { return std::string(info.param.name); });

class Calculator : public controlstest::WidgetTest {};

// Measures each button's label with the button's own font, so a change of font or key size that
// would cut a label off fails here.
TEST_F(Calculator, KeysShowTheirWholeLabelsInTheKeyFont) {
    POPUPCALC calc(host.get(), rt::Value());
    calc.Handle()->show();
    EXPECT_EQ(calc.Caption(), "Calculator");
    EXPECT_FALSE(calc.Handle()->windowIcon().isNull());
    int keys = 0;
    for (const auto& control : calc.Controls()) {
        auto* key = dynamic_cast<gui::PUSHBUTTON*>(control.get());
        if (!key) continue;
        QPushButton* b = key->Button();
        const QFontMetrics m(b->font());
        // One pixel is kept free on either side of the text.
        EXPECT_LE(m.horizontalAdvance(b->text()), b->width() - 2) << key->Name();
        EXPECT_LE(m.height(), b->height()) << key->Name();
        // Buttons with a lower control ID are measured too, but they are left out of the count and
        // of the bold check.
        if (control->ControlID() >= 103) {
            ++keys;
            EXPECT_TRUE(b->font().bold()) << key->Name();
        }
    }
    EXPECT_EQ(keys, 28);
}

// One calculator is used throughout, so each step starts from the memory and display the step
// before it left.
TEST_F(Calculator, MemoryKeys) {
    POPUPCALC calc(host.get(), rt::Value());
    calc.Handle()->show();
    EXPECT_EQ(calc.MEMTEXT->TextValue(), "Memory Contents");
    // The "=" turns the typed 5 into the result "5.", and the memory text shows it in that form.
    Press(calc, "[BCLEAR]5=[BMEMPLUS]");
    EXPECT_EQ(calc.MEMTEXT->TextValue(), "M=          5.");
    Press(calc, "[BCLEAR][BMEMRECALL]");
    // The recalled number comes with its leading blanks.
    EXPECT_EQ(Display(calc), "          5.");
    // Those blanks must not spoil the number: the recalled 5 is added to the 5 in memory, giving
    // 10.
    Press(calc, "[BMEMPLUS]");
    EXPECT_EQ(calc.MEMTEXT->TextValue(), "M=          10.");
    // 10 - 10 leaves a memory of 0, and a zero memory shows an empty text, not "M=" with a zero.
    Press(calc, "[BCLEAR]10[BMEMMINUS]");
    EXPECT_EQ(calc.FMEMORY(), 0);
    EXPECT_EQ(calc.MEMTEXT->TextValue(), "");
    // Multiplying the empty memory by 3 leaves it at 0, so the text stays empty.
    Press(calc, "[BCLEAR]3[BMEMTIMES]");
    EXPECT_EQ(calc.MEMTEXT->TextValue(), "");
    // The memory is filled first, so that the clear key has something to remove.
    Press(calc, "[BMEMPLUS][BMEMCLEAR]");
    EXPECT_EQ(calc.FMEMORY(), 0);
    EXPECT_EQ(calc.MEMTEXT->TextValue(), "");
}

TEST_F(Calculator, ClosingPutsTheCallersFixedSettingBack) {
    // The calculator switches the fixed setting off while it is open, so it is switched on here to
    // tell "put back" from "left off".
    rt::SetFixed(true);
    {
        POPUPCALC calc(host.get(), rt::Value("2"));
        EXPECT_FALSE(rt::SetFixed());  // off while it is open
        // Closes the popup by the method behind its QUIT key. The setting is checked after the
        // block, when the calculator has been destroyed too.
        calc.QUITBUTTON();
    }
    EXPECT_TRUE(rt::SetFixed());
    // The setting outlives the calculator, so it is switched off for the tests that follow.
    rt::SetFixed(false);
}

// ---- Through a calculator field ----

enum class Opener { DoubleClick, CtrlEnter, SideButton };

// One row is a full round trip: a way to open the calculator from a field holding 12.50, keys, a
// way to close it, and what the field must hold afterwards.
struct FieldCase {
    const char* name;
    Opener opener;
    const char* keys;     // pressed in the calculator
    const char* closeBy;  // "SAVEEXITBUTTON", "QUITBUTTON" or "{ESC}"
    const char* text;     // the field's text afterwards
    bool modified;
    int beeps;
};

void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

class ThroughField : public controlstest::WidgetTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(ThroughField, DoubleClickOpensAndClosingDecides) {
    const FieldCase& c = GetParam();
    // Only the PB class has a side button to click; the other two openers work on the plain
    // calculator field.
    controls::CALCSLE* field = c.opener == Opener::SideButton ? Make<controls::PBCALCSLE>(10, 50)
                                                               : Make<controls::CALCSLE>(10, 50);
    field->FieldSpec(Spec('N', 9, 2, "99,999.99"));
    field->Edit()->setText("    12.50");
    // Cleared after the text is set, so that a later true can only come from the calculator.
    field->MODIFIED(false);
    std::string opened;
    // Armed before the popup is opened, as these keys have to be pressed while it is up.
    WhenModal([&](QWidget* dialog) {
        auto* calc = dynamic_cast<POPUPCALC*>(gui::WINDOW::FromWidget(dialog));
        // A failed assertion leaves just this callback; the fixture then rejects the open dialog,
        // so the test can still end.
        ASSERT_NE(calc, nullptr);
        // Read before any key is pressed; if the callback never gets this far, the string stays
        // empty and the check against "12.5" fails.
        opened = Display(*calc);
        Press(*calc, c.keys);
        if (std::string(c.closeBy) == "{ESC}") Type(calc->DISPLAYZ->Edit(), "{ESC}");
        else Press(*calc, std::string("[") + c.closeBy + "]");
    });
    switch (c.opener) {
    case Opener::DoubleClick: QTest::mouseDClick(field->Edit(), Qt::LeftButton); break;
    case Opener::CtrlEnter: Type(field->Edit(), "{^ENTER}"); break;
    case Opener::SideButton: QTest::mouseClick(field->PB()->Handle(), Qt::LeftButton); break;
    }
    controlstest::Settle();
    // The picture's blanks and the closing zero are gone: "    12.50" opens as "12.5".
    EXPECT_EQ(opened, "12.5");
    EXPECT_EQ(Text(field), c.text);
    EXPECT_EQ(field->MODIFIED(), c.modified);
    EXPECT_EQ(beeps, c.beeps);
    // Whichever way the calculator was opened, even by the side button, the focus must be back in
    // the edit.
    EXPECT_EQ(field->Edit()->window()->focusWidget(), field->Edit());
}

// The display opens with its text selected, yet an operator keeps the value: +10 makes 12.5 + 10 =
// 22.50 and *2 makes 25.00. Leaving by QUIT or Escape drops even a finished result. 12.5 * 10000
// is 125,000, six whole digits where "99,999.99" has five, so SAVE/EXIT leaves 12.50 and the
// modified flag alone.
INSTANTIATE_TEST_SUITE_P(
    Endings, ThroughField,
    ::testing::Values(
        // SAVE/EXIT finishes the pending addition.
        FieldCase{"SaveFinishesTheOperation", Opener::DoubleClick, "+10", "SAVEEXITBUTTON", "    22.50", true, 0},
        FieldCase{"SaveFromTheSideButton", Opener::SideButton, "*2", "SAVEEXITBUTTON", "    25.00", true, 0},
        FieldCase{"QuitLeavesTheField", Opener::CtrlEnter, "+10=", "QUITBUTTON", "    12.50", false, 0},
        FieldCase{"EscapeLeavesTheField", Opener::SideButton, "+10=", "{ESC}", "    12.50", false, 0},
        // "Error", or a result the picture cannot show: unchanged, a beep.
        FieldCase{"ErrorIsRefused", Opener::CtrlEnter, "/0=", "SAVEEXITBUTTON", "    12.50", false, 1},
        FieldCase{"TooLargeIsRefused", Opener::SideButton, "*10000=", "SAVEEXITBUTTON", "    12.50", false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Calculator, AClickPlacesTheCaretForTheNextDigit) {
    auto* field = Make<controls::CALCSLE>(10, 50);
    field->FieldSpec(Spec('N', 9, 2, "99,999.99"));
    field->Edit()->setText("    12.50");
    field->FOCUSSELECT = 0;
    field->OBEYFOCUS(true);
    field->SetFocus();
    controlstest::Settle();
    // While this flag is set the next digit replaces the whole value, so the click below has to
    // clear it.
    ASSERT_TRUE(field->LALLSELECTED);
    // A click into the text; the caret then stands just before the point.
    QTest::mouseClick(field->Edit(), Qt::LeftButton);
    EXPECT_FALSE(field->LALLSELECTED);
    // Four blanks and "12" fill positions 0 to 5, so 6 is just before the point. The 3 goes in
    // there and uses up one blank: 123.50.
    field->Edit()->setCursorPosition(6);
    Type(field->Edit(), "3");
    EXPECT_EQ(Text(field), "   123.50");
}

TEST_F(Calculator, ContextMenuAndReadOnly) {
    auto* field = Make<controls::CALCSLE>(10, 50);
    field->FieldSpec(Spec('N', 9, 2, "99,999.99"));
    field->Edit()->setText("     3.00");
    int opened = 0;
    // Both waiters are armed before the menu is asked for: the menu callback picks the item, and
    // the modal callback then finds the calculator that the item opens.
    WhenModal([&](QWidget* dialog) {
        auto* calc = dynamic_cast<POPUPCALC*>(gui::WINDOW::FromWidget(dialog));
        ++opened;
        Press(*calc, "*2[SAVEEXITBUTTON]");
    });
    // The context menu's one item "&Calculator".
    WhenMenu([](QMenu* menu) {
        ASSERT_EQ(menu->actions().size(), 1);
        EXPECT_EQ(menu->actions()[0]->text(), "&Calculator");
        QTest::keyClick(menu, Qt::Key_C);  // its mnemonic
    });
    // Sent straight to the field's handler, so the test needs no right-click position.
    field->Messages()->Send(gui::Event{gui::WM_CONTEXTMENU, 0, 0, field});
    controlstest::Settle();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Text(field), "     6.00");
    // Another command goes to the base field; read-only opens nothing.
    EXPECT_EQ(field->DISPATCH(gui::Event{gui::WM_COMMAND, 22569, 0, field}), 0);
    field->READONLY(true);
    QTest::mouseDClick(field->Edit(), Qt::LeftButton);
    field->DISPATCH(gui::Event{gui::WM_COMMAND, 22568, 0, field});
    controlstest::Settle();
    EXPECT_EQ(opened, 1);
}

// ---- Placement ----

// The field's top so near the bottom that the popup fits under the field's
// top but not under the field: a popup under it would leave the screen.
constexpr int kJustAboveTheBottom = 99999;

// The last two members name the side of the field the popup must turn to when the usual place,
// under the field and in line with its left edge, will not do.
struct PlaceCase {
    const char* name;
    int fieldX, fieldY;  // the field's top-left on the screen; negative: from the right or bottom
    bool above;
    bool rightAligned;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class Placement : public controlstest::WidgetTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(Placement, BesideTheField) {
    const PlaceCase& c = GetParam();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    auto* field = Make<controls::CALCSLE>(10, 10);
    POPUPCALC calc(host.get(), rt::Value());
    // Measured with the frame, since the title bar takes up screen space as well.
    const int popupHeight = calc.Handle()->frameGeometry().height();
    // QRect::right() is the last pixel inside, hence the + 1: on a screen 1920 wide starting at 0,
    // -100 gives 1919 + 1 - 100 = 1820.
    const int x = c.fieldX < 0 ? screen.right() + 1 + c.fieldX : c.fieldX;
    // The marker leaves 12 pixels under a popup that starts at the field's top. Put under the
    // field it starts 24 lower, 2 for the gap and 22 for the field, and would end 12 pixels below
    // the screen.
    const int y = c.fieldY == kJustAboveTheBottom ? screen.bottom() + 1 - popupHeight - 12
                  : c.fieldY < 0                  ? screen.bottom() + 1 + c.fieldY
                                                  : c.fieldY;
    // Moves the host by the distance from where the edit is now to where it should be, so the
    // window frame and the field's place in the form need not be known.
    host->Handle()->move(host->Handle()->pos() + QPoint(x, y) - field->Edit()->mapToGlobal(QPoint(0, 0)));
    controlstest::Settle();
    const QRect f(field->Edit()->mapToGlobal(QPoint(0, 0)), field->Edit()->size());
    // The window system decides where a window really goes; if it put the host elsewhere, the
    // checks below would judge the wrong case.
    ASSERT_EQ(f.top(), y);
    field->SETORIGIN(calc.Handle());
    const QRect p = calc.Handle()->frameGeometry();
    // Above the field the popup's lower edge stays 2 pixels clear of it; below, its upper edge
    // does.
    if (c.above) EXPECT_EQ(p.top(), f.top() - 2 - p.height());
    else EXPECT_EQ(p.top(), f.top() + 2 + f.height());
    // Sideways the popup is set 2 pixels in from the field's edge: its right edge from the field's
    // right, or its left edge from the field's left.
    if (c.rightAligned) EXPECT_EQ(p.left(), f.left() + f.width() - 2 - p.width());
    else EXPECT_EQ(p.left(), f.left() + 2);
    EXPECT_GE(p.top(), screen.top());
    EXPECT_LE(p.top() + p.height(), screen.bottom() + 1);
}

// -60 puts the field's top 60 pixels above the lower edge; less 24 for the field and gap, 36
// remain, too few for the popup. The last row needs both turns at once.
INSTANTIATE_TEST_SUITE_P(
    Edges, Placement,
    ::testing::Values(PlaceCase{"TopLeft", 20, 20, false, false},
                      PlaceCase{"NearTheBottom", 20, -60, true, false},
                      PlaceCase{"JustAboveTheBottom", 20, kJustAboveTheBottom, true, false},
                      PlaceCase{"NearTheRight", -100, 20, false, true},
                      PlaceCase{"BottomRight", -100, -60, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
