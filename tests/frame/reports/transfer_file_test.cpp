// The etch transfer file from Reports > "AFI Etch" and from Tools >
// "Create Transfer File": its name and bytes, the messages, an empty
// table, accounts that would name a path or a refused file, an existing
// file of the same name, a failed open and a failed copy.
#include "frame_fixture.h"
#include "started_programs.h"

#include "frame/reports/report_commands.h"
#include "frame/reports/transfer_file.h"
#include "frame/session.h"

#include "tables/etch.h"

#include <filesystem>
#include <fstream>
#include <set>

namespace fs = std::filesystem;

namespace frametest {
namespace {

// The two menu items that make a transfer file: the first also starts report 1, the second makes
// the file only.
constexpr int kAfiEtch = 24893, kCreateTransferFile = 24914;
const std::string kReport1 = "QZTRUN.exe QZT_CTRL.dbf 1 /B";

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Looks at names in this folder only, not in subfolders and not at contents.
std::set<std::string> FilesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

class TransferFile : public FrameTest {
protected:
    // The file name holds the date, so the day is fixed. Month, day and year follow each other
    // without leading zeros: 7 March 2006 becomes "372006".
    TransferFile() { rt::SetTodayForTesting(rt::Date::FromYmd(2006, 3, 7)); }
    ~TransferFile() override {
        rt::SetTodayForTesting(rt::Date());
        // The commands set this session value and it outlives the test, so it is cleared for the
        // next one.
        frame::CURRENT_ETCH_ID.clear();
    }
    // The table object closes when the function returns, before the command under test opens the
    // same table.
    static void AddEtch(const std::string& account, bool deleted = false) {
        tables::ETCH t;
        ASSERT_FALSE(t.Status());
        ASSERT_TRUE(t.Append());
        ASSERT_TRUE(t.ETCH_ID(rt::Value(account)));
        ASSERT_TRUE(t.LNAME(rt::Value("SMITH")));
        if (deleted) t.Delete();
        t.Commit();
    }
    fs::path Folder() const { return folder_.Path(); }
    // The files the transfer made: the folder's files less the tables'.
    std::set<std::string> NewFiles() const {
        // Compares names only, so a file that was replaced under its old name does not count as
        // new.
        std::set<std::string> now = FilesIn(Folder()), made;
        for (const std::string& f : now)
            if (!before_.count(f)) made.insert(f);
        return made;
    }
    void Remember() { before_ = FilesIn(Folder()); }
    void Choose(int item) {
        // Taken just before the command, so files that a test puts there itself are not counted as
        // made by it.
        Remember();
        Shell()->MenuCommand(item);
        Settle();
    }

