// Packing an exclusive table: the kept rows reach a new file that takes the
// old one's place in one rename, so a pack that dies or cannot write half
// way leaves the table exactly as it was.
#include "rdd_fixture.h"

#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace rdd::testing {
namespace {

constexpr int kRows = 2000;  // several blocks of the pack's reads

class Pack : public TableDir {
protected:
    // Every third row deleted.
    void MakeWithDeletions() {
        MakeEtch(kRows);
        DBSERVER t("ETCH", false);
        for (int n = 3; n <= kRows; n += 3) {
            ASSERT_TRUE(t.GoTo(n));
            ASSERT_TRUE(t.Delete());
        }
        ASSERT_TRUE(t.Close());
    }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(Dir())) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(Pack, ExclusivePackReplacesTheFileAndKeepsItHeld) {
    MakeWithDeletions();
    chmod("ETCH.DBF", 0640);
    const auto before = Files();
    DBSERVER t("ETCH", false);
    long calls = 0;
    t.SetOrderCondition([&](long, long total) {
        EXPECT_EQ(total, kRows);
        ++calls;
    });
    ASSERT_TRUE(t.Pack());
    EXPECT_GT(calls, 1);
    EXPECT_EQ(t.RecCount(), kRows - kRows / 3);
    // The packed file is held exclusively by this object from the start.
    EXPECT_TRUE(DBSERVER("ETCH", true).Status());
    // Still writable through this object after the swap.
    ASSERT_TRUE(t.Append());
    ASSERT_TRUE(t.FieldPut("DLR_ID", rt::Value(9999)));
    ASSERT_TRUE(t.Close());

    EXPECT_EQ(Files(), before);  // nothing left beside it
    struct stat st;
    ASSERT_EQ(stat("ETCH.DBF", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    DBSERVER again("ETCH", true);
    std::vector<long> ids;
    for (again.GoTop(); !again.Eof(); again.SkipNext()) ids.push_back(again.FieldGet("DLR_ID").AsInt());
    ASSERT_EQ(ids.size(), size_t(kRows - kRows / 3 + 1));
    long want = 1;
    for (size_t i = 0; i + 1 < ids.size(); ++i, ++want) {
        if (want % 3 == 0) ++want;
        ASSERT_EQ(ids[i], want) << i;
    }
    EXPECT_EQ(ids.back(), 9999);
}

TEST_F(Pack, ThroughASymbolicLinkTheLinkStays) {
    MakeWithDeletions();
    fs::create_directory("real");
    fs::rename("ETCH.DBF", "real/ETCH.DBF");
    fs::create_symlink("real/ETCH.DBF", "ETCH.DBF");
    {
        DBSERVER t("ETCH", false);
        ASSERT_TRUE(t.Pack());
    }
    EXPECT_TRUE(fs::is_symlink("ETCH.DBF"));
    EXPECT_EQ(DBSERVER("real/ETCH", true).RecCount(), kRows - kRows / 3);
}

// A folder where the pack's new file would go is named, and stays, with
// the table as it was.
TEST_F(Pack, AFolderInTheWayOfTheNewFileIsNamed) {
    MakeWithDeletions();
    fs::create_directory(".ETCH.DBF.pack");
    const std::string before = ReadBytes("ETCH.DBF");
    DBSERVER t("ETCH", false);
    EXPECT_FALSE(t.Pack());
    ASSERT_TRUE(t.Status());
    EXPECT_EQ(t.Status()->Description(),
              "ETCH.DBF cannot be packed: the folder .ETCH.DBF.pack beside it is in the way of its packed copy");
    EXPECT_EQ(t.RecCount(), kRows);
    t.Close();
    EXPECT_EQ(ReadBytes("ETCH.DBF"), before);
    EXPECT_TRUE(fs::is_directory(".ETCH.DBF.pack"));
}

// Who packs a table of user 1234, group 1234, mode 0660 in a shared folder.
struct Packer {
    const char* who;
    uid_t uid;  // 0: this process, as root; else a child of that user in group 1234
};

void PrintTo(const Packer& p, std::ostream* os) { *os << p.who; }

class PackOwner : public Pack, public ::testing::WithParamInterface<Packer> {};

TEST_P(PackOwner, TheTableKeepsItsOwnerGroupAndMode) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to give the table to another user";
    MakeWithDeletions();
    ASSERT_EQ(chown("ETCH.DBF", 1234, 1234), 0);
    ASSERT_EQ(chmod("ETCH.DBF", 0660), 0);
    ASSERT_EQ(chmod(Dir().c_str(), 0777), 0);
    const auto before = Files();
    const uid_t uid = GetParam().uid;
    pid_t pid = uid ? fork() : 0;
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // A child that is no longer root can still give the new file its
        // group, but not its owner.
        if (uid && (setgroups(0, nullptr) != 0 || setgid(1234) != 0 || setuid(uid) != 0)) _exit(3);
        {
            DBSERVER t("ETCH", false);
            const bool packed = !t.Status() && t.Pack() && t.RecCount() == kRows - kRows / 3;
            if (uid) _exit(packed ? 0 : 4);
            EXPECT_TRUE(packed) << (t.Status() ? t.Status()->Description() : "");
        }
    } else {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    struct stat st;
    ASSERT_EQ(stat("ETCH.DBF", &st), 0);
    EXPECT_EQ(st.st_uid, 1234u);
    EXPECT_EQ(st.st_gid, 1234u);
    EXPECT_EQ(st.st_mode & 07777, 0660u);
    EXPECT_EQ(Files(), before);
    DBSERVER t("ETCH", true);
    EXPECT_EQ(t.RecCount(), kRows - kRows / 3);
    long seen = 0;
    for (t.GoTop(); !t.Eof(); t.SkipNext()) ++seen;
    EXPECT_EQ(seen, kRows - kRows / 3);
}

INSTANTIATE_TEST_SUITE_P(Pack, PackOwner,
                         ::testing::Values(Packer{"Root", 0}, Packer{"AnotherUserOfTheGroup", 1235}),
                         [](const auto& info) { return std::string(info.param.who); });

// How a pack in a child process stops half way.
struct Stop {
    const char* what;
    bool killed;   // the process dies in the middle of the pack
    bool packs;    // Pack's answer when the process lives on
};

class PackStopped : public Pack, public ::testing::WithParamInterface<Stop> {};

TEST_P(PackStopped, LeavesTheTableAsItWas) {
    MakeWithDeletions();
    const std::string before = ReadBytes("ETCH.DBF");
    const Stop stop = GetParam();
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        DBSERVER t("ETCH", false);
        if (t.Status()) _exit(3);
        int calls = 0;
        t.SetOrderCondition([&](long, long) {
            if (stop.killed && ++calls == 2) _exit(0);
        });
        if (!stop.killed) {
            // Writing past the first 8 KB of any file fails.
            signal(SIGXFSZ, SIG_IGN);
            rlimit limit{8192, 8192};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        const bool packed = t.Pack();
        if (packed != stop.packs) _exit(4);
        if (!packed && t.Status()->Description() != "ETCH.DBF cannot be written") _exit(5);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), stop.killed ? 0 : 1);
    EXPECT_EQ(ReadBytes("ETCH.DBF"), before);
    DBSERVER t("ETCH", false);
    ASSERT_FALSE(t.Status());
    EXPECT_EQ(t.RecCount(), kRows);
    if (!stop.killed) {
        EXPECT_EQ(Files(), std::vector<std::string>{"ETCH.DBF"});
    }
    // A later pack still does its work.
    ASSERT_TRUE(t.Pack());
    EXPECT_EQ(t.RecCount(), kRows - kRows / 3);
}

INSTANTIATE_TEST_SUITE_P(Pack, PackStopped,
                         ::testing::Values(Stop{"killed", true, false}, Stop{"refused", false, false}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace rdd::testing
