// The key gate: a key stroke acts once, where its key went down, however
// long the key is held; one table of key events at two controls (where the
// key went down, and where its press moved the focus) and what each heard.
#include "testwindows.h"

#include "gui/keystate.h"

#include <QKeyEvent>
#include <QShortcut>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Hears its keys: "P" a press, "p" a press flagged as a repeat, "R" a
// release, "r" a release flagged as a repeat; each with its key's name.
class Ears : public QWidget {
public:
    using QWidget::QWidget;
    std::string heard;

protected:
    void keyPressEvent(QKeyEvent* e) override { Hear(e->isAutoRepeat() ? "p" : "P", e); }
    void keyReleaseEvent(QKeyEvent* e) override { Hear(e->isAutoRepeat() ? "r" : "R", e); }

private:
    void Hear(const char* what, const QKeyEvent* e) {
        heard += (heard.empty() ? "" : " ") + std::string(what) + QKeySequence(e->key()).toString().toStdString();
    }
};

enum Where { Here, There };  // the control the key went down at; the one its press moved to
enum Down { Unknown, Up, Held };  // what the keyboard says of the key at a release

struct Step {
    Where at;
    QEvent::Type type;
    int key;
    unsigned long time;
    bool flagged = false;  // flagged as a repeat by the platform
    Down down = Up;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    quint32 scanCode = 0;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
    std::string here, there;
    int shortcuts = 0, accelerators = 0;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

constexpr auto P = QEvent::KeyPress;
constexpr auto R = QEvent::KeyRelease;
constexpr int Enter = Qt::Key_Return;
constexpr quint32 kShift = 50, kDigit1 = 10, kA = 38;  // X11 keycodes

// A held key on X11: the press, and from the repeat delay on pairs of
// release and press at one time stamp, most of them not flagged.
std::vector<Step> HeldKey(Where first, Where rest, int key, Down down, bool flagged = false) {
    return {{first, P, key, 100},         {rest, R, key, 600, flagged, down}, {rest, P, key, 600, flagged},
            {rest, R, key, 633, false, down}, {rest, P, key, 633},          {rest, R, key, 700}};
}

const Case kCases[] = {
    {"a key stroke at one control", {{Here, P, Enter, 100}, {Here, R, Enter, 180}}, "PReturn RReturn", ""},
    {"two quick strokes are two, not a repeat",
     {{Here, P, Enter, 100}, {Here, R, Enter, 150}, {Here, P, Enter, 190}, {Here, R, Enter, 240}},
     "PReturn RReturn PReturn RReturn", ""},
    {"held at one control, repeats flagged", HeldKey(Here, Here, Qt::Key_A, Held, true), "PA pA pA RA", ""},
    {"held at one control, release and press pairs not flagged", HeldKey(Here, Here, Qt::Key_A, Held),
     "PA pA pA RA", ""},
    {"not flagged where the keyboard cannot tell: the first release counts", HeldKey(Here, Here, Qt::Key_A, Unknown),
     "PA RA pA pA", ""},
    {"the press moved the focus: repeats flagged and the release do nothing there",
     HeldKey(Here, There, Enter, Held, true), "PReturn", ""},
    {"the press moved the focus: pairs not flagged do nothing there", HeldKey(Here, There, Enter, Held), "PReturn", ""},
    {"the press moved the focus, the keyboard cannot tell: nothing there", HeldKey(Here, There, Enter, Unknown),
     "PReturn", ""},
    {"a release never pressed", {{There, R, Qt::Key_F4, 100}}, "", ""},
    {"pressed anew elsewhere: the first control no longer hears the release",
     {{Here, P, Enter, 100}, {There, P, Enter, 150}, {Here, R, Enter, 200}, {There, R, Enter, 210}}, "PReturn",
     "PReturn RReturn"},
    {"Shift let go before its digit: the release is the digit's key's",
     {{Here, P, Qt::Key_Shift, 100, false, Up, Qt::NoModifier, kShift},
      {Here, P, Qt::Key_Exclam, 150, false, Up, Qt::ShiftModifier, kDigit1},
      {Here, R, Qt::Key_Shift, 200, false, Up, Qt::ShiftModifier, kShift},
      {Here, R, Qt::Key_1, 230, false, Up, Qt::NoModifier, kDigit1}},
     "PShift P! RShift R1", ""},
    {"Shift held while a letter repeats",
     {{Here, P, Qt::Key_Shift, 100, false, Up, Qt::NoModifier, kShift},
      {Here, P, Qt::Key_A, 150, false, Up, Qt::ShiftModifier, kA},
      {Here, R, Qt::Key_A, 650, false, Held, Qt::ShiftModifier, kA},
      {Here, P, Qt::Key_A, 650, false, Up, Qt::ShiftModifier, kA},
      {Here, R, Qt::Key_A, 700, false, Up, Qt::ShiftModifier, kA},
      {There, R, Qt::Key_Shift, 800, false, Up, Qt::NoModifier, kShift}},
     "PShift PA pA RA", ""},
    {"a shortcut's press: its repeats set off nothing more",
     {{Here, P, Qt::Key_K, 100, false, Up, Qt::ControlModifier}, {Here, R, Qt::Key_K, 600, false, Held, Qt::ControlModifier},
      {Here, P, Qt::Key_K, 600, false, Up, Qt::ControlModifier}, {Here, R, Qt::Key_K, 700, false, Up, Qt::ControlModifier}},
     "", "", 1},
    {"an accelerator's press: its repeats send no more commands",
     {{Here, P, Qt::Key_E, 100, false, Up, Qt::AltModifier}, {Here, R, Qt::Key_E, 600, true, Held, Qt::AltModifier},
      {Here, P, Qt::Key_E, 600, true, Up, Qt::AltModifier}, {There, R, Qt::Key_E, 633, false, Held, Qt::AltModifier},
      {There, P, Qt::Key_E, 633, false, Up, Qt::AltModifier}, {There, R, Qt::Key_E, 700, false, Up, Qt::AltModifier}},
     "", "", 0, 1},
};

class KeyGate : public guitest::WithApp, public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        ASSERT_TRUE(guitest::Activate(shell.Handle()));
        here = new Ears(shell.Handle());
        there = new Ears(shell.Handle());
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_K), shell.Handle());
        QObject::connect(shortcut, &QShortcut::activated, [this] { ++shortcuts; });
        gui::seams::SetKeyStateHandler([this](quint32) { return keyState; });
    }
    void TearDown() override { gui::seams::SetKeyStateHandler({}); }

    void Send(const Step& s) {
        keyState = s.down == Held ? gui::KeyState::Down : s.down == Up ? gui::KeyState::Up : gui::KeyState::Unknown;
        QKeyEvent e(s.type, s.key, s.modifiers, s.scanCode, 0, 0, QString(), s.flagged);
        e.setTimestamp(s.time);
        QApplication::sendEvent(s.at == Here ? here : there, &e);
    }

    guitest::TestShell shell;
    Ears* here = nullptr;
    Ears* there = nullptr;
    int shortcuts = 0;
    gui::KeyState keyState = gui::KeyState::Up;
};

TEST_P(KeyGate, EachControlHearsOnlyItsOwnKeyStrokes) {
    const Case& c = GetParam();
    for (const Step& s : c.steps) Send(s);
    EXPECT_EQ(here->heard, c.here);
    EXPECT_EQ(there->heard, c.there);
    EXPECT_EQ(shortcuts, c.shortcuts);
    EXPECT_EQ(shell.runs, c.accelerators);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyGate, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p) {
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        else if (*p == ' ' && p[1]) name += '_';
    }
    return name;
});

}  // namespace