    StartedPrograms started_;
    std::set<std::string> before_;
};

// The deleted row comes first to show that it is passed over when the account is chosen: 123, the
// first visible row, names the file. The copy is of the whole table file, so its bytes match,
// deleted row included.
TEST_F(TransferFile, AfiEtchCopiesTheEtchTableUnderTheAccountAndTheDay) {
    AddEtch("999", true);  // deleted: hidden, yet it travels with the copy
    AddEtch("123");
    AddEtch("456");
    Choose(kAfiEtch);
    EXPECT_EQ(NewFiles(), std::set<std::string>{"123_372006.dbf"});
    EXPECT_EQ(Bytes(Folder() / "123_372006.dbf"), Bytes(Folder() / "ETCH.DBF"));
    // The message and the session keep the account padded to five characters, "123  ", while the
    // file name has it trimmed.
    EXPECT_EQ(Texts(boxes_.Shown()), std::vector<std::string>{"123  _372006 transfer file created"});
    EXPECT_EQ(boxes_.Shown()[0].caption, "Information");
    EXPECT_EQ(frame::CURRENT_ETCH_ID, "123  ");
    EXPECT_EQ(started_.Lines(), std::vector<std::string>{kReport1});
}

// Five characters fill the field, so the padded and the trimmed form are the same.
TEST_F(TransferFile, AFiveCharacterAccountShowsNoBlanks) {
    AddEtch("AB123");
    Choose(kAfiEtch);
    EXPECT_EQ(NewFiles(), std::set<std::string>{"AB123_372006.dbf"});
    EXPECT_EQ(Texts(boxes_.Shown()), std::vector<std::string>{"AB123_372006 transfer file created"});
}

TEST_F(TransferFile, NothingToSendMakesNoFileAndStillStartsTheReport) {
    // The first pass has an empty table, the second a table whose one row is deleted. Both count
    // as nothing to send.
    for (bool onlyDeleted : {false, true}) {
        SCOPED_TRACE(onlyDeleted);
        if (onlyDeleted) AddEtch("123", true);
        boxes_.Clear();
        Choose(kAfiEtch);
        EXPECT_TRUE(NewFiles().empty());
        EXPECT_EQ(Texts(boxes_.Shown()), std::vector<std::string>{reports::kNothingToSend});
        EXPECT_EQ(frame::CURRENT_ETCH_ID, "");
    }
    // The recorder is not cleared between the passes, so two lines mean one report start for each.
    EXPECT_EQ(started_.Lines(), std::vector<std::string>(2, kReport1));
}

TEST_F(TransferFile, ASecondRunTheSameDayReplacesTheEarlierFile) {
    AddEtch("123");
    // Written before Choose takes its list, so the name counts as known. NewFiles must then be
    // empty, and a leftover temporary file would show there.
    std::ofstream(Folder() / "123_372006.dbf") << "an earlier transfer file";
    Choose(kAfiEtch);
    EXPECT_EQ(Bytes(Folder() / "123_372006.dbf"), Bytes(Folder() / "ETCH.DBF"));
    EXPECT_TRUE(NewFiles().empty());  // no temporary file stays behind
    EXPECT_EQ(Texts(boxes_.Shown()), std::vector<std::string>{"123  _372006 transfer file created"});
}

TEST_F(TransferFile, AnotherDayMakesAnotherFile) {
    AddEtch("123");
    Choose(kAfiEtch);
    rt::SetTodayForTesting(rt::Date::FromYmd(2006, 12, 21));
    Choose(kAfiEtch);
    // The first file was already there when the second Choose took its list, so only the later one
    // is new. Its date part is 12, 21 and 2006 run together.
    EXPECT_EQ(NewFiles(), std::set<std::string>{"123_12212006.dbf"});
    EXPECT_TRUE(fs::exists(Folder() / "123_372006.dbf"));
}

// An account that cannot become part of a file name, with a piece of the reason that the message
// has to give.
struct HostileAccount {
    const char* name;
    const char* account;
    const char* why;
};
void PrintTo(const HostileAccount& h, std::ostream* os) { *os << h.name; }

class HostileAccounts : public TransferFile, public ::testing::WithParamInterface<HostileAccount> {};

TEST_P(HostileAccounts, MakeNoFileAndSayWhy) {
    const HostileAccount& h = GetParam();
    AddEtch(h.account);
    Choose(kAfiEtch);
    EXPECT_TRUE(NewFiles().empty());
    // NewFiles sees only the program folder. An account such as "../ab" would put the file beside
    // that folder, so the joined path is checked as well.
    EXPECT_FALSE(fs::exists(Folder() / (std::string(h.account) + "_372006.dbf")));  // nor where it points
    ASSERT_EQ(boxes_.Shown().size(), 1u);
    const std::string& text = boxes_.Shown()[0].text;
    // Searching backwards from position 0 can only match at the start, so this tests for a prefix.
    EXPECT_EQ(text.rfind("No transfer file was created, because the Etch account \"", 0), 0u) << text;
    EXPECT_NE(text.find(h.why), std::string::npos) << text;
    EXPECT_EQ(text.find_first_of("\t\x01"), std::string::npos) << "control characters are not shown";
    // A refused account stops the transfer file but not the report, just as with an empty table.
    EXPECT_EQ(started_.Lines(), std::vector<std::string>{kReport1});
}

// No account is longer than five characters, so each fits the field whole. "\x01" and "ab" are
// separate literals because a and b are hex digits and would be read as part of the escape.
// "../ab" holds both dots and a slash, and the separator is the reason expected.
INSTANTIATE_TEST_SUITE_P(Accounts, HostileAccounts,
    ::testing::Values(HostileAccount{"ParentFolder", "../ab", "folder separator"},
                      HostileAccount{"Slash", "a/b", "folder separator"},
                      HostileAccount{"Backslash", "..\\a", "folder separator"},
                      HostileAccount{"DotDot", "..", "\"..\""},
                      HostileAccount{"Tab", "a\tb", "control character"},
                      HostileAccount{"ControlA", "\x01" "ab", "control character"},
                      HostileAccount{"Colon", "C:ab", "character :"},
                      HostileAccount{"Star", "a*", "character *"},
                      HostileAccount{"Question", "a?", "character ?"},
                      HostileAccount{"Pipe", "a|b", "character |"},
                      HostileAccount{"Angle", "<ab>", "character <"},
                      HostileAccount{"Quote", "a\"b", "character \""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransferFile, AFailedOpenShowsTheTablesStatusAndStartsNoReport) {
    AddEtch("123");
    // Keeps the etch table open elsewhere for the length of the test, so the command cannot open
    // it.
    Holder holder("ETCH", false, [](rdd::DBSERVER&) { return true; });
    ASSERT_TRUE(holder.Holding());
    Choose(kAfiEtch);
    EXPECT_TRUE(NewFiles().empty());
    ASSERT_EQ(boxes_.Shown().size(), 1u);
    EXPECT_EQ(boxes_.Shown()[0].caption, "Information");
    EXPECT_NE(boxes_.Shown()[0].text.find("in use"), std::string::npos) << boxes_.Shown()[0].text;
    // Here the command ends before the report. This differs from an empty table, a refused account
    // or a failed copy, after which the report still starts.
    EXPECT_TRUE(started_.All().empty());
}

TEST_F(TransferFile, AFailedCopySaysSoAndLeavesNothingBehind) {
    AddEtch("123");
    // A folder under the target's name makes the copy fail at its target although the source can
    // be read. It is there before Choose takes its list, so NewFiles stays empty unless a
    // temporary file remains.
    fs::create_directory(Folder() / "123_372006.dbf");  // the name is taken by a folder
    Choose(kAfiEtch);
    EXPECT_TRUE(NewFiles().empty());
    EXPECT_TRUE(fs::is_directory(Folder() / "123_372006.dbf"));
    EXPECT_EQ(Texts(boxes_.Shown()),
              std::vector<std::string>{
                  "No transfer file was created, because 123_372006.dbf could not be written: Is a directory."});
    EXPECT_EQ(started_.Lines(), std::vector<std::string>{kReport1});
}

// Same file and same message as "AFI Etch", but without the report. The item's event names a
// window class and not a shell method, so the test also checks that no child window is left in the
// shell.
TEST_F(TransferFile, CreateTransferFileMakesTheFileStartsNoReportAndLeavesNoWindow) {
    AddEtch("123");
    Choose(kCreateTransferFile);
    EXPECT_EQ(NewFiles(), std::set<std::string>{"123_372006.dbf"});
    EXPECT_EQ(Texts(boxes_.Shown()), std::vector<std::string>{"123  _372006 transfer file created"});
    EXPECT_TRUE(started_.All().empty());
    EXPECT_TRUE(Shell()->ChildWindows().empty());
}

// With an empty table the user gets the same message as from "AFI Etch", and again no window stays
// open.
TEST_F(TransferFile, CreateTransferFileWithNothingToSend) {
    Choose(kCreateTransferFile);
    EXPECT_TRUE(NewFiles().empty());
    EXPECT_EQ(Texts(boxes_.Shown()), std::vector<std::string>{reports::kNothingToSend});
    EXPECT_TRUE(Shell()->ChildWindows().empty());
}

}  // namespace
}  // namespace frametest
