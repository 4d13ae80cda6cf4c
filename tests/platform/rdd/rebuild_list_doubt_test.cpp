// A rebuild list that leaves doubt about what it names: lines this engine
// never writes, a list longer than a megabyte, one written by an earlier
// version in a folder copied since, one this workstation cannot read, what
// is no plain file at the list's name (a folder, a fifo, a link loop) or an
// open error there. Each index it may name is rebuilt, or refused in plain
// words; never attached as it is. And the list's rebuild from the other
// sides: the folder reached through a bind mount, a link or a hard link
// swapped between the check of the index file and its open, and the words
// under a row lock held elsewhere (the folders: rebuild_list_fixture.h).
#include "rebuild_list_fixture.h"

#include "rdd/rebuild_list.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <tuple>
#include <utility>

namespace rdd::testing {
namespace {

using namespace listed;

// Names of files nobody attaches, past a megabyte.
std::string MegabyteOfNames() {
    std::string names;
    for (int i = 0; names.size() <= (1u << 20); ++i) names += "X" + std::to_string(i) + ".NTX\n";
    return names;
}

// A list no pack of this version writes, laid over the stopped pack's list;
// `folder` is where the table is opened.
struct Doubt {
    const char* name;
    const char* folder;
    std::string (*list)();
};

void PrintTo(const Doubt& d, std::ostream* os) { *os << d.name; }

const Doubt kDoubts[] = {
    {"CrLf", "data", [] { return std::string("CODE.NTX\r\nNAME.NTX\r\n"); }},
    {"LeadingBlank", "data", [] { return std::string(" CODE.NTX\n NAME.NTX\n"); }},
    {"Nul", "data", [] { return std::string("CO\0DE.NTX\nNAME.NTX\0\n", 20); }},
    {"NamesPastTheFirstMegabyte", "data", [] { return MegabyteOfNames() + "CODE.NTX\nNAME.NTX\n"; }},
    {"NamesInTheFirstMegabyteOfALongerList", "data", [] { return "CODE.NTX\nNAME.NTX\n" + MegabyteOfNames(); }},
    // As earlier versions wrote it, in a copy of the folder: each line leads
    // to the original's index, which the copy's is not.
    {"WholePathsInACopyOfTheFolder", "copy",
     [] { return Absolute("data/CODE.NTX") + "\n" + Absolute("data/NAME.NTX") + "\n"; }},
};

class InDoubt : public RebuildList, public ::testing::WithParamInterface<std::tuple<Doubt, bool>> {};

// Both indexes are rebuilt at the first open and taken off the list: the
// next open rebuilds nothing. Nothing outside the opened folder changes.
TEST_P(InDoubt, EachIndexALineMayNameIsRebuiltOnce) {
    const auto [doubt, shared] = GetParam();
    const std::string folder = doubt.folder;
    PackStopped("data");
    WriteBytes(kList, doubt.list());
    if (folder != "data") fs::copy("data", folder, fs::copy_options::recursive);
    const std::vector<std::string> original = Indexes("data");
    {
        DBSERVER t(folder + "/C", shared);
        ASSERT_FALSE(t.Status());
        for (const char* index : kIndexes)
            EXPECT_TRUE(t.SetIndex(folder + "/" + index)) << t.Status()->Description();
    }
    ExpectIndexesMatchRows(folder);
    const std::vector<std::string> rebuilt = Indexes(folder);
    {
        DBSERVER t(folder + "/C", shared);
        for (const char* index : kIndexes)
            EXPECT_TRUE(t.SetIndex(folder + "/" + index)) << t.Status()->Description();
    }
    EXPECT_TRUE(Indexes(folder) == rebuilt) << "rebuilt again: the list still names them";
    if (folder != "data") {
        EXPECT_TRUE(Indexes("data") == original) << "the original folder's indexes changed";
    }
    EXPECT_TRUE(Other() == other_);
}

INSTANTIATE_TEST_SUITE_P(RebuildList, InDoubt, ::testing::Combine(::testing::ValuesIn(kDoubts), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "Shared" : "Exclusive");
                         });

// A megabyte of junk is read once: the first rebuild against it writes the
// list down short, the index it rebuilt marked done; the next open reads a
// few lines, rebuilds only the index not yet rebuilt, and the one after
// rebuilds nothing.
TEST_F(RebuildList, AMegabyteOfJunkIsReadOnce) {
    PackStopped("data");
    WriteBytes(kList, MegabyteOfNames() + "\x01\n");
    std::vector<std::string> rebuilt;
    for (const char* index : kIndexes) {
        DBSERVER t("data/C", true);
        ASSERT_TRUE(t.SetIndex(std::string("data/") + index)) << t.Status()->Description();
        EXPECT_LT(fs::file_size(kList), 100u) << "the junk is still there after " << index;
        rebuilt.push_back(ReadBytes(std::string("data/") + index));
    }
    ExpectIndexesMatchRows();
    DBSERVER t("data/C", true);
    EXPECT_TRUE(t.SetIndex("data/CODE.NTX") && t.SetIndex("data/NAME.NTX"));
    EXPECT_TRUE(Indexes() == rebuilt) << "rebuilt again";
}

constexpr uid_t kNobody = 65534;

// Lets user nobody into the test's folders and files.
void OpenToAll(const std::string& dir) {
    chmod(dir.c_str(), 0755);
    for (const char* folder : {"data", "other"}) {
        chmod(folder, 0777);
        for (const auto& e : fs::directory_iterator(folder))
            if (!e.is_symlink()) chmod(e.path().c_str(), 0666);
    }
}

// In a child process: the body, as user nobody where the tests run as root.
int AsAnotherUser(const std::function<int()>& body) {
    Child child([&](int, int) {
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) return 90;
        return body();
    });
    return child.Wait();
}

