// The make-tables tool: a new installation's tables and index files, made
// once and never overwritten.
#include "expected_tables.h"
#include "table_folder.h"

#include "tables/tables.h"

#include "rdd/dbserver.h"
#include "rdd/filespec.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace tables::testing {
namespace {

const char* const kIndexFiles[] = {"ID_NO.NTX", "DlrEtchID.NTX", "ETCHCODE.NTX", "E_NAMVIN.NTX"};

TEST(MakeTables, CreatesEveryTableAndIndexFileOnce) {
    TableFolder folder;
    std::string output;
    ASSERT_EQ(RunMakeTables(folder.Path() + "new/", &output), 0) << output;
    for (const ExpectedTable& t : ExpectedTables()) {
        EXPECT_TRUE(FileExists(folder.Path() + "new/" + t.fileName)) << t.fileName;
        EXPECT_NE(output.find(t.fileName), std::string::npos) << output;
    }
    for (const char* index : kIndexFiles) EXPECT_TRUE(FileExists(folder.Path() + "new/" + index)) << index;

    // Run again: nothing to do, nothing said.
    ASSERT_EQ(RunMakeTables(folder.Path() + "new/", &output), 0);
    EXPECT_EQ(output, "");
}

TEST(MakeTables, NeverOverwritesAndFillsOnlyWhatIsMissing) {
    TableFolder folder;
    ASSERT_EQ(RunMakeTables(folder.Path()), 0);
    {
        ID_NUM counter;
        ASSERT_EQ(counter.Status(), nullptr);
        ASSERT_TRUE(counter.IDNO(42));
        ASSERT_TRUE(counter.Commit());
        NAME dealers;
        ASSERT_TRUE(dealers.Append());
        ASSERT_TRUE(dealers.ID_NO(42));
        ASSERT_TRUE(dealers.ETCH_ID("ACCT"));
        ASSERT_TRUE(dealers.Commit());
    }
    ASSERT_TRUE(RemoveFile("DlrEtchID.NTX"));
    ASSERT_TRUE(RemoveFile("PLANS.DBF"));
    fs::rename("ETCH.DBF", "etch.dbf");  // another letter case is the same table

    std::string output;
    ASSERT_EQ(RunMakeTables(folder.Path(), &output), 0) << output;
    EXPECT_EQ(output, "make-tables: created PLANS.DBF\nmake-tables: created DlrEtchID.NTX\n");
    EXPECT_FALSE(FileExists("ETCH.DBF"));

    ID_NUM counter;
    ASSERT_EQ(counter.RecCount(), 1);
    EXPECT_EQ(counter.IDNO().AsInt(), 42);
    // The new dealer index is built from the dealers already there.
    NAME dealers;
    ASSERT_EQ(dealers.Status(), nullptr);
    ASSERT_TRUE(dealers.SetOrder("DlrEtchID"));
    EXPECT_TRUE(dealers.Seek(rt::Value("ACCT")));
    EXPECT_EQ(dealers.ID_NO().AsInt(), 42);
}

TEST(MakeTables, ReportsWhatItCannotDo) {
    TableFolder folder;
    std::ofstream("plain-file") << "x";
    std::string output;
    EXPECT_EQ(RunMakeTables(folder.Path() + "plain-file/data", &output), 1);
    EXPECT_NE(output.find("make-tables: "), std::string::npos) << output;

    // A table that cannot be opened cannot give its index file.
    ASSERT_EQ(RunMakeTables(folder.Path()), 0);
    ASSERT_TRUE(RemoveFile("ID_NO.NTX"));
    {
        std::ofstream broken("Name.dbf", std::ios::trunc);
        broken << "not a table";
    }
    EXPECT_EQ(RunMakeTables(folder.Path(), &output), 1);
    EXPECT_NE(output.find("ID_NO.NTX"), std::string::npos) << output;
    EXPECT_EQ(fs::file_size("Name.dbf"), 11u);  // left as it was
}

// Runs the tool on `folder` with files limited to `bytes` (a full disk for
// every file that would grow past it); its exit status.
int RunMakeTablesWithFileLimit(const std::string& folder, long bytes) {
    const std::string command =
        "/usr/bin/python3 -c 'import os, resource, signal, sys\n"
        "signal.signal(signal.SIGXFSZ, signal.SIG_IGN)\n"
        "resource.setrlimit(resource.RLIMIT_FSIZE, (" + std::to_string(bytes) + ", " + std::to_string(bytes) + "))\n"
        "os.execv(sys.argv[1], sys.argv[1:])' '" MAKE_TABLES "' '" + folder + "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(MakeTables, LeavesNoHalfMadeFileBehind) {
    TableFolder folder;
    // Room for the counter's empty table (66 bytes) but not for its row, and
    // for no other table at all.
    ASSERT_EQ(RunMakeTablesWithFileLimit(folder.Path(), 67), 1);
    for (const ExpectedTable& t : ExpectedTables()) EXPECT_FALSE(FileExists(t.fileName)) << t.fileName;

    // The next run makes everything, the counter with its row.
    ASSERT_EQ(RunMakeTables(folder.Path()), 0);
    ID_NUM counter;
    ASSERT_EQ(counter.Status(), nullptr);
    ASSERT_EQ(counter.RecCount(), 1);
    EXPECT_EQ(counter.IDNO().AsInt(), 0);
}

}  // namespace
}  // namespace tables::testing
