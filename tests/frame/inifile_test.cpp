// Profile entries: a bare file name in the Windows folder, sections and
// keys without regard to case, other lines kept, CR LF line ends.
#include "programfolder.h"

#include "frame/inifile.h"

#include "runtime/profile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Reads the bytes raw so that a test can tell CR LF from LF; a file that cannot be opened gives an
// empty string, not an error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
    // The unnamed stream closes at the end of this statement, so the bytes are written out before
    // the next call reads the file.
    std::ofstream(path, std::ios::binary) << bytes;
}

class IniFileTest : public frametest::ProgramFolder {};

TEST_F(IniFileTest, ABareNameLiesInTheWindowsFolder) {
    frame::WRITEINIINFO("qzt.ini", "Defaults", "DataDir", "/data/");
    EXPECT_EQ(ReadFile(IniFile()), "[Defaults]\r\nDataDir=/data/\r\n");
    EXPECT_EQ(frame::GETINIINFO("qzt.ini", "defaults", "DATADIR"), "/data/");
}

TEST_F(IniFileTest, AnExistingFileKeepsItsOtherLines) {
    // Makes the Windows folder, which WriteFile cannot do; the entry itself is overwritten by the
    // next line.
    frame::WRITEINIINFO("qzt.ini", "Other", "Keep", "1");
    WriteFile(IniFile(), "; comment\n[Other]\nKeep=1\n\n[DEFAULTS]\r\ndatadir = C:\\OLD\\\r\nPrinter=LPT1\n[Last]\nx=y");
    frame::WRITEINIINFO("qzt.ini", "Defaults", "DataDir", "/new/");
    frame::WRITEINIINFO("qzt.ini", "Defaults", "LibDir", "/new/");
    frame::WRITEINIINFO("qzt.ini", "Last", "z", rt::Value(12));
    // The old datadir line is replaced in its place and takes the caller's spelling, while the
    // header stays [DEFAULTS]. LibDir is new and goes to the end of its section, before [Last]; z
    // gets a line of its own although x=y had no line end.
    EXPECT_EQ(ReadFile(IniFile()),
              "; comment\r\n[Other]\r\nKeep=1\r\n\r\n[DEFAULTS]\r\nDataDir=/new/\r\nPrinter=LPT1\r\nLibDir=/new/\r\n"
              "[Last]\r\nx=y\r\nz=12\r\n");
    EXPECT_EQ(frame::GETINIINFO("qzt.ini", "Other", "Keep"), "1");
    EXPECT_EQ(frame::GETINIINFO("qzt.ini", "Defaults", "Printer"), "LPT1");
}

TEST_F(IniFileTest, MissingEntriesReadEmptyAndLongValuesAreCut) {
    // Read before anything is written, so here the file is missing; further down it is the key,
    // then the section.
    EXPECT_EQ(frame::GETINIINFO("qzt.ini", "Defaults", "DataDir"), "");
    frame::WRITEINIINFO("qzt.ini", "S", "K", std::string(2000, 'v'));
    EXPECT_EQ(frame::GETINIINFO("qzt.ini", "S", "K"), std::string(1023, 'v'));
    EXPECT_EQ(frame::GETINIINFO("qzt.ini", "S", "Other"), "");
    EXPECT_EQ(frame::GETINIINFO("qzt.ini", "T", "K"), "");
}

TEST_F(IniFileTest, ALinkedFileIsWrittenWhereTheLinkPoints) {
    frame::WRITEINIINFO("qzt.ini", "Other", "Keep", "1");  // makes the Windows folder
    WriteFile(Path() + "/shared.ini", "[Other]\r\nKeep=1\r\n");
    // The plain file must go first, as create_symlink fails on a name that exists.
    std::filesystem::remove(IniFile());
    std::filesystem::create_symlink(Path() + "/shared.ini", IniFile());
    frame::WRITEINIINFO("qzt.ini", "Defaults", "DataDir", "/new/");
    EXPECT_TRUE(std::filesystem::is_symlink(IniFile()));
    EXPECT_EQ(ReadFile(Path() + "/shared.ini"), "[Other]\r\nKeep=1\r\n[Defaults]\r\nDataDir=/new/\r\n");
}

TEST_F(IniFileTest, ANameWithAFolderIsUsedAsGiven) {
    frame::WRITEINIINFO(Path() + "/own.ini", "S", "K", "V");
    EXPECT_EQ(ReadFile(Path() + "/own.ini"), "[S]\r\nK=V\r\n");
}

TEST(WindowsFolder, FollowsXdgConfigHome) {
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    // A copy is kept because setenv may invalidate the pointer from getenv; afterwards saved only
    // tells whether the variable was set.
    std::string keep = saved ? saved : "";
    setenv("XDG_CONFIG_HOME", "/tmp/cfg-home", 1);
    EXPECT_EQ(rt::ProfilePath("qzt.ini"), "/tmp/cfg-home/quennet/qzt.ini");
    setenv("XDG_CONFIG_HOME", "", 1);
    setenv("HOME", "/home/clerk", 1);
    EXPECT_EQ(rt::WindowsFolder(), "/home/clerk/.config/quennet/");
    if (saved) setenv("XDG_CONFIG_HOME", keep.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
