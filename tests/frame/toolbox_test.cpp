// The toolbox: key codes to characters, temporary files, the
// single-instance lock across processes, the repeated open test against a
// table held exclusively by another process, the dump and the debug line.
#include "programfolder.h"

#include "frame/app.h"
#include "frame/shell.h"
#include "frame/toolbox.h"

#include "rdd/dbserver.h"
#include "runtime/debugout.h"
#include "runtime/lowfile.h"
#include "runtime/namedlock.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

namespace {

namespace fs = std::filesystem;

TEST(Vkc2cTest, DigitsLettersAndTheKeypad) {
    // The codes sit on both sides of each range's ends: 48 to 57 for digits, 65 to 90 for letters,
    // 96 to 105 for the keypad. A keypad code gives the digit code minus 96, so 105 is "9", while
    // the neighbours 95 and 106 give an empty string.
    const std::pair<int, const char*> cases[] = {
        {48, "0"}, {57, "9"}, {65, "A"}, {77, "M"}, {90, "Z"}, {96, "0"}, {97, "1"}, {105, "9"},
        {32, ""},  {47, ""},  {58, ""},  {64, ""},  {91, ""},  {95, ""},  {106, ""}, {0, ""}, {-1, ""},
    };
    for (auto [code, expected] : cases) EXPECT_EQ(frame::VKC2C(code), expected) << code;
}

// Gives each test a fresh folder as TMPDIR and puts the variable back afterwards, because the
// environment is shared by all tests in the process.
class TempFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so it needs a string it may write to, not a literal.
        std::string tmpl = (fs::temp_directory_path() / "qtoolbox-XXXXXX").string();
        folder_ = mkdtemp(tmpl.data());
        // An unset and an empty TMPDIR are both kept as "", and TearDown then unsets the variable
        // in either case.
        old_ = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
        setenv("TMPDIR", folder_.c_str(), 1);
    }
    void TearDown() override {
        if (old_.empty()) unsetenv("TMPDIR");
        else setenv("TMPDIR", old_.c_str(), 1);
        fs::remove_all(folder_);
    }
    std::string folder_, old_;
};

TEST_F(TempFileTest, TwoCallsMakeTwoEmptyFiles) {
    EXPECT_EQ(frame::TEMPPATH(), folder_ + "/");
    const std::string a = frame::TEMPFILE(), b = frame::TEMPFILE();
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    EXPECT_NE(a, b);
    for (const std::string& f : {a, b}) {
        EXPECT_EQ(fs::path(f).parent_path(), fs::path(folder_));
        EXPECT_TRUE(fs::path(f).filename().string().starts_with("$$$")) << f;
        EXPECT_EQ(fs::path(f).extension(), ".TMP");
        EXPECT_TRUE(fs::exists(f));
        EXPECT_EQ(fs::file_size(f), 0u);
    }
}

// Any folder path the system takes is the temporary folder, however long;
// one that cannot take a file gives way to /tmp, never to the current
// folder, and the file's name is always a full one.
TEST_F(TempFileTest, AnyUsableFolderServesAndAnyOtherGivesWayToTmp) {
    // Each round adds 201 characters, a slash and a 200-character name, until the path has at
    // least 1100. Every single name stays below the usual limit of 255, so only the path as a
    // whole is long.
    std::string deep = folder_;
    while (deep.size() < 1100) deep += "/" + std::string(200, 'd');
    fs::create_directories(deep);
    fs::create_directory(folder_ + "/sub");
    std::ofstream(folder_ + "/plain") << "x";
    fs::create_directory(folder_ + "/readonly");
    fs::permissions(folder_ + "/readonly", fs::perms::owner_read | fs::perms::owner_exec);
    const bool root = geteuid() == 0;  // root writes into a read-only folder all the same
    // Goes back to the earlier current folder when the test is left, also through a failed ASSERT.
    // This happens before TearDown removes the folder the test has moved into.
    struct Back {
        fs::path to;
        ~Back() { fs::current_path(to); }
    } back{fs::current_path()};
    fs::current_path(folder_);
    // Each pair is a value for TMPDIR and the folder expected from it, with its ending slash.
    const std::pair<std::string, std::string> cases[] = {
        {deep, deep + "/"},
        {"sub", folder_ + "/sub/"},  // relative to the current folder
        {folder_ + "/missing", "/tmp/"},
        {folder_ + "/plain", "/tmp/"},
        {folder_ + "/readonly", root ? folder_ + "/readonly/" : "/tmp/"},
        {"", "/tmp/"},
    };
    for (const auto& [tmpdir, expected] : cases) {
        SCOPED_TRACE(tmpdir.substr(0, 80));
        setenv("TMPDIR", tmpdir.c_str(), 1);
        EXPECT_EQ(frame::TEMPPATH(), expected);
        const std::string file = frame::TEMPFILE();
        ASSERT_FALSE(file.empty());
        EXPECT_EQ(fs::path(file).parent_path().string() + "/", expected);
        EXPECT_TRUE(fs::exists(file));
        // The files that went to /tmp lie outside the test's own folder, so TearDown would not
        // remove them.
        fs::remove(file);
    }
}