// Attaches each index to the table, shared and exclusive: 0 when every one
// is refused in plain words naming the list, else where it went otherwise.
int EachIndexRefused() {
    for (bool shared : {true, false}) {
        DBSERVER t("data/C", shared);
        if (t.Status()) return 1;
        for (const char* index : kIndexes) {
            if (t.SetIndex(std::string("data/") + index)) return 2;
            if (t.Status()->Description() != Unusable(index)) {
                std::fprintf(stderr, "%s\n", t.Status()->Description().c_str());
                return 3;
            }
        }
    }
    return 0;
}

// A list this workstation cannot read (another user's, at mode 0600; or at
// mode 0000 where the tests do not run as root) may name any index: each
// is refused in plain words, shared and exclusive, and nothing is written.
TEST_F(RebuildList, AListThatCannotBeReadRefusesEachIndexInPlainWords) {
    PackStopped("data");
    const std::vector<std::string> indexes = Indexes();
    const std::string list = ReadBytes(kList);
    const bool root = geteuid() == 0;
    if (root) OpenToAll(Dir());
    ASSERT_EQ(chmod(kList, root ? 0600 : 0), 0);
    EXPECT_EQ(AsAnotherUser(EachIndexRefused), 0);
    chmod(kList, 0644);
    EXPECT_TRUE(Indexes() == indexes) << "an index was written";
    EXPECT_EQ(ReadBytes(kList), list);
}

// What lies at the list's name that cannot be opened as a plain file, or
// an error its open meets (`error`, made at the seam): only "no such file"
// means no list.
struct AtTheName {
    const char* name;
    void (*make)();
    int error = 0;
};

void PrintTo(const AtTheName& a, std::ostream* os) { *os << a.name; }

void Nothing() {}

const AtTheName kAtTheName[] = {
    {"AFolder", [] { fs::create_directory(kList); }},
    {"AFifo", [] { ASSERT_EQ(mkfifo(kList, 0666), 0); }},
    {"ALinkToItself", [] { fs::create_symlink(".C.DBF.rebuild", kList); }},
    {"ALinkToAnEndlessDevice", [] { fs::create_symlink("/dev/zero", kList); }},
    {"ASocket",
     [] {
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         std::snprintf(address.sun_path, sizeof address.sun_path, "%s", kList);
         const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
         ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
         close(fd);
     }},
    {"AStaleHandle", Nothing, ESTALE},
    {"ATimeOut", Nothing, ETIMEDOUT},
    {"AnInputOutputError", Nothing, EIO},
};

class AtTheListsName : public RebuildList, public ::testing::WithParamInterface<AtTheName> {};

