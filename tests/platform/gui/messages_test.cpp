// Qt's key and mouse events of a widget become the platform's messages in
// the platform's order, and the widget's own processing runs only when the
// handler hands every message of the event on.
#include "gui/messages.h"

#include "gui/cp1252.h"
#include "gui/resource.h"
#include "gui/testing.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <utility>
#include <vector>

namespace {

using Message = std::pair<unsigned, uint64_t>;

// One key click and what must come of it: the handler answers the messages in handled itself and
// passes the others to Default, then the messages seen and the edit's text are both compared.
struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // When this is not 0 the character itself is clicked and key goes unused.
    char typed;                     // the key's character, 0 for none
    std::set<unsigned> handled;     // messages the handler takes itself
    std::vector<Message> messages;  // expected, in order
    const char* text;               // the edit's text afterwards
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the struct's
// bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyMessages : public ::testing::TestWithParam<KeyCase> {
protected:
    // A widget needs the application first. The TEST_F tests below share this fixture but have no
    // parameter, so they must not call GetParam.
    KeyMessages() { gui::testing::EnsureApplication(); }
};

TEST_P(KeyMessages, InThePlatformsOrder) {
    const KeyCase& c = GetParam();
    QLineEdit edit;
    std::vector<Message> seen;
    bool ctrlHeld = false;
    // Declared before the translator is made because the handler captures it by reference and
    // calls Default through it; it is null until the constructor has returned.
    gui::MessageTranslator* t = nullptr;
    t = new gui::MessageTranslator(&edit, [&](const gui::Event& e) -> long {
        seen.emplace_back(e.message, e.wParam);
        // Each key-down overwrites this, so with Ctrl+C the value left is the one read at C, after
        // Ctrl's own key-down. The high bit means held.
        if (e.message == gui::WM_KEYDOWN) ctrlHeld = gui::GetKeyState(gui::VK_CONTROL) & 0x8000;
        // Taking a message leaves out Default: a taken WM_CHAR still lets WM_KEYUP come, but the
        // edit stays empty.
        if (c.handled.count(e.message)) return 1;
        return t->Default(e);
    });
    if (c.typed) QTest::keyClick(&edit, c.typed, c.modifiers);
    else QTest::keyClick(&edit, c.key, c.modifiers);
    EXPECT_EQ(seen, c.messages);
    EXPECT_EQ(gui::FromQt(edit.text()), c.text);
    EXPECT_EQ(ctrlHeld, bool(c.modifiers & Qt::ControlModifier));
}

constexpr unsigned DOWN = gui::WM_KEYDOWN, UP = gui::WM_KEYUP, CHAR = gui::WM_CHAR, DLG = gui::WM_GETDLGCODE;

// Key messages carry key codes and WM_CHAR the character: 'a' goes down as 'A', and Ctrl+C types
// 67 - 64 = 3. The character '.' is 46, which is also Delete's key code, so the point key must go
// down as 0xBE. A nonzero answer to WM_GETDLGCODE leaves Enter with its key-up alone.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyMessages,
    ::testing::Values(
        KeyCase{"Letter", Qt::Key_A, Qt::NoModifier, 'a', {}, {{DOWN, 'A'}, {CHAR, 'a'}, {UP, 'A'}}, "a"},
        KeyCase{"CharacterTaken", Qt::Key_A, Qt::NoModifier, 'a', {CHAR}, {{DOWN, 'A'}, {CHAR, 'a'}, {UP, 'A'}}, ""},
        KeyCase{"KeyDownTakenStillTypesNothing", Qt::Key_A, Qt::NoModifier, 'a', {DOWN},
                {{DOWN, 'A'}, {CHAR, 'a'}, {UP, 'A'}}, ""},
        KeyCase{"PointIsNotDelete", Qt::Key_Period, Qt::NoModifier, '.', {}, {{DOWN, 0xBE}, {CHAR, '.'}, {UP, 0xBE}}, "."},
        KeyCase{"Delete", Qt::Key_Delete, Qt::NoModifier, 0, {}, {{DOWN, 46}, {UP, 46}}, ""},
        KeyCase{"Backspace", Qt::Key_Backspace, Qt::NoModifier, 0, {}, {{DOWN, 8}, {CHAR, 8}, {UP, 8}}, ""},
        KeyCase{"KeypadPlus", Qt::Key_Plus, Qt::KeypadModifier, '+', {}, {{DOWN, 107}, {CHAR, '+'}, {UP, 107}}, "+"},
        KeyCase{"CtrlC", Qt::Key_C, Qt::ControlModifier, 0, {},
                {{DOWN, gui::VK_CONTROL}, {DOWN, 'C'}, {CHAR, 3}, {UP, 'C'}, {UP, gui::VK_CONTROL}}, ""},
        KeyCase{"EnterAsksFirst", Qt::Key_Return, Qt::NoModifier, 0, {},
                {{DLG, 13}, {DOWN, 13}, {CHAR, 13}, {UP, 13}}, ""},
        KeyCase{"EnterTakenByTheControl", Qt::Key_Return, Qt::NoModifier, 0, {DLG}, {{DLG, 13}, {UP, 13}}, ""},
        // Tab and Escape belong to the dialog.
        KeyCase{"Tab", Qt::Key_Tab, Qt::NoModifier, 0, {}, {}, ""},
        KeyCase{"Escape", Qt::Key_Escape, Qt::NoModifier, 0, {}, {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyMessages, PostedMessagesArriveLaterInOrderAndTypeWhenHandedOn) {
    QLineEdit edit("12345");
    std::vector<Message> seen;
    gui::MessageTranslator* t = nullptr;
    t = new gui::MessageTranslator(&edit, [&](const gui::Event& e) -> long {
        seen.emplace_back(e.message, e.wParam);
        return t->Default(e);
    });
    // Selects "23", from position 1 up to 3; Delete leaves "145" with the cursor at 1, and 'x'
    // makes "1x45". The list holds wParam alone, so the 3 is checked through the text.
    gui::PostMessage(&edit, gui::EM_SETSEL, 1, 3);
    gui::PostMessage(&edit, gui::WM_KEYDOWN, gui::VK_DELETE);
    gui::PostMessage(&edit, gui::WM_CHAR, 'x');
    EXPECT_TRUE(seen.empty());
    QApplication::processEvents();
    EXPECT_EQ(seen, (std::vector<Message>{{gui::EM_SETSEL, 1}, {DOWN, gui::VK_DELETE}, {CHAR, 'x'}}));
    EXPECT_EQ(gui::FromQt(edit.text()), "1x45");
}

TEST_F(KeyMessages, InsertTogglesWithEachPress) {
    QLineEdit edit;
    gui::MessageTranslator* t = nullptr;
    t = new gui::MessageTranslator(&edit, [&](const gui::Event& e) -> long { return t->Default(e); });
    // The low bit is the toggle. It is compared with its earlier state because another test may
    // have left Insert on; a click that also toggled on release would fail the first check.
    const bool before = gui::GetKeyState(gui::VK_INSERT) & 1;
    QTest::keyClick(&edit, Qt::Key_Insert);
    EXPECT_NE(bool(gui::GetKeyState(gui::VK_INSERT) & 1), before);
    QTest::keyClick(&edit, Qt::Key_Insert);
    EXPECT_EQ(bool(gui::GetKeyState(gui::VK_INSERT) & 1), before);
}

}  // namespace
