// The key gate: a key stroke acts once, where its key went down, however
// long the key is held, and a key that moves the focus walks on; one table
// of key events at two controls (where the key went down, and where its
// press moved the focus) and what each heard, as a display sends them that
// reports held keys as pairs of release and press, or detectably (and then
// also the keyboard focus coming to the program, with the keys down then).
#include "testwindows.h"

#include "gui/heldkeys.h"
#include "gui/keystate.h"

#include <QKeyEvent>
#include <QShortcut>
#include <QWidget>

#include <gtest/gtest.h>

#include <bitset>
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
// How the display reports a held key: as pairs of release and press; as
// repeated presses and one release, each key event handled as it comes; or
// so, with every key event of the case sent before the program handles the
// first (it was busy).
enum Display { Pairs, Detectable, TypedAhead };

struct Step {
    Where at;
    QEvent::Type type;
    int key;
    unsigned long time;
    bool flagged = false;  // flagged as a repeat by the platform
    Down down = Up;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    quint32 scanCode = 0;
    bool beforeAsked = false;  // sent after the focus came, before the keyboard told which keys are down
};

struct Case {
    std::string name;
    std::vector<Step> steps;
    std::string here, there;
    int shortcuts = 0, accelerators = 0;
    Display display = Pairs;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

constexpr auto P = QEvent::KeyPress;
constexpr auto R = QEvent::KeyRelease;
// The focus comes to the program, the step's key down (Held) or up then:
// back from another program, or from another window of the program.
constexpr auto F = QEvent::FocusIn;
constexpr auto W = QEvent::WindowActivate;
constexpr int Enter = Qt::Key_Return;
constexpr quint32 kShift = 50, kDigit1 = 10, kA = 38;  // X11 keycodes

// A held key on X11: the press, and from the repeat delay on pairs of
// release and press at one time stamp, most of them not flagged.
std::vector<Step> HeldKey(Where first, Where rest, int key, Down down, bool flagged = false) {
    return {{first, P, key, 100},         {rest, R, key, 600, flagged, down}, {rest, P, key, 600, flagged},
            {rest, R, key, 633, false, down}, {rest, P, key, 633},          {rest, R, key, 700}};
}

// A held key as a display that reports held keys detectably sends it.
std::vector<Step> HeldDetectably(Where first, Where rest, int key) {
    return {{first, P, key, 100}, {rest, P, key, 600}, {rest, P, key, 633}, {rest, R, key, 700}};
}

std::string Heard(const char* what, int key) { return what + QKeySequence(key).toString().toStdString(); }

// Moving keys held with Alt, at the control that saw their press: they act once.
std::vector<Case> AltMovingKeysHeld() {
    std::vector<Case> cases;
    for (const int key : {int(Qt::Key_Down), int(Qt::Key_PageDown)}) {
        for (const Display display : {Pairs, Detectable}) {
            std::vector<Step> steps = display == Pairs ? HeldKey(Here, Here, key, Held) : HeldDetectably(Here, Here, key);
            for (Step& step : steps) step.modifiers = Qt::AltModifier;
            cases.push_back({"Alt_" + QKeySequence(key).toString().toStdString() + " held at one control acts once" +
                                 (display == Pairs ? "" : ", held keys reported detectably"),
                             steps, Heard("P", key) + " " + Heard("R", key), "", 0, 0, display});
        }
    }
    return cases;
}

// Keys held, their press moving the focus: the keys that move the focus or
// the cursor walk on there; the keys that act, act once.
std::vector<Case> HeldKeysMovingTheFocus() {
    struct KeyHeld {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool walks;
    };
    const KeyHeld keys[] = {
        {"Tab", Qt::Key_Tab, Qt::NoModifier, true},          {"Shift_Tab", Qt::Key_Backtab, Qt::ShiftModifier, true},
        {"Up", Qt::Key_Up, Qt::NoModifier, true},            {"Down", Qt::Key_Down, Qt::NoModifier, true},
        {"Left", Qt::Key_Left, Qt::NoModifier, true},        {"Right", Qt::Key_Right, Qt::NoModifier, true},
        {"Page_Up", Qt::Key_PageUp, Qt::NoModifier, true},   {"Page_Down", Qt::Key_PageDown, Qt::NoModifier, true},
        {"Home", Qt::Key_Home, Qt::NoModifier, true},        {"Ctrl_End", Qt::Key_End, Qt::ControlModifier, true},
        {"Space", Qt::Key_Space, Qt::NoModifier, false},     {"Esc", Qt::Key_Escape, Qt::NoModifier, false},
        {"F2", Qt::Key_F2, Qt::NoModifier, false},           {"F4", Qt::Key_F4, Qt::NoModifier, false},
        {"Alt_Down", Qt::Key_Down, Qt::AltModifier, false},
    };
    std::vector<Case> cases;
    for (const KeyHeld& k : keys) {
        for (const Display display : {Pairs, Detectable}) {
            std::vector<Step> steps = display == Pairs ? HeldKey(Here, There, k.key, Held) : HeldDetectably(Here, There, k.key);
            for (Step& step : steps) step.modifiers = k.modifiers;
            cases.push_back({std::string(k.name) + (k.walks ? " held walks on where the focus went" : " held acts once") +
                                 (display == Pairs ? "" : ", held keys reported detectably"),
                             steps, Heard("P", k.key),
                             k.walks ? Heard("p", k.key) + " " + Heard("p", k.key) : "", 0, 0, display});
        }
    }
    return cases;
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
    {"held keys reported detectably: held at one control", HeldDetectably(Here, Here, Qt::Key_A), "PA pA pA RA", "", 0,
     0, Detectable},
    {"held keys reported detectably: two quick strokes are two",
     {{Here, P, Enter, 100}, {Here, R, Enter, 150}, {Here, P, Enter, 190}, {Here, R, Enter, 240}},
     "PReturn RReturn PReturn RReturn", "", 0, 0, Detectable},
    {"typed ahead: two quick strokes are two, the key down again before the first release is handled",
     {{Here, P, Qt::Key_Space, 100}, {Here, R, Qt::Key_Space, 150}, {Here, P, Qt::Key_Space, 190},
      {Here, R, Qt::Key_Space, 240}},
     "PSpace RSpace PSpace RSpace", "", 0, 0, TypedAhead},
    {"typed ahead: a held key repeats", HeldDetectably(Here, Here, Qt::Key_A), "PA pA pA RA", "", 0, 0, TypedAhead},
    {"typed ahead: Enter held, then a stroke of its own where the press moved the focus",
     {{Here, P, Enter, 100}, {There, P, Enter, 600}, {There, P, Enter, 633}, {There, R, Enter, 700},
      {There, P, Enter, 800}, {There, R, Enter, 850}},
     "PReturn", "PReturn RReturn", 0, 0, TypedAhead},
    {"typed ahead: Tab held walks on where the focus went", HeldDetectably(Here, There, Qt::Key_Tab), "PTab",
     "pTab pTab", 0, 0, TypedAhead},
    {"held keys reported detectably: a slow repeat, later than the delay, is a repeat",
     {{Here, P, Qt::Key_A, 100}, {Here, P, Qt::Key_A, 350}, {Here, P, Qt::Key_A, 1450}, {Here, P, Qt::Key_A, 2550},
      {Here, R, Qt::Key_A, 2600}},
     "PA pA pA pA RA", "", 0, 0, Detectable},
    {"the focus back, the key up: its release went to another program, a press soon after is a stroke",
     {{Here, P, Enter, 100}, {Here, F, Enter, 300, false, Up}, {Here, P, Enter, 400}, {Here, R, Enter, 450}},
     "PReturn PReturn RReturn", "", 0, 0, Detectable},
    {"a key down when the focus came does not act",
     {{Here, F, Enter, 50, false, Held}, {Here, P, Enter, 600}, {Here, P, Enter, 633}, {Here, R, Enter, 700}}, "", "",
     0, 0, Detectable},
    {"the focus back from another program, the key down again: it does not act where its stroke acted",
     {{Here, P, Enter, 100}, {Here, F, Enter, 300, false, Held}, {Here, P, Enter, 600}, {Here, P, Enter, 633},
      {Here, R, Enter, 700}},
     "PReturn", "", 0, 0, Detectable},
    {"the focus moved between the program's windows, a letter held: its repeat types on where it went down",
     {{Here, P, Qt::Key_A, 100}, {Here, W, Qt::Key_A, 300, false, Held}, {Here, P, Qt::Key_A, 600},
      {Here, R, Qt::Key_A, 700}},
     "PA pA RA", "", 0, 0, Detectable},
    {"a key down when the focus came does not act where a stroke of it acted before",
     {{Here, P, Enter, 100}, {Here, R, Enter, 150}, {Here, F, Enter, 300, false, Held}, {Here, P, Enter, 600},
      {Here, P, Enter, 633}, {Here, R, Enter, 700}},
     "PReturn RReturn", "", 0, 0, Detectable},
    {"Tab down when the focus came walks on",
     {{Here, F, Qt::Key_Tab, 50, false, Held}, {Here, P, Qt::Key_Tab, 600}, {There, P, Qt::Key_Tab, 633},
      {There, R, Qt::Key_Tab, 700}},
     "pTab", "pTab", 0, 0, Detectable},
    {"a key pressed after the focus came, before the keyboard told the keys down, acts",
     {{Here, F, Enter, 50, false, Held}, {Here, P, Enter, 60, false, Up, Qt::NoModifier, 0, true},
      {Here, R, Enter, 120}},
     "PReturn RReturn", "", 0, 0, Detectable},
    {"typed ahead: a stroke, then the same key down when the focus came back",
     {{Here, P, Enter, 100}, {Here, R, Enter, 150}, {Here, F, Enter, 300, false, Held}, {Here, P, Enter, 900},
      {Here, R, Enter, 950}},
     "PReturn RReturn", "", 0, 0, TypedAhead},
};

std::vector<Case> AllCases() {
    std::vector<Case> cases(std::begin(kCases), std::end(kCases));
    for (Case& c : HeldKeysMovingTheFocus()) cases.push_back(std::move(c));
    for (Case& c : AltMovingKeysHeld()) cases.push_back(std::move(c));
    return cases;
}

// The keycode a display would give each key of the cases.
quint32 KeycodeOf(const Step& s) { return s.scanCode ? s.scanCode : 8 + quint32(s.key & 0x7f); }

class KeyGate : public guitest::WithApp, public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        ASSERT_TRUE(guitest::Activate(shell.Handle()));
        here = new Ears(shell.Handle());
        there = new Ears(shell.Handle());
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_K), shell.Handle());
        QObject::connect(shortcut, &QShortcut::activated, [this] { ++shortcuts; });
        gui::seams::SetKeyStateHandler([this](quint32) { return keyState; });
        if (GetParam().display != Pairs) gui::seams::SetDisplayHeldKeys(&display);
        // The display's clock goes on from case to case, as the gate's
        // notes of the keys do.
        static unsigned long clock = 0;
        start = clock += 100000;
    }
    void TearDown() override {
        gui::seams::SetKeyStateHandler({});
        gui::seams::SetDisplayHeldKeys(nullptr);
    }

    // The key event (or the focus coming) as the display sent it.
    void Note(const Step& s) {
        if (s.type == F || s.type == W) {
            std::bitset<256> down;
            down[KeycodeOf(s)] = s.down == Held;
            display.FocusCame(down, s.type == F);
        } else if (s.type == P) {
            display.Pressed(KeycodeOf(s), quint32(start + s.time), s.beforeAsked);
        } else {
            display.Released(KeycodeOf(s), quint32(start + s.time));
        }
    }

    // The key event as the program handles it.
    void Send(const Step& s) {
        if (s.type == F || s.type == W) return;
        keyState = s.down == Held ? gui::KeyState::Down : s.down == Up ? gui::KeyState::Up : gui::KeyState::Unknown;
        const quint32 code = GetParam().display == Pairs ? s.scanCode : KeycodeOf(s);
        QKeyEvent e(s.type, s.key, s.modifiers, code, 0, 0, QString(), s.flagged);
        e.setTimestamp(start + s.time);
        QApplication::sendEvent(s.at == Here ? here : there, &e);
    }

    guitest::TestShell shell;
    Ears* here = nullptr;
    Ears* there = nullptr;
    int shortcuts = 0;
    gui::KeyState keyState = gui::KeyState::Up;
    gui::HeldKeys display;
    unsigned long start = 0;
};

TEST_P(KeyGate, EachControlHearsOnlyItsOwnKeyStrokes) {
    const Case& c = GetParam();
    if (c.display == TypedAhead)
        for (const Step& s : c.steps) Note(s);
    for (const Step& s : c.steps) {
        if (c.display == Detectable) Note(s);
        Send(s);
    }
    EXPECT_EQ(here->heard, c.here);
    EXPECT_EQ(there->heard, c.there);
    EXPECT_EQ(shortcuts, c.shortcuts);
    EXPECT_EQ(shell.runs, c.accelerators);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyGate, ::testing::ValuesIn(AllCases()), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.name.c_str(); *p; ++p) {
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        else if (*p == ' ' && p[1]) name += '_';
    }
    return name;
});

}  // namespace