// Each index file is refused in plain words naming the list, exclusive and
// shared, and soon; nothing is written.
TEST_P(AtTheListsName, EachIndexIsRefusedNamingTheList) {
    const AtTheName at = GetParam();
    PackStopped("data");
    const std::vector<std::string> indexes = Indexes();
    if (at.error == 0) fs::remove(kList);
    at.make();
    rebuild::SetListOpenError(at.error);
    Child child([](int, int) {
        alarm(20);
        return EachIndexRefused();
    });
    EXPECT_EQ(child.Wait(), 0);
    rebuild::SetListOpenError(0);
    EXPECT_TRUE(Indexes() == indexes) << "an index was written";
    EXPECT_TRUE(Other() == other_);
}

INSTANTIATE_TEST_SUITE_P(RebuildList, AtTheListsName, ::testing::ValuesIn(kAtTheName),
                         [](const auto& info) { return std::string(info.param.name); });

// A packer whose umask keeps others out still leaves a list that whoever
// may use the table can read: it takes the table's mode (and, where the
// packer may give it, its owner), as the packed table does.
TEST_F(RebuildList, TheListTakesTheTablesOwnerAndMode) {
    const bool root = geteuid() == 0;
    if (root) {
        OpenToAll(Dir());
        ASSERT_EQ(chown("data/C.DBF", kNobody, kNobody), 0);
    }
    ASSERT_EQ(chmod("data/C.DBF", 0664), 0);
    PackStopped("data", [] { umask(077); });
    struct stat table, list;
    ASSERT_EQ(stat("data/C.DBF", &table), 0);
    ASSERT_EQ(stat(kList, &list), 0);
    EXPECT_EQ(list.st_mode & 07777, 0664u);
    EXPECT_EQ(list.st_uid, table.st_uid);
    EXPECT_EQ(list.st_gid, table.st_gid);
    if (!root) return;
    EXPECT_EQ(AsAnotherUser([] {
                  DBSERVER t("data/C", true);
                  return !t.Status() && t.SetIndex("data/CODE.NTX") && t.SetIndex("data/NAME.NTX") ? 0 : 1;
              }),
              0);
    EXPECT_FALSE(fs::exists(kList));
    ExpectIndexesMatchRows();
}

