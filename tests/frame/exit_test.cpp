// Ending the program: the two questions, the emptying of the contract
// tables, child windows closed first, tables that stay named.
#include "programfolder.h"

#include "frame/app.h"
#include "frame/contracttables.h"
#include "frame/shell.h"

#include "gui/datawindow.h"
#include "gui/menu.h"
#include "rdd/dbserver.h"

#include <QAction>
#include <QPointer>
#include <QTest>

#include <functional>

namespace {

using frametest::Settle;

// Drives the shell window through its closing against a folder of tables. SetUp fills the tables
// and shows the window; a test then queues answers, closes the window, and looks at the boxes
// shown and the rows left. The answers must be queued before the close, in the order in which the
// questions come. The shell is watched through a QPointer, which turns null once the window object
// is destroyed, so a null shell means that the window is really gone.
class ExitTest : public frametest::ProgramFolder {
protected:
    void SetUp() override {
        for (const char* t : frame::kClearedTables) AddContract(t, 5);
        AddContract("ETCH", 5);
        AddDealer(5, "FIVE");
        rdd::DBSERVER plans("PLANS", false);
        plans.Append();
        plans.Commit();
        shell = new frame::STANDARDSHELLWINDOW(&app);
        shell->Show();
    }
    long ContractRows() {
        long n = Rows("ETCH");
        for (const char* t : frame::kClearedTables) n += Rows(t);
        return n;
    }
    frame::APP app;
    QPointer<frame::STANDARDSHELLWINDOW> shell;
};

TEST_F(ExitTest, NoToTheFirstQuestionKeepsTheProgram) {
    boxes.Answer(gui::IDNO);
    shell->FILEEXIT();
    Settle();
    ASSERT_TRUE(shell);
    EXPECT_TRUE(shell->IsVisible());
    EXPECT_FALSE(app.QuitRequested());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "Are you sure you want to exit?");
    EXPECT_EQ(boxes.Shown()[0].caption, "Select Yes or No");
    EXPECT_EQ(boxes.Shown()[0].defaultButton, gui::IDYES);
}

TEST_F(ExitTest, YesThenNoEndsAndKeepsEveryRow) {
    boxes.Answer(gui::IDYES);
    boxes.Answer(gui::IDNO);
    shell->FILEEXIT();
    Settle();
    EXPECT_FALSE(shell);
    EXPECT_TRUE(app.QuitRequested());
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[1].text, "Do you Want to Clear all Tables?");
    EXPECT_EQ(boxes.Shown()[1].caption, " Select No or Yes");
    EXPECT_EQ(boxes.Shown()[1].defaultButton, gui::IDNO);
    // Counts ETCH as well as the tables of kClearedTables, so adding a name to that list changes
    // this number.
    EXPECT_EQ(ContractRows(), 12);
}

TEST_F(ExitTest, YesThenYesEmptiesTheContractTablesOnly) {
    boxes.Answer(gui::IDYES);
    boxes.Answer(gui::IDYES);
    shell->FILEEXIT();
    Settle();
    EXPECT_FALSE(shell);
    EXPECT_EQ(ContractRows(), 0);
    // The rows SetUp added outside the contract tables must survive, so the emptying may not
    // simply go through everything in the folder.
    EXPECT_EQ(Rows("NAME"), 1);
    EXPECT_EQ(Rows("ID_NUM"), 1);
    EXPECT_EQ(Rows("PLANS"), 1);
    EXPECT_EQ(boxes.Shown().size(), 2u);  // nothing to report
}

TEST_F(ExitTest, EveryWayOfClosingAsksTheSameQuestion) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(shell->Handle()));
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Exit item", [&] { shell->Menu()->Action(24870)->trigger(); }},
        {"Alt+F4", [&] { QTest::keyClick(shell->Handle(), Qt::Key_F4, Qt::AltModifier); }},
        {"window frame", [&] { shell->Handle()->close(); }},
    };
    for (const auto& [way, close] : ways) {
        SCOPED_TRACE(way);
        boxes.Clear();
        boxes.Answer(gui::IDNO);
        close();
        Settle();
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, "Are you sure you want to exit?");
        // Answering No must leave the window alive, because the next way of closing uses the same
        // shell; a null pointer here ends the test before that.
        ASSERT_TRUE(shell);
        EXPECT_TRUE(shell->IsVisible());
    }
}

TEST_F(ExitTest, ChildWindowsHoldingTablesCloseBeforeTheEmptying) {
    auto* child = new gui::DATAWINDOW(shell);
    child->Create("HelpAbout");
    child->Use(std::make_shared<rdd::DBSERVER>("ZARVO"));
    child->Show();
    // Taken before the close, since the plain pointer dangles once the child is destroyed.
    QPointer<gui::DATAWINDOW> watch = child;
    boxes.Answer(gui::IDYES);
    boxes.Answer(gui::IDYES);
    shell->FILEEXIT();
    Settle();
    EXPECT_FALSE(watch);
    EXPECT_EQ(Rows("ZARVO"), 0);
    EXPECT_EQ(ContractRows(), 0);
}

TEST_F(ExitTest, ATableInUseElsewhereIsNamedNotSkippedInSilence) {
    // Stays open to the end of the test, so closing the child windows cannot release it; DENT
    // keeps its one row and a third box follows the two questions.
    rdd::DBSERVER elsewhere("DENT");
    boxes.Answer(gui::IDYES);
    boxes.Answer(gui::IDYES);
    shell->FILEEXIT();
    Settle();
    EXPECT_EQ(Rows("DENT"), 1);
    EXPECT_EQ(ContractRows(), 1);
    ASSERT_EQ(boxes.Shown().size(), 3u);
    EXPECT_EQ(boxes.Shown()[2].caption, "Information");
    const std::string& text = boxes.Shown()[2].text;
    EXPECT_EQ(text.rfind("These tables were not emptied:\n", 0), 0u) << text;
    EXPECT_NE(rt::Upper(text).find("DENT"), std::string::npos) << text;
    EXPECT_EQ(text.find("ZARVO"), std::string::npos) << text;
}

}  // namespace
