// The list of index files that a pack left not matching the rows, as a
// workstation reaching the data folder by another path reads it, as a
// hostile folder may present it, and while the pack that wrote it still
// runs (the folders: rebuild_list_fixture.h).
#include "rebuild_list_fixture.h"

#include "rdd/rebuild_list.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <fstream>
#include <random>
#include <tuple>

namespace rdd::testing {
namespace {

using namespace listed;

// How the workstation that opens C.DBF after the stopped pack finds things.
struct Reach {
    const char* name;
    bool oldList;    // the list names the files as earlier versions did: by the packer's whole path
    bool rowLocked;  // a third object holds a row lock, so that no rebuild can be made now
    bool linkGone;   // the packer's path to the folder does not exist here
};

void PrintTo(const Reach& r, std::ostream* os) { *os << r.name; }

class AnotherPath : public RebuildList, public ::testing::WithParamInterface<Reach> {};

// Whatever path the packer took, an open through the real one rebuilds
// both indexes, or refuses them while it cannot, leaving the list as it is.
TEST_P(AnotherPath, TheListedIndexesAreRebuiltOrRefusedNeverAttachedStale) {
    const Reach reach = GetParam();
    PackStopped("link");
    if (reach.oldList) WriteBytes(kList, Absolute("link/CODE.NTX") + "\n" + Absolute("link/NAME.NTX") + "\n");
    if (reach.linkGone) fs::remove("link");
    const std::string list = ReadBytes(kList);
    if (reach.rowLocked) {
        DBSERVER holder("data/C", true, true);
        ASSERT_TRUE(holder.RLock(1));
        for (bool readOnly : {false, true}) {
            DBSERVER t("data/C", true, readOnly);
            for (const char* index : kIndexes) {
                EXPECT_FALSE(t.SetIndex(std::string("data/") + index));
                ASSERT_TRUE(t.Status());
                EXPECT_EQ(t.Status()->Description(), readOnly ? Refused(index) : InUseElsewhere(index));
            }
        }
        EXPECT_EQ(ReadBytes(kList), list);
    }
    DBSERVER t("data/C", true);
    for (const char* index : kIndexes)
        EXPECT_TRUE(t.SetIndex(std::string("data/") + index)) << t.Status()->Description();
    EXPECT_FALSE(fs::exists(kList));
    ExpectIndexesMatchRows();
}

INSTANTIATE_TEST_SUITE_P(RebuildList, AnotherPath,
                         ::testing::Values(Reach{"AsPacked", false, false, false},
                                           Reach{"AsPackedRowLocked", false, true, false},
                                           Reach{"AsPackedPackersPathGone", false, false, true},
                                           Reach{"AsPackedRowLockedPackersPathGone", false, true, true},
                                           Reach{"OldList", true, false, false},
                                           Reach{"OldListRowLocked", true, true, false},
                                           Reach{"OldListPackersPathGone", true, false, true},
                                           Reach{"OldListRowLockedPackersPathGone", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A line of the list that leads out of the table's folder, to O.NTX, and
// the path by which C.DBF may attach that file.
struct Outside {
    const char* name;
    const char* line;    // "" = O.NTX's whole path
    const char* attach;
    const char* shown;   // the file's name in the refusal
};

void PrintTo(const Outside& o, std::ostream* os) { *os << o.name; }

class LeadingOut : public RebuildList, public ::testing::WithParamInterface<std::tuple<Outside, bool>> {};

// Nothing outside the folder is written: the table's own listed index is
// rebuilt, the outside file is refused by name, and the list still names
// it: by its line, as written; or, a line not as this engine writes lines
// ("../"), as a doubtful list names every index not rebuilt since.
TEST_P(LeadingOut, NothingOutsideTheFolderIsWritten) {
    const auto [outside, shared] = GetParam();
    fs::create_symlink("../other/O.NTX", "data/L.NTX");
    const std::string line = *outside.line ? outside.line : Absolute("other/O.NTX");
    WriteBytes(kList, line + "\nCODE.NTX\n");
    {
        DBSERVER t("data/C", shared);
        ASSERT_FALSE(t.Status());
        EXPECT_TRUE(t.SetIndex("data/CODE.NTX") && t.SetIndex("data/NAME.NTX")) << t.Status()->Description();
        EXPECT_FALSE(t.SetIndex(outside.attach));
        ASSERT_TRUE(t.Status());
        EXPECT_EQ(t.Status()->Description(), Refused(outside.shown));
        EXPECT_EQ(t.OrderCount(), 2);
    }
    EXPECT_EQ(Other(), other_) << "a file outside the folder changed";
    struct stat table;
    ASSERT_EQ(stat("data/C.DBF", &table), 0);
    EXPECT_EQ(rebuild::Of(kList, rebuild::Index(kList, table, outside.attach)), rebuild::Says::Named);
    if (line.compare(0, 3, "../") != 0) {
        EXPECT_EQ(ReadBytes(kList), line + "\n");
    }
    ExpectIndexesMatchRows();
}

INSTANTIATE_TEST_SUITE_P(
    RebuildList, LeadingOut,
    ::testing::Combine(::testing::Values(Outside{"Absolute", "", "other/O.NTX", "O.NTX"},
                                         Outside{"UpAndOver", "../other/O.NTX", "other/O.NTX", "O.NTX"},
                                         Outside{"LinkLeadingOut", "L.NTX", "data/L.NTX", "L.NTX"}),
                       ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Shared" : "Exclusive");
    });

// Lists no pack writes, each made at kList by `make`.
struct Odd {
    const char* name;
    void (*make)();
};

void PrintTo(const Odd& o, std::ostream* os) { *os << o.name; }

void Write(const std::string& text) {
    std::ofstream(kList, std::ios::binary) << text;
}

const Odd kOdd[] = {
    {"LongName", [] { Write(std::string(5000, 'A') + ".NTX\n"); }},
    {"UpThreeHundredTimes", [] {
         std::string up;
         for (int i = 0; i < 300; ++i) up += "../";
         Write(up + "CODE.NTX\n");
     }},
    {"TenThousandNames", [] {
         std::string names;
         for (int i = 0; i < 10000; ++i) names += "X" + std::to_string(i) + ".NTX\n";
         Write(names);
     }},
    {"RandomBytes", [] {
         std::mt19937 random(7);
         std::string bytes(4096, '\0');
         for (char& c : bytes) c = char(random());
         Write(bytes);
     }},
};

class OddList : public RebuildList, public ::testing::WithParamInterface<Odd> {};

// The table opens, shared and exclusive, with its own orders, and soon.
TEST_P(OddList, TheOpenGoesOnWithTheTablesOwnOrders) {
    GetParam().make();
    Child child([](int, int) {
        alarm(20);
        const rlimit memory{1ul << 31, 1ul << 31};
        setrlimit(RLIMIT_AS, &memory);
        for (bool shared : {true, false}) {
            DBSERVER t("data/C", shared);
            if (t.Status() || !t.SetIndex("data/CODE.NTX") || !t.SetIndex("data/NAME.NTX")) return 1;
        }
        return 0;
    });
    EXPECT_EQ(child.Wait(), 0);
    EXPECT_EQ(Other(), other_);
    ExpectIndexesMatchRows();
}

INSTANTIATE_TEST_SUITE_P(RebuildList, OddList, ::testing::ValuesIn(kOdd),
                         [](const auto& info) { return std::string(info.param.name); });

// What an open of C.DBF says while a pack under the file lock, its list
// written, is rebuilding: read-write and read only, the same.
std::vector<std::string> OpenMeanwhile() {
    std::vector<std::string> said;
    for (bool readOnly : {false, true}) {
        DBSERVER t("data/C", true, readOnly);
        said.push_back(t.SetIndex("data/CODE.NTX") ? "attached" : t.Status()->Description());
    }
    return said;
}

enum class Packer { AnotherProcess, AnotherObject };
const char* PackerName(Packer p) { return p == Packer::AnotherProcess ? "AnotherProcess" : "AnotherObject"; }
void PrintTo(Packer p, std::ostream* os) { *os << PackerName(p); }

class PackRunning : public RebuildList, public ::testing::WithParamInterface<Packer> {};

TEST_P(PackRunning, AnOpenMeanwhileSaysSoAndAttachesOnceItEnds) {
    const char* const running = "C.DBF is being packed or emptied on another workstation; try again when it ends";
    std::vector<std::string> said;
    if (GetParam() == Packer::AnotherProcess) {
        Child child([](int go, int report) {
            DBSERVER t("data/C", true);
            if (!t.SetIndex("data/CODE.NTX") || !t.FLock()) return 1;
            bool told = false;
            t.SetOrderCondition([&](long, long) {
                if (told || !fs::exists(kList)) return;
                told = true;
                Child::Tell(report, 1);
                Child::WaitGo(go);
            });
            return t.Pack() ? 0 : 2;
        });
        ASSERT_EQ(child.Report(), 1);
        said = OpenMeanwhile();
        child.Go();
        EXPECT_EQ(child.Wait(), 0);
    } else {
        DBSERVER t("data/C", true);
        ASSERT_TRUE(t.SetIndex("data/CODE.NTX") && t.FLock());
        t.SetOrderCondition([&](long, long) {
            if (said.empty() && fs::exists(kList)) said = OpenMeanwhile();
        });
        ASSERT_TRUE(t.Pack());
    }
    EXPECT_EQ(said, (std::vector<std::string>{running, running}));
    EXPECT_FALSE(fs::exists(kList));
    DBSERVER t("data/C", true);
    EXPECT_TRUE(t.SetIndex("data/CODE.NTX"));
    EXPECT_EQ(t.RecCount(), kRows - 8);
}

INSTANTIATE_TEST_SUITE_P(RebuildList, PackRunning, ::testing::Values(Packer::AnotherProcess, Packer::AnotherObject),
                         [](const auto& info) { return std::string(PackerName(info.param)); });

}  // namespace
}  // namespace rdd::testing
