#include "controls/engine/popup_calc.h"

#include "runtime/numsettings.h"
#include "runtime/settings.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

namespace {

using controls::PopupCalculator;

// Keys of the popup: digits, "." (point key), "+-*/^%=SI" (operation keys),
// "C" (the C key), "E" (CE), "c" (a typed "c", which goes through the
// operation like "+").
void Press(PopupCalculator& calc, const std::string& keys) {
    for (char k : keys) {
        if (k >= '0' && k <= '9') calc.Digit(k);
        else if (k == '.') calc.BDOT();
        else if (k == 'C') calc.BCLEARKEY();
        else if (k == 'E') calc.BCLEARENTRY();
        else calc.Operation(k);
    }
}

struct CalcCase {
    const char* keys;
    const char* display;
    bool error;
    int operandCount;
    int decimals = -1;  // the runtime's decimals setting afterwards; -1: not checked
};

void PrintTo(const CalcCase& c, std::ostream* os) {
    *os << c.keys;
}

class PopupKeys : public ::testing::TestWithParam<CalcCase> {};

TEST_P(PopupKeys, DisplayAndState) {
    rt::SettingsGuard guard;
    const CalcCase& c = GetParam();
    PopupCalculator calc;
    calc.POSTINIT(rt::Value());
    Press(calc, c.keys);
    EXPECT_EQ(calc.display, c.display) << c.keys;
    EXPECT_EQ(calc.LERROR, c.error) << c.keys;
    EXPECT_EQ(calc.NOPERAND, c.operandCount) << c.keys;
    if (c.decimals >= 0) {
        EXPECT_EQ(rt::SetDecimal(), c.decimals) << c.keys;
    }
    // After an operation the caret stands after the last character (the C
    // and CE keys do not run the operation).
    const char last = std::string(c.keys).back();
    if (last != 'C' && last != 'E') {
        EXPECT_EQ(calc.caret, static_cast<int>(calc.display.size())) << c.keys;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PopupKeys, ::testing::Values(
    CalcCase{"5", "0.05", false, 1},                 // the first digit after opening is appended to "0.0"
    CalcCase{"C5", "5", false, 1},                    // after C it replaces the display
    CalcCase{"E5", "5", false, 1},                    // and after CE
    CalcCase{"C2+3=", "5.", false, 1, 0},
    CalcCase{"C2+3==", "7.", false, 1},
    CalcCase{"C2+3===", "9.", false, 1},
    CalcCase{"C2+3*", "5.", false, 2},                // chaining
    CalcCase{"C2+3*4=", "20.", false, 1},
    CalcCase{"C10-4-", "6.", false, 2},
    CalcCase{"C10-4-1=", "5.", false, 1},
    CalcCase{"C200+10%", "220.", false, 1},
    CalcCase{"C200-10%", "180.", false, 1},
    CalcCase{"C200*10%", "4000.", false, 1},
    CalcCase{"C200/10%", "10.", false, 1},
    CalcCase{"C200%10=", "20.", false, 1},
    CalcCase{"C2+^3=", "5.", false, 1},               // "^" with a second operand pending does nothing
    CalcCase{"C2^10=", "1024.", false, 1},
    CalcCase{"C1/0=", "Error", true, 1},
    CalcCase{"C1/0=+", "Error", true, 1},             // refused while the error shows
    CalcCase{"C1/0=c", "Error", true, 1},
    CalcCase{"C1/0=5", "5", false, 1},                // the next digit clears the error
    CalcCase{"C1/0=C", "0.0", false, 1},              // the C key clears it too
    CalcCase{"C4I", "0.25", false, 1},
    CalcCase{"C0I", "Error", true, 1},
    CalcCase{"C9S", "3.", false, 1},
    CalcCase{"C2+9S", "3.", false, 2},                // the operand count stays
    CalcCase{"C2+0I", "Error", true, 2},
    CalcCase{"C999999999999998+1=", "999999999999999.", false, 1},
    CalcCase{"C999999999999999+1=", "Error", true, 1},
    CalcCase{"C1/3=", "0.3333333333333333", false, 1, 16},
    CalcCase{"C1-1.5=", "-0.5", false, 1, 1},         // keeps its value between -1 and 0
    CalcCase{"C1-1.5=*2=", "-1.", false, 1},
    CalcCase{"C1-1.0001=", "-0.0001", false, 1},
    CalcCase{"C0-8=^.5=", "Error", true, 1},          // no real result
    CalcCase{"C0-9=S", "Error", true, 1},
    CalcCase{"C2+3E4=", "6.", false, 1},              // CE keeps the pending operation
    CalcCase{"C1.2.3", "1.23", false, 1},             // a second point is not added
    CalcCase{"C12.50=", "12.5", false, 1}));          // "=" first: 0 + the shown value

TEST(PopupCalc, EmptyCodeAndPointChangeNoState) {
    rt::SettingsGuard guard;
    PopupCalculator calc;
    calc.POSTINIT(rt::Value());
    Press(calc, "C2+3");
    const PopupCalculator before = calc;
    calc.DOOPERATION("");
    calc.DOOPERATION(".");
    calc.DOOPERATION("x");
    calc.DOOPERATION("++");
    EXPECT_EQ(calc.display, before.display);
    EXPECT_EQ(calc.NOPERAND, before.NOPERAND);
    EXPECT_EQ(calc.SOPERATION, before.SOPERATION);
    EXPECT_EQ(calc.FOPERAND1, before.FOPERAND1);
    EXPECT_EQ(calc.LENTRYOPEN, before.LENTRYOPEN);
    EXPECT_EQ(calc.focusRequests, before.focusRequests + 4);  // only the finishing step ran
}

TEST(PopupCalc, DecimalsSettingFollowsTheTexts) {
    rt::SettingsGuard guard;
    PopupCalculator calc;
    rt::SetDecimal(2);
    EXPECT_DOUBLE_EQ(calc.STRINGTOFLOAT("12.345"), 12.345);
    EXPECT_EQ(rt::SetDecimal(), 3);
    calc.STRINGTOFLOAT("1.5");
    EXPECT_EQ(rt::SetDecimal(), 3);  // never lowered by reading
    EXPECT_EQ(calc.FLOATTOSTRING(2.5), "2.5");
    EXPECT_EQ(rt::SetDecimal(), 1);  // set by showing, lower or higher
    EXPECT_EQ(calc.FLOATTOSTRING(0), "0.");
    EXPECT_EQ(rt::SetDecimal(), 0);
    EXPECT_EQ(calc.FLOATTOSTRING(-999999999999999.0), "-999999999999999.");
}

TEST(PopupCalc, ErrorShowsErrorWhateverTheValueAndReadsZero) {
    rt::SettingsGuard guard;
    PopupCalculator calc;
    calc.LERROR = true;
    EXPECT_EQ(calc.FLOATTOSTRING(5), "Error");
    EXPECT_EQ(calc.STRINGTOFLOAT("5"), 0);
    EXPECT_FALSE(calc.LENTRYOPEN);
    EXPECT_EQ(calc.NOPERAND, 1);
}

struct StartCase {
    rt::Value start;
    const char* display;
    bool error;
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << (c.start.IsNil() ? std::string("NIL") : "'" + c.start.ToString() + "'");
}

class PopupStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(PopupStart, ShowsTheCallersValue) {
    rt::SettingsGuard guard;
    rt::SetFixed(true);
    rt::SetScience(true);
    PopupCalculator calc;
    calc.POSTINIT(GetParam().start);
    EXPECT_EQ(calc.display, GetParam().display);
    EXPECT_EQ(calc.LERROR, GetParam().error);
    EXPECT_TRUE(calc.LOLDFIXED);
    EXPECT_FALSE(rt::SetFixed());
    EXPECT_FALSE(rt::SetScience());
    calc.CLOSE();
    EXPECT_TRUE(rt::SetFixed());
}

INSTANTIATE_TEST_SUITE_P(Table, PopupStart, ::testing::Values(
    StartCase{rt::Value("     12.50"), "12.5", false},
    StartCase{rt::Value("         0"), "0.", false},
    StartCase{rt::Value("   "), "0.0", false},
    StartCase{rt::Value(), "0.0", false},
    StartCase{rt::Value(0), "0.0", false},
    StartCase{rt::Value(5), "Error", true}));

// Opened on a field showing 12.5.
class PopupOnTwelveFifty : public ::testing::Test {
protected:
    void SetUp() override { calc_.POSTINIT(rt::Value("12.5")); }
    rt::SettingsGuard guard_;
    PopupCalculator calc_;
};

TEST_F(PopupOnTwelveFifty, SaveExitCompletesThePendingOperation) {
    Press(calc_, "+10");
    calc_.SAVEEXITBUTTON();
    EXPECT_EQ(calc_.SEXPORT, "22.5");
    EXPECT_EQ(calc_.endCode, 1);
}

TEST_F(PopupOnTwelveFifty, QuitLeavesNoResult) {
    Press(calc_, "+10");
    calc_.QUITBUTTON();
    EXPECT_EQ(calc_.SEXPORT, "");
    EXPECT_EQ(calc_.endCode, 0);
}

TEST_F(PopupOnTwelveFifty, FirstDigitIsAppended) {
    Press(calc_, "3");
    EXPECT_EQ(calc_.display, "12.53");
}

}  // namespace
