// Every report command: the menu item that reaches it, its report number
// and the command line that starts the report runtime.
#include "frame_fixture.h"
#include "started_programs.h"

#include "frame/reports/printreport.h"
#include "frame/reports/report_commands.h"
#include "frame/reports/transfer_file.h"

#include "gui/menu.h"

#include <filesystem>

namespace frametest {
namespace {

// What one report command is expected to do. An id of 0 sends the test to the command by its
// method name instead of through the menu.
struct ReportItem {
    const char* method;
    int itemId;  // 0: no menu item
    int number;
};
void PrintTo(const ReportItem& r, std::ostream* os) { *os << r.method; }

// Numbers 1 and 2 each occur twice, so a number does not identify a command; the method does. The
// order matters too, since HoldsTheTwentySevenCommandsAndNoOther compares row by row.
const ReportItem kReportItems[] = {
    {"PRINTAFIETCH", 24893, 1},
    {"PRINTUSETCH", 0, 1},
    {"PRINTAMERICANHERITAGELIFE", 24886, 2},
    {"PRINTDEALERS", 0, 2},
    {"PRINTARKANSASBANKERSLIFE", 24887, 3},
    {"PRINTAUTOGAP", 24909, 4},
    {"PRINTAUTOGAPXTEND", 0, 5},
    {"PRINTUSMAINTENANCE", 24906, 6},
    {"PRINTAUL", 24894, 7},
    {"PRINTIASGAP", 24892, 8},
    {"PRINTUSWGAP", 24903, 9},
    {"PRINTAUTOSAVE", 0, 10},
    {"PRINTTIRE", 24908, 11},
    {"PRINTDENTZONEALT", 0, 12},
    {"PRINTCENTRALSTATESLIFE", 24888, 13},
    {"PRINTCNAGAP", 24891, 14},
    {"PRINTPRO_CERT", 24902, 15},
    {"PRINTPAINT", 24895, 16},
    {"PRINTGAP_PIN", 24907, 17},
    {"PRINTCNATIRE", 24897, 18},
    {"PRINTCOOLSOURCE", 24901, 19},
    {"PRINTUSETCHALT", 0, 20},
    {"PRINTUSWGAPALT", 24904, 21},
    {"PRINTSAFEGUARD", 24900, 22},
    {"PRINTGUARANTEETRUSTLIFE", 24889, 23},
    {"PRINTMULTISHIELD", 24898, 24},
    {"PRINT_XFIT", 24896, 25},
};

class ReportItems : public FrameTest, public ::testing::WithParamInterface<ReportItem> {
protected:
    StartedPrograms started_;
};

TEST_P(ReportItems, StartTheReportRuntimeWithTheirNumber) {
    const ReportItem& r = GetParam();
    frame::STANDARDSHELLWINDOW* shell = Shell();
    // With a menu item, its event name must be the method, and then the item is chosen. Without
    // one, the shell gets the name directly and has to report that it handled it.
    if (r.itemId) {
        ASSERT_EQ(shell->Menu()->ItemLabel(r.itemId)->Name(), r.method);
        shell->MenuCommand(r.itemId);
    } else {
        EXPECT_TRUE(shell->DispatchEvent(r.method));
    }
    Settle();
    // Only the number changes from one report to the next: PRINT_XFIT gives "QZTRUN.exe
    // QZT_CTRL.dbf 25 /B".
    const std::string line = "QZTRUN.exe QZT_CTRL.dbf " + std::to_string(r.number) + " /B";
    EXPECT_EQ(started_.Lines(), std::vector<std::string>{line});
    ASSERT_EQ(started_.All().size(), 1u);
    EXPECT_EQ(started_.All()[0].arguments, (std::vector<std::string>{"QZT_CTRL.dbf", std::to_string(r.number), "/B"}));
    // The recorded folder has no slash at its end while the fixture's path has one. The runtime is
    // given no path to its control table, so it depends on this folder.
    EXPECT_EQ(started_.All()[0].folder + "/", folder_.Path());
    EXPECT_TRUE(shell->ChildWindows().empty());
    // Only "AFI Etch" speaks: the etch table is empty here.
    const std::vector<std::string> expected =
        r.number == 1 && r.itemId ? std::vector<std::string>{reports::kNothingToSend} : std::vector<std::string>{};
    // PRINTAFIETCH and PRINTUSETCH both run report 1, but only the first has a menu item and tries
    // to make a transfer file, so only it finds nothing to send.
    EXPECT_EQ(Texts(boxes_.Shown()), expected);
}

// Method names can serve as test names because they hold nothing but letters, digits and
// underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(All, ReportItems, ::testing::ValuesIn(kReportItems),
                         [](const auto& info) { return std::string(info.param.method); });

TEST(ReportCommandList, HoldsTheTwentySevenCommandsAndNoOther) {
    // Has to hold before the loop, which reads both lists by the same index.
    ASSERT_EQ(reports::ReportCommands().size(), std::size(kReportItems));
    for (size_t i = 0; i < std::size(kReportItems); ++i) {
        EXPECT_STREQ(reports::ReportCommands()[i].method, kReportItems[i].method);
        EXPECT_EQ(reports::ReportCommands()[i].itemId, kReportItems[i].itemId);
        EXPECT_EQ(reports::ReportCommands()[i].number, kReportItems[i].number);
    }
}

class ReportMenu : public FrameTest {
protected:
    StartedPrograms started_;
};

// The item's event is not PRINTUSETCHALT, the method behind report 20. That report can be
// dispatched by name, but this item does not lead to it.
TEST_F(ReportMenu, UsEtchAltStartsNothing) {
    Shell()->MenuCommand(24905);
    Settle();
    EXPECT_TRUE(started_.All().empty());
    EXPECT_TRUE(boxes_.Shown().empty());
    EXPECT_TRUE(Shell()->ChildWindows().empty());
}

TEST_F(ReportMenu, ChoosingAnItemTwiceStartsTwoRuntimes) {
    Shell()->MenuCommand(24904);  // "USW Gap Alt"
    Shell()->MenuCommand(24904);
    // A second choice is neither ignored nor merged with the first, even though both command lines
    // are the same.
    EXPECT_EQ(started_.Lines(), (std::vector<std::string>(2, "QZTRUN.exe QZT_CTRL.dbf 21 /B")));
}

TEST_F(ReportMenu, AReportRuntimeThatCannotBeStartedIsNotReported) {
    // Takes the recorder out while it is still alive, so the command goes through the real start
    // routine.
    rt::SetStartProgramHandlerForTesting({});  // the real start; no QZTRUN.exe is anywhere
    // Guards the test itself: if the program could be found, the next line would really start it.
    ASSERT_EQ(rt::FindProgram("QZTRUN.exe"), "");
    Shell()->MenuCommand(24894);  // "AUL Contracts"
    Settle();
    EXPECT_TRUE(boxes_.Shown().empty());
}

}  // namespace
}  // namespace frametest
