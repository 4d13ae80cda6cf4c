// The inline calculator field: calculations typed into the field, Enter
// evaluating once and then moving on.
#include "fixture.h"

#include "controls/inlinecalcsle.h"

#include "gui/cp1252.h"

#include <QLineEdit>

#include <ostream>

namespace {

using controls::INLINECALCSLE;
using controlstest::Spec;
using controlstest::Type;

struct InlineCase {
    const char* name;
    const char* keys;   // typed into the field after it got the focus
    const char* text;   // the field's text afterwards
    bool focusStays;    // the field still has the focus
    int beeps = 0;
};

void PrintTo(const InlineCase& c, std::ostream* os) { *os << c.name; }

class Inline : public controlstest::WidgetTest, public ::testing::WithParamInterface<InlineCase> {};

// The second field exists to receive the focus: when an Enter moves on, it must land there and not
// merely leave the first field.
TEST_P(Inline, TypedCalculation) {
    const InlineCase& c = GetParam();
    auto* field = Make<INLINECALCSLE>(10, 10);
    auto* next = Make<controls::RIGHTSLE>(10, 50);
    field->FieldSpec(Spec('N', 9, 2, "99,999.99"));
    // Nine characters, as wide as the picture: five blanks and "0.00".
    field->Edit()->setText("     0.00");
    field->SetFocus();
    controlstest::Settle();
    Type(field->Edit(), c.keys);
    EXPECT_EQ(gui::FromQt(field->Edit()->text()), c.text);
    EXPECT_EQ(field->HasFocus(), c.focusStays);
    EXPECT_EQ(next->HasFocus(), !c.focusStays);
    EXPECT_EQ(beeps, c.beeps);
}

// A first Enter evaluates a pending calculation and stays; with nothing pending it moves on.
// Operations run from left to right without precedence, so 2+3*4 is (2+3)*4 = 20 and not 14. When
// evaluating fails, the operand typed last stays in the field with one beep: 5/0 keeps 0.00, and
// 99999*9 = 899,991 has six whole digits where the picture has five, so 9.00 remains.
INSTANTIATE_TEST_SUITE_P(
    Sequences, Inline,
    ::testing::Values(
        InlineCase{"OperandShown", "120*3", "     3.00", true},
        InlineCase{"FirstEnterEvaluates", "120*3{ENTER}", "   360.00", true},
        InlineCase{"SecondEnterMovesOn", "120*3{ENTER}{ENTER}", "   360.00", false},
        InlineCase{"EnterWithNothingTypedMovesOn", "{ENTER}", "     0.00", false},
        InlineCase{"Chained", "2+3*4{ENTER}", "    20.00", true},
        InlineCase{"EqualsIsNotTheEnter", "2+3={ENTER}", "     7.00", true},
        InlineCase{"EqualsThenTwoEnters", "2+3={ENTER}{ENTER}", "     7.00", false},
        InlineCase{"LettersDropped", "12a%3", "   123.00", true},
        InlineCase{"ClearGivesZero", "12+3c", "     0.00", true},
        InlineCase{"ErrorLeavesTheFieldAndBeeps", "5/0{ENTER}", "     0.00", true, 1},
        InlineCase{"TooLargeForThePictureBeeps", "99999*9{ENTER}", "     9.00", true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

class InlineField : public controlstest::WidgetTest {};

// The "5+" typed before the focus leaves must still be pending afterwards: 5+3 gives 8.00, while a
// dropped operation would leave just the 3.00.
TEST_F(InlineField, PendingOperationSurvivesAFocusChange) {
    auto* field = Make<INLINECALCSLE>(10, 10);
    auto* other = Make<controls::RIGHTSLE>(10, 50);
    field->FieldSpec(Spec('N', 9, 2, "99,999.99"));
    field->SetFocus();
    controlstest::Settle();
    Type(field->Edit(), "5+");
    other->SetFocus();
    controlstest::Settle();
    field->SetFocus();
    controlstest::Settle();
    Type(field->Edit(), "3{ENTER}");
    EXPECT_EQ(gui::FromQt(field->Edit()->text()), "     8.00");
}

// The window setting would take the first Enter for moving the focus. The field must get it first,
// show 42.00 and keep the focus, although a second field is there to move to.
TEST_F(InlineField, AWindowWhoseEnterMovesOnLeavesEnterToTheField) {
    host->EnterMovesToNextField(true);
    auto* field = Make<INLINECALCSLE>(10, 10);
    Make<controls::RIGHTSLE>(10, 50);
    field->FieldSpec(Spec('N', 9, 2, "99,999.99"));
    field->SetFocus();
    controlstest::Settle();
    Type(field->Edit(), "6*7{ENTER}");
    EXPECT_EQ(gui::FromQt(field->Edit()->text()), "    42.00");
    EXPECT_TRUE(field->HasFocus());
}

// Had the keys been taken, 4+2 would show 6.00.
TEST_F(InlineField, ReadOnlyTakesNoCalculation) {
    auto* field = Make<INLINECALCSLE>(10, 10);
    field->FieldSpec(Spec('N', 9, 2, "99,999.99"));
    field->Edit()->setText("     4.00");
    field->READONLY(true);
    field->SetFocus();
    controlstest::Settle();
    Type(field->Edit(), "+2{ENTER}");
    EXPECT_EQ(gui::FromQt(field->Edit()->text()), "     4.00");
}

}  // namespace
