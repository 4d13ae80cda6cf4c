// A saving process stopped before its N-th write, for every N over a run of
// saves that splits and joins index pages: every save that was committed is
// still found by seek, and the files still open and walk to the end.
#include "child_process.h"
#include "crash_fixture.h"

#include "rdd/ntx/ntx_index.h"

#include <filesystem>
#include <map>
#include <set>

namespace rdd::testing {
namespace {

constexpr int kSaves = 40;       // wide keys: eight to a page, so pages split and join often
constexpr int kKeyWidth = 100;

std::string KeyOf(int i) {
    std::string k = "K" + std::to_string(100 + (i * 37) % 101);  // out of order, never twice
    return k + std::string(kKeyWidth - k.size(), ' ');
}

// The second field of a contract, indexed too, in another order than CODE.
std::string NameOf(int i) {
    std::string n = "N" + std::to_string(100 + (i * 53) % 101);
    return n + std::string(kKeyWidth - n.size(), ' ');
}

// Save i as the add windows save a contract: append, lock, write the
// fields (CODE, and NAME where the table has it), commit.
bool SaveOne(DBSERVER& t, int i) {
    if (!t.Append() || !t.RLock() || !t.FieldPut("CODE", rt::Value(KeyOf(i)))) return false;
    if (t.FieldPos("NAME") && !t.FieldPut("NAME", rt::Value(NameOf(i)))) return false;
    return t.Commit();
}

// The saves, reporting each one that Commit has confirmed; `paced`, waiting
// for the test's go after each report. Every index file there is attached.
int Saver(int stop, int go, int report, bool paced = false, int saves = kSaves) {
    StopBeforeWrite(stop);
    DBSERVER t("C", true);
    if (t.Status() || !t.SetIndex("CODE.NTX")) return 1;
    if (std::filesystem::exists("NAME.NTX") && !t.SetIndex("NAME.NTX")) return 1;
    for (int i = 1; i <= saves; ++i) {
        if (!SaveOne(t, i)) return 2;
        Child::Tell(report, i);
        if (paced) Child::WaitGo(go);
        t.Unlock();
    }
    return 0;
}

// Appends a row of each key through `t`; false at the first that fails.
bool Save(DBSERVER& t, const std::vector<int>& keys) {
    for (int i : keys) {
        if (!SaveOne(t, i)) return false;
        t.Unlock();
    }
    return true;
}

class Crash : public CrashDir {
protected:
    // The empty table and its index (with `named`, a second field NAME and
    // its index too), which every run starts from.
    void MakeEmpty(bool named = false) {
        std::vector<DbField> fields{{"CODE", 'C', kKeyWidth, 0}};
        if (named) fields.push_back({"NAME", 'C', kKeyWidth, 0});
        Make("C.DBF", fields);
        {
            DBSERVER t("C", false);
            ASSERT_TRUE(t.CreateIndex(FILESPEC("CODE.NTX"), "CODE"));
            if (named) {
                ASSERT_TRUE(t.CreateIndex(FILESPEC("NAME.NTX"), "NAME"));
            }
        }
        KeepAside({"C.DBF", "CODE.NTX", "NAME.NTX"});
    }
};

TEST_F(Crash, EveryCommittedKeyIsFoundAfterAStopAtAnyWrite) {
    ASSERT_NO_FATAL_FAILURE(MakeEmpty());
    bool ranThrough = false;
    int stops = 0;
    for (int n = 1; !ranThrough && n < 5000; ++n, ++stops) {
        Restore();
        Child child([n](int go, int report) { return Saver(n, go, report); });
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

// The same stops with two more savers about: one that kept the index pages
// it read after every save of the stopped one (it sees the file's state as
// the stop left it through them), and one that opens the files afresh after
// the stop. Neither loses a committed key, nor puts its own key where the
// index no longer looks.
TEST_F(Crash, OtherSaversAfterAStopAtAnyWriteLoseNoKey) {
    ASSERT_NO_FATAL_FAILURE(MakeEmpty());
    bool ranThrough = false;
    for (int n = 1; !ranThrough && n < 5000; ++n) {
        Restore();
        auto keeper = std::make_unique<DBSERVER>("C", true);
        ASSERT_TRUE(keeper->SetIndex("CODE.NTX"));
        keeper->SetOrder(1);
        Child child([n](int go, int report) { return Saver(n, go, report, true); });
        std::vector<int> committed;
        for (long i; (i = child.Report()) > 0; child.Go()) {
            committed.push_back(int(i));
            EXPECT_TRUE(keeper->Seek(rt::Value(KeyOf(int(i))))) << "save " << i << " before write " << n;
        }
        int status = child.Wait();
        ranThrough = status == 0;
        ASSERT_TRUE(ranThrough || status == 100 + SIGKILL) << "stopped before write " << n << ": " << status;

        // The keeper finds every committed key, then saves the key of the
        // stopped save (so into the pages that save was changing), then a
        // fresh open saves ten more (taking pages from the unused list).
        std::vector<int> keys = committed;
        for (int i : committed)
            EXPECT_TRUE(keeper->Seek(rt::Value(KeyOf(i)))) << "kept pages, save " << i << ", before write " << n;
        const int next = int(committed.size()) + 1;
        std::vector<int> more{next};
        for (int i = kSaves + 2; i <= kSaves + 11; ++i) more.push_back(i);
        ASSERT_TRUE(Save(*keeper, {more[0]})) << "stopped before write " << n;
        keeper.reset();
        {
            DBSERVER fresh("C", true);
            ASSERT_TRUE(fresh.SetIndex("CODE.NTX"));
            ASSERT_TRUE(Save(fresh, {more.begin() + 1, more.end()})) << "stopped before write " << n;
        }
        keys.insert(keys.end(), more.begin(), more.end());

        DBSERVER t("C", true);
        ASSERT_TRUE(t.SetIndex("CODE.NTX")) << "stopped before write " << n;
        t.SetOrder(1);
        for (int i : keys) EXPECT_TRUE(t.Seek(rt::Value(KeyOf(i)))) << "save " << i << ", stopped before write " << n;
        EXPECT_GE(Forward(t).size(), keys.size()) << "stopped before write " << n;
        std::string why;
        auto file = ntx::NtxIndex::Open("CODE.NTX", true, &why);
        ASSERT_NE(file, nullptr) << why;
        EXPECT_TRUE(file->Verify(&why)) << "stopped before write " << n << ": " << why;
        if (HasFailure()) break;
    }
    EXPECT_TRUE(ranThrough);
}

// A contract's save as readers see it after a stop at any write: either no
// visible trace of it (a row marked deleted, which readers with the deleted
// filter on skip) or the whole row, found through each of its indexes.
TEST_F(Crash, AStoppedSaveLeavesNoVisibleRowOrTheWholeRowWithEveryKey) {
    constexpr int kContracts = 24;
    ASSERT_NO_FATAL_FAILURE(MakeEmpty(true));
    std::map<std::string, int> saveOf;
    for (int i = 1; i <= kContracts; ++i) saveOf[KeyOf(i)] = i;
    bool ranThrough = false;
    for (int n = 1; !ranThrough && n < 5000; ++n) {
        Restore();
        Child child([n](int go, int report) { return Saver(n, go, report, false, kContracts); });
        std::set<int> committed;
        for (long i; (i = child.Report()) > 0;) committed.insert(int(i));
        int status = child.Wait();
        ranThrough = status == 0;
        ASSERT_TRUE(ranThrough || status == 100 + SIGKILL) << "stopped before write " << n << ": " << status;

        DBSERVER t("C", true);
        ASSERT_TRUE(t.SetIndex("CODE.NTX") && t.SetIndex("NAME.NTX")) << "stopped before write " << n;
        std::set<int> visible;
        for (long r = 1; r <= t.RecCount(); ++r) {
            ASSERT_TRUE(t.GoTo(r));
            if (t.Deleted()) continue;
            const std::string code = t.FieldGet("CODE").AsText(), name = t.FieldGet("NAME").AsText();
            auto save = saveOf.find(code);
            ASSERT_TRUE(save != saveOf.end() && name == NameOf(save->second))
                << "row " << r << " is no whole contract: \"" << rt::Trim(code) << "\" \"" << rt::Trim(name)
                << "\", stopped before write " << n;
            visible.insert(save->second);
            for (auto [order, key] : {std::pair{1, code}, std::pair{2, name}}) {
                t.SetOrder(order);
                EXPECT_TRUE(t.Seek(rt::Value(key)) && t.RecNo() == r)
                    << "row " << r << " lacks its key in order " << order << ", stopped before write " << n;
            }
            t.SetOrder(0);
        }
        for (int i : committed) EXPECT_TRUE(visible.count(i)) << "save " << i << ", stopped before write " << n;
        if (HasFailure()) break;
    }
    EXPECT_TRUE(ranThrough);
}

}  // namespace
}  // namespace rdd::testing
