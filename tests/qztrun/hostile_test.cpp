// What the runtime refuses: a message on standard error, a failing exit
// status, and in the reports folder nothing at all, not even a part.
#include "runtime_fixture.h"

#include "runtime/profile.h"

#include "rdd/dbserver.h"

#include <filesystem>
#include <fstream>

namespace qztruntest {
namespace {

struct Refusal {
    const char* what;
    std::vector<std::string> args;
    const char* message;
};

class Refused : public RuntimeTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(Refused, SaysWhyAndLeavesNoFile) {
    AddRows("ETCH.DBF", {{.name = "SMITH", .amount = 5}});
    const Started s = Run(GetParam().args);
    EXPECT_NE(s.status, 0);
    EXPECT_EQ(s.out, "");
    EXPECT_EQ(s.err, std::string("QZTRUN: ") + GetParam().message + "\n");
    EXPECT_TRUE(ReportFiles().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, Refused,
    ::testing::Values(
        Refusal{"Zero", {"QZT_CTRL.dbf", "0", "/B"}, "unknown report number \"0\" (reports are numbered 1 to 25)"},
        Refusal{"TwentySix", {"QZT_CTRL.dbf", "26", "/B"}, "unknown report number \"26\" (reports are numbered 1 to 25)"},
        Refusal{"Letter", {"QZT_CTRL.dbf", "x", "/B"}, "unknown report number \"x\" (reports are numbered 1 to 25)"},
        Refusal{"Negative", {"QZT_CTRL.dbf", "-1", "/B"}, "unknown report number \"-1\" (reports are numbered 1 to 25)"},
        Refusal{"Huge", {"QZT_CTRL.dbf", "99999999999", "/B"},
                "unknown report number \"99999999999\" (reports are numbered 1 to 25)"},
        Refusal{"OtherSwitch", {"QZT_CTRL.dbf", "1", "/X"}, "usage: QZTRUN.exe <control table> <report number> [/B]"},
        Refusal{"NoNumber", {"QZT_CTRL.dbf"}, "usage: QZTRUN.exe <control table> <report number> [/B]"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(RuntimeTest, AControlTableWithoutCopiesIsRefused) {
    ASSERT_TRUE(rdd::DBSERVER::Create(data_ + "/QZT_CTRL.dbf",
                                      {{"RI_NUMBER", 'N', 2, 0}, {"RI_TITLE", 'C', 40, 0}, {"RI_TABLE", 'C', 12, 0}}));
    AddRows("ETCH.DBF", {{.name = "SMITH", .amount = 5}});
    const Started s = RunReport(1);
    EXPECT_EQ(s.status, 1);
    EXPECT_EQ(s.err, "QZTRUN: report 1: the control table QZT_CTRL.dbf has no field RI_COPIES\n");
    EXPECT_TRUE(ReportFiles().empty());
}

TEST_F(RuntimeTest, AControlTableWithoutTheReportsRowIsRefused) {
    ASSERT_TRUE(rdd::DBSERVER::Create(data_ + "/QZT_CTRL.dbf", {{"RI_NUMBER", 'N', 2, 0}, {"RI_TITLE", 'C', 40, 0},
                                                                {"RI_TABLE", 'C', 12, 0}, {"RI_COPIES", 'N', 2, 0}}));
    const Started s = RunReport(3);
    EXPECT_EQ(s.status, 1);
    EXPECT_EQ(s.err, "QZTRUN: report 3: the control table QZT_CTRL.dbf has no row for report 3\n");
}

TEST_F(RuntimeTest, ATableThatIsNotATableIsRefused) {
    std::ofstream(data_ + "/ETCH.DBF", std::ios::binary | std::ios::trunc) << "this is not a table\x1b\x03";
    const Started s = RunReport(1);
    EXPECT_EQ(s.status, 1);
    EXPECT_EQ(s.err, "QZTRUN: report 1: ETCH.DBF is not a valid table\n");
    EXPECT_TRUE(ReportFiles().empty());
}

TEST_F(RuntimeTest, AnEmptyBatchIsRefused) {
    AddRows("Gap.dbf", {{.name = "GONE", .amount = 5, .deleted = true}});
    const Started s = RunReport(8);
    EXPECT_EQ(s.status, 1);
    EXPECT_EQ(s.err, "QZTRUN: report 8: no rows to print in Gap.dbf\n");
    EXPECT_TRUE(ReportFiles().empty());
}

TEST_F(RuntimeTest, ControlBytesInATableAreNotTakenForCommands) {
    // The text stream's command byte and an end byte inside a name.
    AddRows("TIRE.DBF", {{.name = std::string("AB\x1b\x03") + "CD" + std::string(1, '\0') + "EF", .amount = 7}});
    const Started s = RunReport(11);
    ASSERT_EQ(s.status, 0) << s.err;
    const std::string text = PdfText(ReportFiles().at(0));
    EXPECT_NE(text.find("7.00"), std::string::npos) << text;
    EXPECT_NE(text.find("Page 1 of 1"), std::string::npos) << text;
}

TEST_F(RuntimeTest, ControlBytesInTheTitleAreNotTakenForCommands) {
    AddRows("TIRE.DBF", {{.name = "SMITH", .amount = 7}});
    ASSERT_EQ(RunReport(6).status, 1);  // no dealers; the control table is made
    // The stream's end, two bytes of other meaning to Tresk, and its command byte.
    SetControl(11, "RI_TITLE", rt::Value(std::string("AB") + '\0' + "CD\x01" "EF\x02" "GH\x1b" "IJ"));
    const Started s = RunReport(11);
    ASSERT_EQ(s.status, 0) << s.err;
    const std::string text = PdfText(ReportFiles().at(0));
    for (const char* part : {"AB CD EF GH IJ", "SMITH", "Total, 1 contract", "7.00", "Page 1 of 1"})
        EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;
}

TEST_F(RuntimeTest, AControlTableOutsideTheDataFolderIsReadButNeverMade) {
    AddRows("ETCH.DBF", {{.name = "SMITH", .amount = 5}});
    const std::string root = std::filesystem::path(data_).parent_path().string();
    Started s = Run({"../made-outside.dbf", "1", "/B"});
    EXPECT_EQ(s.status, 1);
    EXPECT_EQ(s.err,
              "QZTRUN: report 1: there is no control table ../made-outside.dbf (one outside the data folder is never "
              "made)\n");
    EXPECT_FALSE(std::filesystem::exists(root + "/made-outside.dbf"));
    EXPECT_TRUE(ReportFiles().empty());
    // Named by its full path, one in the data folder is made.
    s = Run({data_ + "/OWN.dbf", "1", "/B"});
    ASSERT_EQ(s.status, 0) << s.err;
    EXPECT_TRUE(std::filesystem::exists(data_ + "/OWN.dbf"));
    // One that is there outside is read.
    std::filesystem::copy_file(data_ + "/OWN.dbf", root + "/shared.dbf");
    {
        rdd::DBSERVER control(root + "/shared.dbf", true);
        ASSERT_TRUE(control.GoTo(1));
        ASSERT_TRUE(control.FieldPut("RI_TITLE", rt::Value(std::string("SHARED TITLE"))));
        control.Commit();
    }
    s = Run({"../shared.dbf", "1", "/B"});
    ASSERT_EQ(s.status, 0) << s.err;
    EXPECT_NE(s.out.find("SHARED TITLE"), std::string::npos) << s.out;
}

TEST_F(RuntimeTest, AControlRowNamingATableOfAnotherKindIsRefused) {
    ASSERT_EQ(RunReport(6).status, 1);  // no dealers yet; the control table is made
    SetControl(1, "RI_TABLE", rt::Value(std::string("Name")));
    AddDealer(12, "BAYSIDE AUTO");
    const Started s = RunReport(1);
    EXPECT_EQ(s.status, 1);
    EXPECT_EQ(s.err, "QZTRUN: report 1: Name.dbf has no field APP_DTE\n");
    EXPECT_TRUE(ReportFiles().empty());
}

TEST_F(RuntimeTest, AReportsFolderThatCannotBeMadeIsRefused) {
    std::ofstream(data_ + "/reports") << "a file where the folder would be";
    AddRows("ETCH.DBF", {{.name = "SMITH", .amount = 5}});
    const Started s = RunReport(1);
    EXPECT_EQ(s.status, 1);
    EXPECT_EQ(s.err, "QZTRUN: report 1: cannot make the folder for reports in the data folder\n");
}

TEST_F(RuntimeTest, AMissingDataFolderIsRefused) {
    rt::SetWindowsFolderForTesting(config_ + "/quennet/");
    rt::WritePrivateProfileString("Defaults", "DataDir", data_ + "/nowhere/", "qzt.ini");
    rt::SetWindowsFolderForTesting("");
    const Started s = RunReport(1);
    EXPECT_EQ(s.status, 1);
    EXPECT_NE(s.err.find("cannot open the data folder " + data_ + "/nowhere/"), std::string::npos) << s.err;
}

}  // namespace
}  // namespace qztruntest