// In a child process: "bind" shows "data" through a bind mount, seen by
// this process alone; false where the machine allows none.
bool BindDataFolder() {
    if (unshare(CLONE_NEWNS) != 0) {
        const uid_t uid = getuid();
        const gid_t gid = getgid();
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        auto put = [](const char* file, const std::string& text) { return bool(std::ofstream(file) << text); };
        if (!put("/proc/self/setgroups", "deny") || !put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return false;
    }
    return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount("data", "bind", nullptr, MS_BIND, nullptr) == 0;
}

class BindMount : public RebuildList, public ::testing::WithParamInterface<bool> {};

// The table opened through the bind mount, its indexes through "data": the
// index lies in the table's folder, and is rebuilt; the same index reached
// through the bind mount is the order already attached.
TEST_P(BindMount, TheFolderThroughABindMountIsTheTablesFolder) {
    const bool shared = GetParam();
    PackStopped("data");
    fs::create_directory("bind");
    Child child([shared](int, int) {
        if (!BindDataFolder()) return 77;
        DBSERVER t("bind/C", shared);
        if (t.Status()) return 1;
        for (const char* index : kIndexes) {
            if (!t.SetIndex(std::string("data/") + index)) {
                std::fprintf(stderr, "%s\n", t.Status()->Description().c_str());
                return 2;
            }
        }
        return t.SetIndex("bind/CODE.NTX") && t.OrderCount() == 2 ? 0 : 3;
    });
    const int status = child.Wait();
    if (status == 77) GTEST_SKIP() << "this machine allows no bind mount to a test";
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(fs::exists(kList));
    ExpectIndexesMatchRows();
}

INSTANTIATE_TEST_SUITE_P(RebuildList, BindMount, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Shared" : "Exclusive"); });

// What a hostile hand swaps at a name in the folder between the check of
// the listed index file and its open for the rebuild: a link leading out,
// to O.NTX; a link or a hard link to U1.NTX, an index file of another table
// kept in the same folder.
struct Swap {
    const char* name;
    const char* attach;  // the path C.DBF attaches CODE.NTX's file by
    void (*swap)();
    bool attaches;       // the file checked is still there to rebuild
    const char* shown;   // the file's name in the refusal
};

void PrintTo(const Swap& s, std::ostream* os) { *os << s.name; }

// Puts a symbolic link to `to` at `at`, in one step.
void LinkAt(const char* to, const char* at) {
    fs::create_symlink(to, "data/SWAP");
    fs::rename("data/SWAP", at);
}

const Swap kSwaps[] = {
    {"TheIndexFileItself", "data/CODE.NTX",
     [] {
         fs::rename("data/CODE.NTX", "data/KEPT.NTX");
         LinkAt("../other/O.NTX", "data/CODE.NTX");
     },
     false, "CODE.NTX"},
    {"ALinkToIt", "data/L.NTX", [] { LinkAt("../other/O.NTX", "data/L.NTX"); }, true, ""},
    {"ALinkToItTurnedToAnotherIndexOfTheFolder", "data/L.NTX", [] { LinkAt("U1.NTX", "data/L.NTX"); }, true, ""},
    {"TheIndexFileReplacedByAHardLink", "data/CODE.NTX",
     [] {
         fs::create_hard_link("data/U1.NTX", "data/SWAP");
         fs::rename("data/SWAP", "data/CODE.NTX");
     },
     false, "CODE.NTX"},
};

void (*g_swap)() = nullptr;
void SwapOnce() {
    if (auto swap = std::exchange(g_swap, nullptr)) swap();
}

class Swapped : public RebuildList, public ::testing::WithParamInterface<std::tuple<Swap, bool>> {};

// Neither the file outside nor the other table's index is written; the
// file checked is rebuilt and attached, or, gone from its name, refused.
TEST_P(Swapped, OnlyTheFileCheckedIsRebuilt) {
    const auto [swap, shared] = GetParam();
    PackStopped("data");
    fs::create_symlink("CODE.NTX", "data/L.NTX");
    fs::copy_file("other/O.NTX", "data/U1.NTX");
    const std::string u1 = ReadBytes("data/U1.NTX");
    g_swap = swap.swap;
    rebuild::SetBeforeOpen(&SwapOnce);
    {
        DBSERVER t("data/C", shared);
        ASSERT_FALSE(t.Status());
        const bool attached = t.SetIndex(swap.attach);
        rebuild::SetBeforeOpen(nullptr);
        EXPECT_EQ(g_swap, nullptr) << "the seam was not met";
        EXPECT_EQ(attached, swap.attaches);
        if (!attached) {
            EXPECT_EQ(t.Status()->Description(), Refused(swap.shown));
        }
        EXPECT_TRUE(t.SetIndex("data/NAME.NTX"));
    }
    EXPECT_TRUE(Other() == other_) << "a file outside the folder changed";
    EXPECT_EQ(ReadBytes("data/U1.NTX"), u1) << "the other table's index was written";
    if (swap.attaches) ExpectIndexesMatchRows();
}

INSTANTIATE_TEST_SUITE_P(RebuildList, Swapped, ::testing::Combine(::testing::ValuesIn(kSwaps), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "Shared" : "Exclusive");
                         });

// Another workstation holds a row lock: no rebuild can be made now, and the
// clerk is told why and what to do; once it lets go, the open rebuilds.
TEST_F(RebuildList, UnderARowLockHeldElsewhereTheClerkIsToldToTryAgainLater) {
    PackStopped("data");
    const std::string list = ReadBytes(kList);
    Child holder([](int go, int report) {
        DBSERVER t("data/C", true, true);
        if (!t.RLock(1)) return 1;
        Child::Tell(report, 1);
        Child::WaitGo(go);
        return 0;
    });
    ASSERT_EQ(holder.Report(), 1);
    {
        DBSERVER t("data/C", true);
        for (const char* index : kIndexes) {
            EXPECT_FALSE(t.SetIndex(std::string("data/") + index));
            ASSERT_TRUE(t.Status());
            EXPECT_EQ(t.Status()->Description(), InUseElsewhere(index));
        }
    }
    holder.Go();
    EXPECT_EQ(holder.Wait(), 0);
    EXPECT_EQ(ReadBytes(kList), list);
    {
        DBSERVER t("data/C", true);
        EXPECT_TRUE(t.SetIndex("data/CODE.NTX") && t.SetIndex("data/NAME.NTX"));
    }
    ExpectIndexesMatchRows();
}

}  // namespace
}  // namespace rdd::testing
