// A saving process stopped before its N-th write, for every N over a run of
// saves that splits and joins index pages: every save that was committed is
// still found by seek, and the files still open and walk to the end.
#include "child_process.h"
#include "rdd_fixture.h"

#include "rdd/ntx/write_hook.h"

#include <filesystem>

namespace rdd::testing {
namespace {

constexpr int kSaves = 40;       // wide keys: eight to a page, so pages split and join often
constexpr int kKeyWidth = 100;

std::string KeyOf(int i) {
    std::string k = "K" + std::to_string(100 + (i * 37) % 101);  // out of order, never twice
    return k + std::string(kKeyWidth - k.size(), ' ');
}

int g_writesLeft = 0;
void StopBeforeTheLastWrite() {
    if (--g_writesLeft == 0) raise(SIGKILL);
}

// The saves, reporting each one that Commit has confirmed.
int Saver(int report) {
    io::SetBeforeWrite(&StopBeforeTheLastWrite);
    DBSERVER t("C", true);
    if (t.Status() || !t.SetIndex("CODE.NTX")) return 1;
    for (int i = 1; i <= kSaves; ++i) {
        if (!t.Append() || !t.RLock() || !t.FieldPut("CODE", rt::Value(KeyOf(i))) || !t.Commit()) return 2;
        Child::Tell(report, i);
        t.Unlock();
    }
    return 0;
}

// In memory where the machine has a tmpfs folder: the saves sync every
// commit, and what is looked at here is the order of the writes, not the disk.
class Crash : public TableDir {
protected:
    void SetUp() override {
        TableDir::SetUp();
        char tmpl[] = "/dev/shm/rdd_crash_XXXXXX";
        if (mkdtemp(tmpl)) {
            memory_ = tmpl;
            std::filesystem::current_path(memory_);
        }
    }
    void TearDown() override {
        if (!memory_.empty()) {
            std::filesystem::current_path(Dir());
            std::filesystem::remove_all(memory_);
        }
        TableDir::TearDown();
    }

private:
    std::string memory_;
};

TEST_F(Crash, EveryCommittedKeyIsFoundAfterAStopAtAnyWrite) {
    Make("C.DBF", {{"CODE", 'C', kKeyWidth, 0}});
    {
        DBSERVER t("C", false);
        ASSERT_TRUE(t.CreateIndex(FILESPEC("CODE.NTX"), "CODE"));
    }
    const std::string table = ReadBytes("C.DBF"), index = ReadBytes("CODE.NTX");
    bool ranThrough = false;
    int stops = 0;
    for (int n = 1; !ranThrough && n < 5000; ++n, ++stops) {
        WriteBytes("C.DBF", table);
        WriteBytes("CODE.NTX", index);
        g_writesLeft = n;
        Child child([](int, int report) { return Saver(report); });
        std::vector<int> committed;
        for (long i; (i = child.Report()) > 0;) committed.push_back(int(i));
        int status = child.Wait();
        ranThrough = status == 0;
        ASSERT_TRUE(ranThrough || status == 100 + SIGKILL) << "stopped before write " << n << ": " << status;

        DBSERVER t("C", true);
        ASSERT_EQ(t.Status(), nullptr) << "stopped before write " << n;
        ASSERT_TRUE(t.SetIndex("CODE.NTX")) << "stopped before write " << n << ": " << t.Status()->Description();
        t.SetOrder(1);
        for (int i : committed) {
            EXPECT_TRUE(t.Seek(rt::Value(KeyOf(i)))) << "save " << i << ", stopped before write " << n;
            EXPECT_EQ(t.FieldGet("CODE"), rt::Value(KeyOf(i)));
        }
        std::vector<long> walked = Forward(t);
        EXPECT_GE(walked.size(), committed.size()) << "stopped before write " << n;
        if (HasFailure()) break;
    }
    EXPECT_TRUE(ranThrough);
    RecordProperty("stops", stops);
}

}  // namespace
}  // namespace rdd::testing
