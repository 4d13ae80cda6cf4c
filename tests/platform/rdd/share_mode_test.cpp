// Share modes as other programs on Linux see them: a flock on the table and
// on every index file it attaches, besides the byte lock of the open; not
// taken on network and FUSE file systems.
#include "child_process.h"
#include "rdd_fixture.h"

#include "rdd/io/file_system_type.h"
#include "rdd/ntx/ntx_index.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace rdd::testing {
namespace {

// A file opened on its own and flocked, as another program holds it.
class PlainHolder {
public:
    PlainHolder(const std::string& file, int op) : fd_(open(file.c_str(), O_RDONLY | O_CLOEXEC)) {
        held_ = fd_ >= 0 && flock(fd_, op | LOCK_NB) == 0;
    }
    ~PlainHolder() {
        if (fd_ >= 0) close(fd_);
    }
    bool Held() const { return held_; }

private:
    int fd_;
    bool held_ = false;
};

class ShareMode : public TableDir {
protected:
    void SetUp() override {
        TableDir::SetUp();
        Make("T.DBF", {{"K", 'C', 4, 0}}, 3, [](DBSERVER& t, int i) { t.FieldPut("K", rt::Value(std::to_string(i))); });
        DBSERVER t("T", false);
        ASSERT_TRUE(t.CreateIndex(FILESPEC("K.NTX"), "K"));
    }
    void TearDown() override {
        fstype::SetProbe(nullptr);
        TableDir::TearDown();
    }
    // The table opened with its index; "" when both worked, else the status.
    static std::string TryOpen(DBSERVER& t) {
        if (!t.Status()) t.SetIndex("K.NTX");
        return t.Status() ? t.Status()->Description() : "";
    }
};

struct HolderCase {
    const char* name;
    const char* file;  // held by a plain flock
    int op;
    std::string shared, exclusive;  // what our opens then meet
};

const HolderCase kHolders[] = {
    {"TableShared", "T.DBF", LOCK_SH, "", "T.DBF is in use by another user"},
    {"TableExclusive", "T.DBF", LOCK_EX, "T.DBF is in use by another user", "T.DBF is in use by another user"},
    {"IndexShared", "K.NTX", LOCK_SH, "", "K.NTX is in use by another user"},
    {"IndexExclusive", "K.NTX", LOCK_EX, "K.NTX is in use by another user", "K.NTX is in use by another user"},
};

class AnotherProgramHolds : public ShareMode, public ::testing::WithParamInterface<HolderCase> {};

TEST_P(AnotherProgramHolds, OurOpensMeetItsShareMode) {
    PlainHolder other(GetParam().file, GetParam().op);
    ASSERT_TRUE(other.Held());
    {
        DBSERVER shared("T", true);
        EXPECT_EQ(TryOpen(shared), GetParam().shared);
    }
    DBSERVER exclusive("T", false);
    EXPECT_EQ(TryOpen(exclusive), GetParam().exclusive);
}

TEST_P(AnotherProgramHolds, NotOnANetworkShare) {
    fstype::SetProbe([](int) { return 0x6969L; });
    PlainHolder other(GetParam().file, GetParam().op);
    ASSERT_TRUE(other.Held());
    DBSERVER exclusive("T", false);
    EXPECT_EQ(TryOpen(exclusive), "");
    // The byte lock still keeps our own programs apart.
    DBSERVER second("T", true);
    EXPECT_EQ(TryOpen(second), "T.DBF is in use by another user");
}

// There other programs may write while our exclusive open holds the table:
// it reads rows, the row count and index pages anew, as a shared open does.
TEST_F(ShareMode, AnExclusiveOpenOnANetworkShareSeesWhatOthersWrite) {
    fstype::SetProbe([](int) { return 0x6969L; });
    DBSERVER t("T", false);
    ASSERT_EQ(TryOpen(t), "");
    ASSERT_TRUE(t.SetOrder(1));
    ASSERT_EQ(Forward(t), (std::vector<long>{1, 2, 3}));

    // Another program, heeding no byte lock, changes row 2 to "9", appends
    // row 4 "4" and puts both keys in the index.
    {
        int fd = open("T.DBF", O_RDWR | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        unsigned char h[12];
        ASSERT_EQ(pread(fd, h, sizeof h, 0), ssize_t(sizeof h));
        const off_t rows = h[8] | h[9] << 8, length = h[10] | h[11] << 8;
        const unsigned char count[4] = {4, 0, 0, 0};
        EXPECT_EQ(pwrite(fd, " 9   ", 5, rows + length), 5);
        EXPECT_EQ(pwrite(fd, " 4   \x1A", 6, rows + 3 * length), 6);
        EXPECT_EQ(pwrite(fd, count, 4, 4), 4);
        close(fd);
        std::string error;
        auto index = ntx::NtxIndex::Open("K.NTX", false, &error);
        ASSERT_NE(index, nullptr) << error;
        EXPECT_TRUE(index->Replace(ntx::Entry{"2   ", 2}, ntx::Entry{"9   ", 2}));
        EXPECT_TRUE(index->Insert({"4   ", 4}));
    }
    EXPECT_EQ(Forward(t), (std::vector<long>{1, 3, 4, 2}));
    EXPECT_TRUE(t.Seek(rt::Value("9")));
    EXPECT_EQ(t.RecNo(), 2);
    EXPECT_EQ(t.FieldGet("K"), rt::Value("9   "));
    ASSERT_TRUE(t.SetOrder(0));
    EXPECT_EQ(Forward(t), (std::vector<long>{1, 2, 3, 4}));
}

INSTANTIATE_TEST_SUITE_P(Cases, AnotherProgramHolds, ::testing::ValuesIn(kHolders),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShareMode, OtherProgramsSeeOurShareModeOnTheTableAndItsIndex) {
    for (const char* file : {"T.DBF", "K.NTX"}) {
        {
            DBSERVER t("T", true);
            ASSERT_EQ(TryOpen(t), "");
            EXPECT_TRUE(PlainHolder(file, LOCK_SH).Held()) << file;
            EXPECT_FALSE(PlainHolder(file, LOCK_EX).Held()) << file;
        }
        DBSERVER t("T", false);
        ASSERT_EQ(TryOpen(t), "");
        EXPECT_FALSE(PlainHolder(file, LOCK_SH).Held()) << file;
    }
}

TEST_F(ShareMode, TwoTableObjectsAndRemakingTheIndexOfAnExclusiveTable) {
    {
        DBSERVER first("T", true);
        ASSERT_EQ(TryOpen(first), "");
        DBSERVER second("T", true);
        EXPECT_EQ(TryOpen(second), "");
        DBSERVER exclusive("T", false);
        EXPECT_EQ(TryOpen(exclusive), "T.DBF is in use by another user");
    }
    DBSERVER t("T", false);
    ASSERT_EQ(TryOpen(t), "");
    // The attached copy of the file does not stand in the way of its new build.
    EXPECT_TRUE(t.CreateIndex(FILESPEC("K.NTX"), "K"));
    EXPECT_EQ(t.OrderCount(), 1);
    EXPECT_EQ(Forward(t), (std::vector<long>{1, 2, 3}));
    EXPECT_FALSE(PlainHolder("K.NTX", LOCK_SH).Held());
}

TEST_F(ShareMode, AFileThatCannotBeWrittenIsHeldSharedWhenOpenedExclusively) {
    if (geteuid() == 0) GTEST_SKIP() << "root may write every file";
    chmod("T.DBF", 0444);
    chmod("K.NTX", 0444);
    DBSERVER a("T", false, true), b("T", false, true);
    EXPECT_EQ(TryOpen(a), "");
    EXPECT_EQ(TryOpen(b), "");
    EXPECT_TRUE(PlainHolder("T.DBF", LOCK_SH).Held());
    EXPECT_TRUE(PlainHolder("K.NTX", LOCK_SH).Held());
}

TEST_F(ShareMode, AnotherProcessHoldingEitherMode) {
    for (bool childShared : {true, false}) {
        Child child([childShared](int go, int report) {
            DBSERVER t("T", childShared);
            Child::Tell(report, TryOpen(t).empty() ? 1 : 0);
            Child::WaitGo(go);
            return 0;
        });
        ASSERT_EQ(child.Report(), 1);
        EXPECT_EQ(PlainHolder("K.NTX", LOCK_SH).Held(), childShared);
        EXPECT_FALSE(PlainHolder("T.DBF", LOCK_EX).Held());
        DBSERVER shared("T", true);
        EXPECT_EQ(TryOpen(shared), childShared ? "" : "T.DBF is in use by another user");
        child.Go();
        EXPECT_EQ(child.Wait(), 0);
    }
}

}  // namespace
}  // namespace rdd::testing
