// The bitmap buttons: released and pressed images, the two-state button,
// and the side button that posts its message to the field.
#include "fixture.h"

#include "controls/bitmap_button.h"
#include "controls/calcsle.h"

#include <QLineEdit>
#include <QPushButton>

#include <ostream>
#include <vector>

namespace {

using controls::WMBITMAPBUTTON;

struct StateCase {
    const char* name;
    bool twoState;
    std::vector<bool> downAfterEachStep;  // press, release, press, release ...
};

void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

// Serves both TEST_P and TEST_F tests. A TEST_F test here must not call GetParam, because it runs
// without a parameter.
class States : public controlstest::WidgetTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(States, FollowPressAndRelease) {
    const StateCase& c = GetParam();
    auto* b = Make<WMBITMAPBUTTON>(10, 10, 30, 20);
    b->LTWOSTATE = c.twoState;
    QPushButton* w = b->Button();
    for (size_t i = 0; i < c.downAfterEachStep.size(); ++i) {
        // Even steps press and odd steps release, so the expected list has to begin with a press.
        if (i % 2 == 0) QTest::mousePress(w, Qt::LeftButton);
        else QTest::mouseRelease(w, Qt::LeftButton);
        EXPECT_EQ(b->LDOWN, c.downAfterEachStep[i]) << "step " << i;
    }
}

// A one-state button is down only while it is held. A two-state button stays down after the first
// release, comes up at the second and stays down again at the third; a press shows it down in each
// case.
INSTANTIATE_TEST_SUITE_P(
    Buttons, States,
    ::testing::Values(StateCase{"OneState", false, {true, false, true, false}},
                      StateCase{"TwoStateOnThenOff", true, {true, true, true, false, true, true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(States, ImagesAreDrawnAtTheirSize) {
    auto* b = Make<WMBITMAPBUTTON>(10, 10, 30, 20);
    b->HBITMAPUP = gui::BITMAP("CALCUP");
    b->HBITMAPDOWN = gui::BITMAP("CALCDN");
    EXPECT_EQ(b->HBITMAPUP.Size().width, 30);
    EXPECT_EQ(b->HBITMAPUP.Size().height, 20);
    const QImage up = b->Button()->grab().toImage();
    QTest::mousePress(b->Button(), Qt::LeftButton);
    const QImage down = b->Button()->grab().toImage();
    QTest::mouseRelease(b->Button(), Qt::LeftButton);
    // QImage's comparison also takes the pixel format into account, so the bitmap is converted to
    // the format of the grabbed picture first.
    EXPECT_EQ(up, b->HBITMAPUP.Pixmap().toImage().convertToFormat(up.format()));
    EXPECT_EQ(down, b->HBITMAPDOWN.Pixmap().toImage().convertToFormat(down.format()));
    b->DESTROY();
    EXPECT_EQ(b->destroyedBitmaps, 2);
    EXPECT_TRUE(b->HBITMAPUP.IsNull());
    // A second call must find nothing left to free: the count stays at 2 because the handles were
    // already cleared by the first.
    b->DESTROY();
    EXPECT_EQ(b->destroyedBitmaps, 2);
}

class SideButton : public controlstest::WidgetTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, since Make below belongs to it.
        WidgetTest::SetUp();
        field = Make<controls::PBCALCSLE>(20, 40, 100, 22);
        field->FieldSpec(controlstest::Spec('N', 9, 2, "99,999.99"));
        field->Edit()->setText("    12.50");
        field->SYMMETHOD = "NOSUCHMETHOD";  // the double-click then selects the text
    }
    controls::PBCALCSLE* field = nullptr;
};

TEST_F(SideButton, SitsAtTheRightEdge) {
    QWidget* b = field->PB()->Handle();
    // The button takes 30 of the field's 100, which leaves 70 for the edit. It starts 2 beyond the
    // edit's end, at 72, and is one higher than the 22 of the field.
    EXPECT_EQ(field->Edit()->width(), 70);
    EXPECT_EQ(b->width(), 30);
    EXPECT_EQ(b->x() - field->Edit()->x(), 72);
    EXPECT_EQ(b->height(), 23);
    EXPECT_EQ(b->y(), field->Edit()->y());
}

TEST_F(SideButton, FollowsTheFieldWithTheWindowsWidth) {
    QWidget* b = field->PB()->Handle();
    EXPECT_EQ(field->OWNERALIGNMENT(controls::kAlignStretch), controls::kAlignStretch);
    // With stretch alignment the extra 40 go to the edit's width, 70 to 110, and the button shifts
    // by the same amount, 72 to 112.
    host->Form()->setFixedSize(host->Form()->width() + 40, host->Form()->height());
    EXPECT_EQ(field->Edit()->width(), 110);
    EXPECT_EQ(b->x() - field->Edit()->x(), 112);
    field->OWNERALIGNMENT(controls::kAlignMove);
    // With move alignment the width stays at 110 and the position takes the change: the edit goes
    // from x 20 to 0, and the button keeps its distance of 112.
    host->Form()->setFixedSize(host->Form()->width() - 20, host->Form()->height());
    EXPECT_EQ(field->Edit()->width(), 110);
    EXPECT_EQ(field->Edit()->x(), 0);
    EXPECT_EQ(b->x() - field->Edit()->x(), 112);
}

TEST_F(SideButton, ReleasePostsTheDoubleClickToTheField) {
    QWidget* b = field->PB()->Handle();
    QTest::mousePress(b, Qt::LeftButton);
    EXPECT_TRUE(field->PB()->LDOWN);
    QTest::mouseRelease(b, Qt::LeftButton);
    EXPECT_FALSE(field->PB()->LDOWN);  // the button shows released again
    EXPECT_TRUE(field->LSENDFROMBUTTON);
    EXPECT_FALSE(field->Edit()->hasSelectedText());  // posted: not yet
    // The message waits in the queue until events are processed, so the selection can be checked
    // only after this.
    controlstest::Settle();
    EXPECT_EQ(field->Edit()->selectedText(), "    12.50");
}

// A release counts only as the end of a press on the button; otherwise neither the flag nor the
// message may appear.
TEST_F(SideButton, ReleaseWithoutAPressPostsNothing) {
    QTest::mouseRelease(field->PB()->Handle(), Qt::LeftButton);
    controlstest::Settle();
    EXPECT_FALSE(field->LSENDFROMBUTTON);
    EXPECT_FALSE(field->Edit()->hasSelectedText());
}

TEST_F(SideButton, AnotherMessageIsPostedInstead) {
    field->PB()->NMESSAGE = gui::WM_LBUTTONUP;
    // Set beforehand so that its clearing proves the button-up arrived. SYMMETHOD names the
    // calculator for the same reason: a double-click sent by mistake would take another path.
    field->LALLSELECTED = true;
    field->SYMMETHOD = "SHOWCALC";
    QTest::mouseClick(field->PB()->Handle(), Qt::LeftButton);
    controlstest::Settle();
    EXPECT_FALSE(field->LALLSELECTED);  // the button-up, not the calculator
    EXPECT_EQ(beeps, 0);
}

}  // namespace
