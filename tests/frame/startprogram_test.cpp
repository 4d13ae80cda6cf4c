// Starting the report runtime's kind of program: the command line split as
// Windows splits it, the program found without regard to case, started
// detached in the current folder.
#include "programfolder.h"

#include "runtime/winexec.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <thread>

namespace {

struct SplitCase {
    const char* name;
    const char* line;
    std::vector<std::string> words;
};
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, WordsAsWindowsReadsThem) { EXPECT_EQ(rt::SplitCommandLine(GetParam().line), GetParam().words); }

// Without its C++ escapes the Backslashes line reads p a\\"b c" d\e \"q. Two backslashes before a
// quote give one backslash and the quote still groups, so the second word is a\b c. A backslash
// with no quote after it stays as it is, and \" is a plain quote that opens nothing. In
// DoubledQuote, "" inside a quoted part gives one quote character.
INSTANTIATE_TEST_SUITE_P(Lines, SplitTest,
    ::testing::Values(
        SplitCase{"Report", "QZTRUN.exe QZT_CTRL.dbf 12 /B", {"QZTRUN.exe", "QZT_CTRL.dbf", "12", "/B"}},
        SplitCase{"QuotedProgram", "\"C:\\Program Files\\a.exe\" x", {"C:\\Program Files\\a.exe", "x"}},
        SplitCase{"QuotedArgument", "p \"a b\"c  d", {"p", "a bc", "d"}},
        SplitCase{"Backslashes", "p a\\\\\"b c\" d\\e \\\"q", {"p", "a\\b c", "d\\e", "\"q"}},
        SplitCase{"DoubledQuote", "p \"say \"\"hi\"\"\"", {"p", "say \"hi\""}},
        SplitCase{"Blank", "   ", {}}),
    [](const auto& info) { return std::string(info.param.name); });

class StartProgramTest : public frametest::ProgramFolder {
protected:
    // The stub writes its working folder and then its arguments, so one file shows both where and
    // with what it was started. Without the execute bits it could not be run.
    void WriteStub(const std::string& name) {
        std::ofstream(name) << "#!/bin/sh\npwd > started.txt\necho \"$@\" >> started.txt\n";
        ::chmod(name.c_str(), 0755);
    }
    std::string WaitForFile(const std::string& name) {
        // Waits at most 200 times 10 ms, about two seconds. If the file never appears, the stream
        // does not open and the result is an empty string.
        for (int i = 0; i < 200 && !std::filesystem::exists(name); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // The shell creates the file with its first redirection, before the arguments are
        // appended, so a file that exists may still lack its second line.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::ifstream in(name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(StartProgramTest, StartsTheProgramFoundInTheCurrentFolderAndReturnsAtOnce) {
    // The stub's name is in small letters and the command line's is not, so on a case-sensitive
    // file system only a search without regard to case finds it.
    WriteStub("qztrun.exe");
    EXPECT_GT(rt::WinExec("QZTRUN.exe QZT_CTRL.dbf 7 /B"), 31u);
    EXPECT_EQ(WaitForFile("started.txt"), Path() + "\nQZT_CTRL.dbf 7 /B\n");
}

TEST_F(StartProgramTest, AProgramNotFoundIsNotStarted) {
    EXPECT_EQ(rt::WinExec("NOSUCHRUNTIME.exe x"), 2u);
    EXPECT_EQ(rt::FindProgram("NOSUCHRUNTIME"), "");
    WriteStub("tool.exe");
    EXPECT_EQ(rt::FindProgram("TOOL"), Path() + "/tool.exe");  // ".exe" added
}

TEST_F(StartProgramTest, TheSeamSeesWhatWouldStart) {
    WriteStub("QZTRUN.exe");
    std::vector<rt::ProgramStart> seen;
    rt::SetStartProgramHandlerForTesting([&](const rt::ProgramStart& s) {
        seen.push_back(s);
        return 33u;
    });
    rt::WinExec("QZTRUN.exe QZT_CTRL.dbf 1 /B");
    // The handler refers to the local list, so it is taken off before the first ASSERT, which
    // could leave the test early.
    rt::SetStartProgramHandlerForTesting({});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].commandLine, "QZTRUN.exe QZT_CTRL.dbf 1 /B");
    EXPECT_EQ(seen[0].program, Path() + "/QZTRUN.exe");
    EXPECT_EQ(seen[0].arguments, (std::vector<std::string>{"QZT_CTRL.dbf", "1", "/B"}));
    EXPECT_EQ(seen[0].folder, Path());
    EXPECT_FALSE(std::filesystem::exists("started.txt"));
}

}  // namespace
