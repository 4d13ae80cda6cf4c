// Accelerator keys: found before the menu bar's mnemonics, only in the
// focused window and its shell, and nothing for a disabled item.
#include "testwindows.h"

#include "gui/accelerator.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace {

using guitest::Settle;
using guitest::TestForm;

// The shell is a member, so it is built before SetUp runs, and the WithApp base is constructed
// before it.
class AcceleratorTest : public guitest::WithApp, public ::testing::Test {
protected:
    void SetUp() override {
        gui::testing::EnsureApplication();
        shell.Show();
        ASSERT_TRUE(guitest::Activate(shell.Handle()));
    }
    void TearDown() override {
        // A menu opened by a test is a popup that would go on taking the keys, so it is closed
        // before the next test.
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }
    bool MenuOpen() const { return QApplication::activePopupWidget() != nullptr; }
    // Keys go to the shell window itself while no widget has the focus.
    QWidget* Focus() const { return QApplication::focusWidget() ? QApplication::focusWidget() : shell.Handle(); }
    guitest::TestShell shell;
};

TEST_F(AcceleratorTest, MnemonicsOpenMenusWhenNoAcceleratorClaimsTheKey) {
    QTest::keyClick(Focus(), Qt::Key_R, Qt::AltModifier);
    Settle();
    EXPECT_TRUE(MenuOpen());  // "&Reports"
}

TEST_F(AcceleratorTest, AltEIsTheAcceleratorNotTheEditMenu) {
    QTest::keyClick(Focus(), Qt::Key_E, Qt::AltModifier);
    Settle();
    EXPECT_EQ(shell.runs, 1);
    // Alt+E is the Edit menu's mnemonic as well, so the run count alone would not show that the
    // menu stayed shut.
    EXPECT_FALSE(MenuOpen());
}

TEST_F(AcceleratorTest, AltF4IsAnAcceleratorToo) {
    QTest::keyClick(Focus(), Qt::Key_F4, Qt::AltModifier);
    Settle();
    EXPECT_EQ(shell.exits, 1);
}

TEST_F(AcceleratorTest, ADisabledItemsAcceleratorDoesNothing) {
    shell.Menu()->DisableItem(1);
    QTest::keyClick(Focus(), Qt::Key_E, Qt::AltModifier);
    Settle();
    EXPECT_EQ(shell.runs, 0);
    // The key is used up even though its item is disabled; it does not fall through to the Edit
    // menu's mnemonic.
    EXPECT_FALSE(MenuOpen());
}

TEST_F(AcceleratorTest, TheShellsKeysWorkFromAChildWindow) {
    auto* child = new TestForm(&shell);
    child->Show();
    Settle();
    auto* edit = static_cast<QLineEdit*>(child->Control("MNAME")->Handle());
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_E, Qt::AltModifier);
    Settle();
    EXPECT_EQ(shell.runs, 1);
    // The key must not also reach the entry as a typed letter.
    EXPECT_TRUE(edit->text().isEmpty());
}

TEST_F(AcceleratorTest, AChildWindowsKeyReachesOnlyTheFocusedChild) {
    auto* a = new TestForm(&shell);
    auto* b = new TestForm(&shell);
    // Both children load the same table, so both could claim Ctrl+D and only the focus decides
    // between them.
    a->Accelerator(std::make_shared<gui::ACCELERATOR>("TestEdit"));
    b->Accelerator(std::make_shared<gui::ACCELERATOR>("TestEdit"));
    a->Show();
    b->Show();
    Settle();
    QWidget* inB = b->Control("MAMT")->Handle();
    inB->setFocus();
    QTest::keyClick(inB, Qt::Key_D, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(b->deletes, 1);
    EXPECT_EQ(a->deletes, 0);
}

TEST_F(AcceleratorTest, CtrlF4ClosesTheActiveChildWindowAfterAskingIt) {
    auto* a = new TestForm(&shell);
    auto* b = new TestForm(&shell);
    a->Show();
    b->Show();
    Settle();
    QWidget* inB = b->Control("MAMT")->Handle();
    inB->setFocus();
    b->allowClose = false;
    QTest::keyClick(inB, Qt::Key_F4, Qt::ControlModifier);
    Settle();
    // The refused close asks the window once and leaves it open; the second press, with closing
    // allowed, removes it.
    EXPECT_EQ(b->queries, 1);
    EXPECT_FALSE(b->IsClosed());
    b->allowClose = true;
    QTest::keyClick(inB, Qt::Key_F4, Qt::ControlModifier);
    Settle();
    // Looks only at the shell's list, because `b` may no longer be used once it has closed.
    EXPECT_EQ(shell.ChildWindows(), std::vector<gui::WINDOW*>{a});
    // Ctrl+F4 stays with the child window; it is Alt+F4 that raises the shell's exit count.
    EXPECT_EQ(shell.exits, 0);
}

TEST_F(AcceleratorTest, F10OpensTheMenuBar) {
    auto* child = new TestForm(&shell);
    child->Show();
    Settle();
    QWidget* edit = child->Control("MNAME")->Handle();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_F10);
    Settle();
    EXPECT_TRUE(MenuOpen());
    // F10 also highlights the first menu of the bar, although the key was sent to an entry in a
    // child window.
    EXPECT_EQ(shell.MainWindow()->menuBar()->activeAction(), shell.MainWindow()->menuBar()->actions().first());
}

TEST_F(AcceleratorTest, KeysOfNoTableDoNothing) {
    // Ctrl+D with no child window: the shell's table does not hold it.
    QTest::keyClick(Focus(), Qt::Key_D, Qt::ControlModifier);
    Settle();
    // Neither counter goes below zero, so a sum of 0 means that neither command ran.
    EXPECT_EQ(shell.runs + shell.exits, 0);
    gui::ACCELERATOR table("TestMenu");
    // Modifiers must match exactly: Alt+E finds command 1, while an added Shift or a missing Alt
    // gives 0, meaning no command.
    EXPECT_EQ(table.Command('E', gui::AccelFlag::Alt), 1);
    EXPECT_EQ(table.Command('E', gui::AccelFlag::Alt | gui::AccelFlag::Shift), 0);
    EXPECT_EQ(table.Command('E', 0), 0);
}

}  // namespace
