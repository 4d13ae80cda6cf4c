// The message-box kinds with their titles, icons, buttons and default
// buttons; text normalised to LF line breaks.
#include "frame/msgbox.h"

#include "gui/seams.h"
#include "gui/testing.h"

#include <gtest/gtest.h>

namespace {

// One message-box kind with all that it fixes. A null wrapper marks a kind that has no function of
// its own and is reached by its number alone.
struct KindCase {
    const char* name;
    int (*wrapper)(const rt::Value&, gui::WINDOW*);
    unsigned kind;
    const char* caption;
    gui::BoxIcon icon;
    std::vector<int> buttons;
    int defaultButton;
};

// GoogleTest uses this to show the case by name in its output instead of dumping the bytes of the
// struct.
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class KindTest : public ::testing::TestWithParam<KindCase> {
protected:
    void SetUp() override { gui::testing::EnsureApplication(); }
    gui::testing::ScriptedMessageBoxes boxes;
};

TEST_P(KindTest, KindFixesTitleIconButtonsAndDefault) {
    const KindCase& c = GetParam();
    // The first pass asks by kind number, the second through the wrapper, and both must give the
    // same box. Without a wrapper both passes go by number.
    for (bool viaWrapper : {false, true}) {
        // Each pass expects exactly one request, so the one from the pass before has to go.
        boxes.Clear();
        int answer = c.wrapper && viaWrapper ? c.wrapper(rt::Value("text"), nullptr)
                                             : frame::MYTEXTBOX(c.kind, rt::Value("text"));
        ASSERT_EQ(boxes.Shown().size(), 1u);
        const gui::MessageBoxRequest& r = boxes.Shown()[0];
        EXPECT_EQ(r.caption, c.caption);
        EXPECT_EQ(r.icon, c.icon);
        EXPECT_EQ(r.buttons, c.buttons);
        EXPECT_EQ(r.defaultButton, c.defaultButton);
        // No answer is scripted, so the box gives back its default button. For "NoYes" that is
        // IDNO, although IDYES stands first among the buttons.
        EXPECT_EQ(answer, c.defaultButton);
        EXPECT_EQ(r.owner, nullptr);
    }
}

using gui::IDCANCEL;
using gui::IDNO;
using gui::IDOK;
using gui::IDYES;
// Kinds 0, 6 and 9 have no meaning of their own and give the same box as kind 3. The leading blank
// in the "NoYes" title is part of the expected text.
INSTANTIATE_TEST_SUITE_P(Kinds, KindTest,
    ::testing::Values(
        KindCase{"YesNo", frame::MYASKYN, 1, "Select Yes or No", gui::BoxIcon::Question, {IDYES, IDNO}, IDYES},
        KindCase{"NoYes", frame::MYASKNY, 7, " Select No or Yes", gui::BoxIcon::Question, {IDYES, IDNO}, IDNO},
        KindCase{"YesNoCancel", frame::MYASKYNC, 2, "Select Yes, No or Cancel", gui::BoxIcon::Question,
                 {IDYES, IDNO, IDCANCEL}, IDYES},
        KindCase{"Information", frame::MYINFOBOX, 4, "Information", gui::BoxIcon::Information, {IDOK}, IDOK},
        KindCase{"Warning", frame::MYWARNINGBOX, 5, "Warning", gui::BoxIcon::Stop, {IDOK}, IDOK},
        KindCase{"Error", frame::MYERRORBOX, 3, "Error", gui::BoxIcon::Exclamation, {IDOK}, IDOK},
        KindCase{"Kind0", nullptr, 0, "Error", gui::BoxIcon::Exclamation, {IDOK}, IDOK},
        KindCase{"Kind6", nullptr, 6, "Error", gui::BoxIcon::Exclamation, {IDOK}, IDOK},
        KindCase{"Kind9", nullptr, 9, "Error", gui::BoxIcon::Exclamation, {IDOK}, IDOK}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MyTextBox, LineBreaksReachTheBoxAsLfOnly) {
    gui::testing::EnsureApplication();
    gui::testing::ScriptedMessageBoxes boxes;
    // Covers each form of line break: CR LF becomes one LF, a lone CR becomes one LF, and LF
    // followed by CR LF becomes two, which keeps the empty line before "d".
    frame::MYINFOBOX(rt::Value("a\r\nb\rc\n\r\nd"));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "a\nb\nc\n\nd");
}

TEST(MyTextBox, ValuesShowTheirDisplayForm) {
    gui::testing::EnsureApplication();
    gui::testing::ScriptedMessageBoxes boxes;
    frame::MYINFOBOX(rt::Value(12));
    // The number of decimals travels with the value, so 3.5 with two decimals shows as "3.50".
    // Called without a value, the function still shows a box, with empty text.
    frame::MYINFOBOX(rt::Value::Decimal(3.5, 2));
    frame::MYINFOBOX();
    ASSERT_EQ(boxes.Shown().size(), 3u);
    EXPECT_EQ(boxes.Shown()[0].text, "12");
    EXPECT_EQ(boxes.Shown()[1].text, "3.50");
    EXPECT_EQ(boxes.Shown()[2].text, "");
}

TEST(MyTextBox, TheAnswerIsTheButtonPressed) {
    gui::testing::EnsureApplication();
    gui::testing::ScriptedMessageBoxes boxes;
    // Answers are used up in the order queued. Neither is the default button IDYES, so a box that
    // ignored the script would fail.
    boxes.Answer(IDNO);
    boxes.Answer(IDCANCEL);
    EXPECT_EQ(frame::MYASKYN(rt::Value("q")), IDNO);
    EXPECT_EQ(frame::MYASKYNC(rt::Value("q")), IDCANCEL);
}

}  // namespace