// Runs `body` in a child process; its exit code.
int InChild(const std::function<int()>& body) {
    // The child leaves through _exit, so it runs none of the exit handlers and static destructors
    // it shares with the parent, and never goes on with the remaining tests. The body's result
    // must fit an exit code, 0 to 255; a child ended by a signal gives -1.
    pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(AlreadyRunningTest, HeldForTheProcessAgainstItsSecondCallAndOtherProcesses) {
    // The process id keeps two runs of the tests at the same time from meeting on one lock name.
    const std::string name = "toolbox test " + std::to_string(getpid());
    EXPECT_EQ(InChild([&] { return frame::ALREADYRUNNING(name) ? 1 : 0; }), 0);  // ended: the lock went with it
    // The order matters: this first call in the parent takes the lock, and the calls after it,
    // here and in a child, find it held. A name that differs by one letter is still free.
    EXPECT_FALSE(frame::ALREADYRUNNING(name));
    EXPECT_TRUE(frame::ALREADYRUNNING(name));
    EXPECT_EQ(InChild([&] { return frame::ALREADYRUNNING(name) ? 1 : 0; }), 1);
    EXPECT_EQ(InChild([&] { return frame::ALREADYRUNNING(name + "x") ? 1 : 0; }), 0);
}

TEST(AlreadyRunningTest, NamesStayInTheLockFolderAndApart) {
    const std::string folder = fs::path(rt::NamedLockPath("plain")).parent_path().string();
    // "a/b", "a_b" and "a%2Fb" would fall together if the slash were simply replaced by an
    // underscore or by its percent form. The name of 600 letters is longer than a file name may
    // be, so it cannot be used as it stands.
    const std::vector<std::string> names = {"../../etc/passwd", "a/b", "a_b", "a%2Fb", "..", ".", "",
                                            "C:\\Windows\\x", "line\nbreak", std::string(600, 'n')};
    std::set<std::string> files;
    for (const std::string& n : names) {
        const fs::path p = rt::NamedLockPath(n);
        EXPECT_EQ(p.parent_path().string(), folder) << n;
        EXPECT_LE(p.filename().string().size(), 255u) << n;
        EXPECT_EQ(p.filename().string().find('/'), std::string::npos);
        files.insert(p.string());
    }
    // The set drops equal paths, so equal sizes mean that no two names share a lock file.
    EXPECT_EQ(files.size(), names.size());
}

class NetOpenCheckTest : public frametest::ProgramFolder {};

TEST_F(NetOpenCheckTest, AFileHeldExclusivelyByAnotherProcess) {
    EXPECT_TRUE(frame::NETOPENCHECK("Name.dbf", rt::FO_SHARED | rt::FO_READWRITE));
    EXPECT_FALSE(frame::NETOPENCHECK("Missing.dbf", rt::FO_SHARED));
    {
        // The table is a local of the callback and closes when the callback returns. The block
        // around the holder ends the hold before the exclusive check that follows it, which has to
        // succeed.
        frametest::HeldElsewhere exclusive([](const frametest::HeldElsewhere::Held& held) {
            rdd::DBSERVER table("NAME", false);
            held(!table.Status());
        });
        // Without this check, a table the other process failed to open would show up as wrong
        // results from NETOPENCHECK.
        ASSERT_TRUE(exclusive.Holding());
        for (unsigned mode : {rt::FO_SHARED, rt::FO_SHARED | rt::FO_READWRITE, rt::FO_EXCLUSIVE | rt::FO_READWRITE})
            EXPECT_FALSE(frame::NETOPENCHECK("Name.dbf", mode, 2)) << mode;
    }
    EXPECT_TRUE(frame::NETOPENCHECK("Name.dbf", rt::FO_EXCLUSIVE | rt::FO_READWRITE));

    // An exclusive check keeps a shared table open from nothing, and the
    // other way round: a shared table makes an exclusive check fail.
    rdd::DBSERVER shared("NAME", true);
    ASSERT_EQ(shared.Status(), nullptr);
    EXPECT_TRUE(frame::NETOPENCHECK("Name.dbf", rt::FO_SHARED));
    EXPECT_FALSE(frame::NETOPENCHECK("Name.dbf", rt::FO_EXCLUSIVE | rt::FO_READWRITE));
}

// How another process holds the table while the check runs.
enum class Other { None, Shared, Exclusive };

// Every access with every sharing: exclusive and deny-write checks find
// any other open, shared ones only an exclusive one.
TEST_F(NetOpenCheckTest, EachModeAgainstAnotherProcessHoldingTheTable) {
    // The flag is true where any other open of the table must make the check fail, whichever
    // access is asked for.
    struct Mode {
        unsigned mode;
        bool exclusive;
    };
    const Mode modes[] = {
        {rt::FO_READ | rt::FO_EXCLUSIVE, true},    {rt::FO_WRITE | rt::FO_EXCLUSIVE, true},
        {rt::FO_READWRITE | rt::FO_EXCLUSIVE, true}, {rt::FO_READ | rt::FO_DENYWRITE, true},
        {rt::FO_WRITE | rt::FO_DENYWRITE, true},   {rt::FO_READWRITE | rt::FO_DENYREAD, true},
        {rt::FO_READ, false},                      {rt::FO_WRITE, false},
        {rt::FO_READ | rt::FO_SHARED, false},      {rt::FO_WRITE | rt::FO_SHARED, false},
        {rt::FO_READWRITE | rt::FO_SHARED, false},
    };
    for (Other other : {Other::None, Other::Shared, Other::Exclusive}) {
        // The holder lives for one round only, so the shared hold has ended before the next round
        // opens the table exclusively.
        std::unique_ptr<frametest::HeldElsewhere> holder;
        if (other != Other::None) {
            holder = std::make_unique<frametest::HeldElsewhere>(
                [shared = other == Other::Shared](const frametest::HeldElsewhere::Held& held) {
                    rdd::DBSERVER table("NAME", shared);
                    held(!table.Status());
                });
            ASSERT_TRUE(holder->Holding());
        }
        for (const Mode& m : modes) {
            // With a shared holder, FO_READ | FO_SHARED is expected to pass and FO_READ |
            // FO_DENYWRITE to fail. With an exclusive holder every mode fails, and with none every
            // mode passes. FO_READ and FO_WRITE without a sharing flag count as shared.
            const bool free = other == Other::None || (other == Other::Shared && !m.exclusive);
            EXPECT_EQ(frame::NETOPENCHECK("Name.dbf", m.mode, 1), free)
                << "mode 0x" << std::hex << m.mode << std::dec << ", other " << int(other);
        }
    }
}

TEST_F(NetOpenCheckTest, DumpListsTheOpenWindowsAndTheirCaptions) {
    frame::APP app;
    auto* shell = new frame::STANDARDSHELLWINDOW(&app);
    shell->Show();
    ::testing::internal::CaptureStdout();
    frame::MYGCDUMP();
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(out.starts_with("Number of Active References: ")) << out;
    // The text compared ends just before the address, which differs from run to run.
    EXPECT_NE(out.find("\n\n1:\nCreated by : RegisterKid()\nVar. Type  : OBJECT\nDyn. Addr. : "), std::string::npos) << out;
    EXPECT_NE(out.find("Value      : STANDARDSHELLWINDOW\n"), std::string::npos);
    EXPECT_NE(out.find("Var. Type  : STRING\n"), std::string::npos);
    EXPECT_NE(out.find("Value      : Zarvo for Windows\n"), std::string::npos);
    EXPECT_NE(out.find("Size (bytes): 18\n"), std::string::npos);  // the caption and its ending zero
}

TEST(MyDebugTest, ALineToStandardErrorAndTheDebugSink) {
    std::vector<std::string> lines;
    rt::SetDebugSink([&](std::string_view l) { lines.emplace_back(l); });
    ::testing::internal::CaptureStderr();
    frame::MYDEBUG("checkpoint 7");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "checkpoint 7\n");
    // The sink writes into the local list, so it is removed before that list goes out of scope.
    // The sink gets the line without the line end that standard error receives.
    rt::SetDebugSink(nullptr);
    EXPECT_EQ(lines, std::vector<std::string>{"checkpoint 7"});
}

}  // namespace
