// A menu command runs the shell's method of the item's event name, else
// opens the window class of that name with the shell as owner, else does
// nothing.
#include "testwindows.h"

#include "gui/cp1252.h"
#include "gui/registry.h"

#include <QAction>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

namespace {

using guitest::Settle;

class DispatchTest : public guitest::WithApp, public ::testing::Test {
protected:
    void SetUp() override {
        gui::testing::EnsureApplication();
        shell.Show();
    }
    void Choose(int id) {
        shell.Menu()->Action(id)->trigger();
        Settle();
    }
    guitest::TestShell shell;
};

TEST_F(DispatchTest, AShellMethodRunsFirst) {
    Choose(1);
    EXPECT_EQ(shell.runs, 1);
    EXPECT_TRUE(shell.ChildWindows().empty());
}

TEST_F(DispatchTest, ElseAWindowOfTheClassOpensWithTheShellAsOwner) {
    Choose(2);
    auto children = shell.ChildWindows();
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0]->Owner(), &shell);
    ASSERT_EQ(shell.MdiArea()->subWindowList().size(), 1);
    EXPECT_TRUE(shell.MdiArea()->subWindowList()[0]->isVisible());
    Choose(2);  // a second choice opens a second window
    EXPECT_EQ(shell.ChildWindows().size(), 2u);
}

TEST_F(DispatchTest, AModalDialogHoldsTheMenuCommandAndIsFreedAfter) {
    ASSERT_TRUE(gui::FindWindowClass("testmodal"));
    Choose(3);
    EXPECT_TRUE(shell.ChildWindows().empty());
}

TEST_F(DispatchTest, AnEventWithNeitherMethodNorClassDoesNothing) {
    Choose(4);
    EXPECT_EQ(shell.runs, 0);
    EXPECT_TRUE(shell.ChildWindows().empty());
    EXPECT_FALSE(shell.DispatchEvent("NOSUCH"));
}

TEST_F(DispatchTest, ItemsCarryTheirIdAndEventName) {
    QAction* item = shell.Menu()->Action(2);
    EXPECT_EQ(item->data().toInt(), 2);
    EXPECT_EQ(item->objectName(), "TESTCHILD");
    EXPECT_EQ(item->statusTip(), "Does TESTCHILD");
    EXPECT_EQ(shell.Menu()->Action(10)->menu()->objectName(), "FILE");
}

// A window that ends itself while it is built, as one whose table does not
// open: the dispatch neither shows it nor keeps it.
class ENDSITSELF : public guitest::TestForm {
public:
    explicit ENDSITSELF(gui::WINDOW* owner) : TestForm(owner) {
        ++alive;
        EndWindow();
    }
    ~ENDSITSELF() override { --alive; }
    static int alive;
};
int ENDSITSELF::alive = 0;
const gui::ClassRegistration<ENDSITSELF> endsItself("ENDSITSELF");

TEST_F(DispatchTest, AWindowThatEndsWhileItIsBuiltIsNeitherShownNorKept) {
    EXPECT_TRUE(shell.DispatchEvent("ENDSITSELF"));
    Settle();
    EXPECT_EQ(ENDSITSELF::alive, 0);
    EXPECT_TRUE(shell.MdiArea()->subWindowList().isEmpty());
}

TEST_F(DispatchTest, ADisabledItemCannotBeChosen) {
    shell.Menu()->DisableItem(1);
    EXPECT_FALSE(shell.Menu()->IsItemEnabled(1));
    Choose(1);
    EXPECT_EQ(shell.runs, 0);
    shell.Menu()->EnableItem(1);
    Choose(1);
    EXPECT_EQ(shell.runs, 1);
}

}  // namespace
