// Key events typed ahead of a window: those that come for a window that
// takes no keys (blocked by a box, or gone) wait, in the order typed, with
// every key event behind them, and are handed on to the window with the
// focus once it takes keys; handed on, they come back from the display
// before anything typed later. One table of what the display sends and
// what the toolkit then sees, window by window. And the toolkit's key
// events that come while a closed box's loop still runs: they wait for the
// code that opened the box, and go where it puts the focus.
#include "testwindows.h"

#include "gui/typedahead.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr xcb_window_t kShell = 1, kBox = 2, kGone = 3;
const std::map<xcb_window_t, std::string> kNames = {{kShell, "shell"}, {kBox, "box"}, {kGone, "gone"}};

enum class Do {
    Press,     // the keyboard's press of `key` at `window`
    Release,   // its release
    FocusIn,   // the display moves the focus to `window`
    FocusOut,  // ... away from the window that had it
    Back,      // the display sends back the oldest key event handed on
    Sent,      // another program sends a press of `key` to `window`
    BoxUp,     // the box shows: the shell is blocked
    BoxGone,   // the box closes: the shell takes keys again
    Look,      // the program looks again (its timer)
};

struct Step {
    Do what;
    xcb_window_t window = 0;
    int key = 0;
};

struct Case {
    std::string name;
    std::vector<Step> steps;
    std::string seen;  // by the toolkit: "P1@shell" a press of key 1 at the shell, "R" a release
    bool waiting = false;  // at the end
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

Step P(int key, xcb_window_t w) { return {Do::Press, w, key}; }
Step R(int key, xcb_window_t w) { return {Do::Release, w, key}; }
Step In(xcb_window_t w) { return {Do::FocusIn, w}; }
const Step kOut{Do::FocusOut}, kBack{Do::Back}, kBoxUp{Do::BoxUp}, kBoxGone{Do::BoxGone}, kLook{Do::Look};

const Case kCases[] = {
    {"keys for a window that takes them go through", {In(kShell), P(1, kShell), R(1, kShell)}, "P1@shell R1@shell"},
    {"typed while a box opens: held until the box has the focus, then handed on in order",
     {In(kShell), P(1, kShell), kBoxUp, R(1, kShell), P(2, kShell), kOut, In(kBox), kBack, kBack, R(2, kBox)},
     "P1@shell R1@box P2@box R2@box"},
    {"typed while held ones are on their way back: behind them",
     {In(kShell), kBoxUp, P(1, kShell), kOut, In(kBox), P(2, kBox), kBack, kLook, kBack}, "P1@box P2@box"},
    {"the focus still on the blocked window: they wait", {In(kShell), kBoxUp, P(1, kShell), kLook}, "", true},
    {"the box closed by an earlier key: the rest are held again, before later ones, until the shell has the focus",
     {In(kShell), kBoxUp, P(1, kShell), P(2, kShell), P(3, kShell), kOut, In(kBox), kBack, kBoxGone, kBack,
      P(4, kBox), kBack, kLook, kOut, In(kShell), kBack, kBack, kBack},
     "P1@box P2@shell P3@shell P4@shell"},
    {"keys for a window gone: handed on to the window that takes keys", {In(kGone), P(1, kGone), kLook, kBack},
     "P1@shell"},
    {"no window has the focus: handed on to the box", {In(kShell), kBoxUp, P(1, kShell), kOut, kLook, kBack},
     "P1@box"},
    {"another program's key event is a key typed",
     {In(kShell), {Do::Sent, kShell, 1}, kBoxUp, {Do::Sent, kShell, 2}, kOut, In(kBox), kBack},
     "P1@shell P2@box"},
};

class TypedAhead : public ::testing::TestWithParam<Case> {
protected:
    gui::TypedAhead typed{{
        [this](xcb_window_t w) { return takes.count(w) > 0; },
        [this] { return takes.count(kBox) ? kBox : kShell; },
        [this](const xcb_key_press_event_t& e) {
            xcb_key_press_event_t back = e;
            back.response_type |= 0x80;  // as the display marks what a program sent
            onTheWay.push_back(back);
        },
    }};
    std::set<xcb_window_t> takes{kShell};
    std::vector<xcb_key_press_event_t> onTheWay;
    std::string seen;
    unsigned time = 1000;

    void Arrive(const xcb_key_press_event_t& e) {
        if (typed.Arrived(e)) return;
        seen += (seen.empty() ? "" : " ") + std::string((e.response_type & 0x7f) == XCB_KEY_PRESS ? "P" : "R") +
                std::to_string(e.detail) + "@" + kNames.at(e.event);
    }

    void Run(const Step& s) {
        xcb_key_press_event_t e{};
        e.detail = xcb_keycode_t(s.key);
        e.event = s.window;
        e.time = time += 15;
        switch (s.what) {
        case Do::Press: e.response_type = XCB_KEY_PRESS; return Arrive(e);
        case Do::Release: e.response_type = XCB_KEY_RELEASE; return Arrive(e);
        case Do::Sent: e.response_type = XCB_KEY_PRESS | 0x80; return Arrive(e);
        case Do::FocusIn: return typed.FocusIn(s.window);
        case Do::FocusOut: return typed.FocusOut();
        case Do::Back: {
            ASSERT_FALSE(onTheWay.empty()) << "nothing was handed on";
            const xcb_key_press_event_t back = onTheWay.front();
            onTheWay.erase(onTheWay.begin());
            return Arrive(back);
        }
        case Do::BoxUp: takes = {kBox}; return;
        case Do::BoxGone: takes = {kShell}; return;
        case Do::Look: return typed.HandOn();
        }
    }
};

TEST_P(TypedAhead, EachKeyReachesTheToolkitOnceInTheOrderTyped) {
    const Case& c = GetParam();
    for (const Step& s : c.steps) Run(s);
    EXPECT_EQ(seen, c.seen);
    EXPECT_EQ(typed.Waiting(), c.waiting);
    EXPECT_TRUE(onTheWay.empty()) << onTheWay.size() << " handed on and not back";
}

INSTANTIATE_TEST_SUITE_P(Keys, TypedAhead, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.name.c_str(); *p; ++p) {
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        else if (*p == ' ' && p[1]) name += '_';
    }
    return name;
});

// A form of two fields, the focus in the first; a box over it closes, and
// a key typed as it closed comes before the box's loop has ended.
TEST(TypedAheadOfTheCode, AKeyTypedAsABoxClosesGoesWhereTheCodeAfterTheBoxPutsTheFocus) {
    guitest::WithApp app;
    gui::HoldTypedAhead();  // as the window library installs it
    QWidget form;
    auto* first = new QLineEdit(&form);
    auto* second = new QLineEdit(&form);
    auto* layout = new QVBoxLayout(&form);
    layout->addWidget(first);
    layout->addWidget(second);
    ASSERT_TRUE(guitest::Activate(&form));
    first->setFocus();
    QDialog box(&form);
    QTimer::singleShot(0, &box, [&] {
        box.accept();
        QTest::keyClick(form.windowHandle(), Qt::Key_A);  // from the platform, as typed
    });
    box.exec();
    // The code after the box: the focus to the field the box was about.
    form.activateWindow();
    second->setFocus();
    for (int i = 0; i < 50 && second->text().isEmpty(); ++i) QTest::qWait(10);
    EXPECT_EQ(first->text().toStdString(), "");
    EXPECT_EQ(second->text().toStdString(), "a");
}

}  // namespace
