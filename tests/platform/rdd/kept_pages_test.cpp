// A table object keeps the index pages it reads between its moves while
// another object, or another process through the file, changes that index
// 65,536 times: as often as the index's 16-bit version counter takes to come
// back to where the keeper saw it.
#include "child_process.h"
#include "rdd_fixture.h"

#include "rdd/ntx/ntx_index.h"

#include <chrono>
#include <thread>

namespace rdd::testing {
namespace {

constexpr int kRound = 65536;

// Row 1 to "Z"; row 2's key from "C" to "D" and back, `flips` times (the
// index alone, which is quicker and changes the index just the same); row 3
// to "F": flips + 2 index changes, none of which splits or joins a page.
bool Change(int flips) {
    DBSERVER b("K", true);
    if (b.Status() || !b.SetIndex("K.NTX")) return false;
    auto put = [&](long row, const char* value) { return b.GoTo(row) && b.FieldPut("K", rt::Value(value)) && b.Skip(0); };
    std::string why;
    auto index = ntx::NtxIndex::Open("K.NTX", false, &why);
    bool ok = index && put(1, "Z");
    const ntx::Entry c{"C", 2}, d{"D", 2};
    for (int i = 0; ok && i < flips; ++i) ok = i % 2 ? index->Replace(d, c) : index->Replace(c, d);
    return ok && put(3, "F") && b.Close();
}

struct Case {
    const char* name;
    bool otherProcess;
    int flips;
    bool broughtRound;  // the counter set back to where the keeper saw it
};

class KeptPages : public TableDir {};

TEST_F(KeptPages, AreDroppedWhateverTheNumberOfChangesByOthers) {
    const Case cases[] = {
        {"another object, 65,536 changes", false, kRound - 2, false},
        {"another process, 65,536 changes", true, kRound - 2, false},
        // A stand-in for the 65,536 changes: four, then the counter, which
        // started near its end and went round through 0, is set back as
        // they would have left it. 65,536 changes take far longer than a
        // tick of the clock that stamps the file's changes; the stand-in
        // waits for one.
        {"counter near its end, set back", false, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make("K.DBF", {{"K", 'C', 1, 0}}, 3, [](DBSERVER& t, int i) { t.FieldPut("K", rt::Value(std::string(1, "ACE"[i - 1]))); });
        {
            DBSERVER t("K", false);
            ASSERT_TRUE(t.CreateIndex(FILESPEC("K.NTX"), "K"));
        }
        std::string index = ReadBytes("K.NTX");
        if (c.broughtRound) {
            index[2] = index[3] = '\xFF';
            WriteBytes("K.NTX", index);
        }

        DBSERVER a("K", true);
        ASSERT_TRUE(a.SetIndex("K.NTX"));
        ASSERT_TRUE(a.SetOrder(1));
        EXPECT_EQ(Forward(a), (std::vector<long>{1, 2, 3}));
        if (c.broughtRound) std::this_thread::sleep_for(std::chrono::milliseconds(30));
        if (c.otherProcess) {
            Child child([&c](int, int) { return Change(c.flips) ? 0 : 1; });
            ASSERT_EQ(child.Wait(), 0);
        } else {
            ASSERT_TRUE(Change(c.flips));
        }
        if (c.broughtRound) {
            std::string now = ReadBytes("K.NTX");
            now.replace(2, 2, index, 2, 2);
            WriteBytes("K.NTX", now);
        }

        // The keeper sees B's order, and its own change keeps B's.
        EXPECT_EQ(Forward(a), (std::vector<long>{2, 3, 1}));
        ASSERT_TRUE(a.GoTo(2) && a.FieldPut("K", rt::Value("B")) && a.Close());
        std::string why;
        auto file = ntx::NtxIndex::Open("K.NTX", true, &why);
        ASSERT_NE(file, nullptr) << why;
        std::vector<std::pair<std::string, uint32_t>> entries;
        for (const ntx::Entry& e : file->All()) entries.emplace_back(e.key, e.recno);
        EXPECT_EQ(entries, (std::vector<std::pair<std::string, uint32_t>>{{"B", 2}, {"F", 3}, {"Z", 1}}));
    }
}

// A walk trusts its index as read a moment ago, but never past a change
// that any object of this process made: here the index alone, as another
// object changes it between two steps.
TEST_F(KeptPages, AWalkSeesAChangeMadeHereBetweenTwoSteps) {
    Make("K.DBF", {{"K", 'C', 1, 0}}, 3, [](DBSERVER& t, int i) { t.FieldPut("K", rt::Value(std::string(1, "ACE"[i - 1]))); });
    {
        DBSERVER t("K", false);
        ASSERT_TRUE(t.CreateIndex(FILESPEC("K.NTX"), "K"));
    }
    DBSERVER a("K", true);
    ASSERT_TRUE(a.SetIndex("K.NTX") && a.SetOrder(1));
    ASSERT_TRUE(a.GoTop());
    ASSERT_TRUE(a.Skip(1));
    ASSERT_EQ(a.RecNo(), 2);
    std::string why;
    auto index = ntx::NtxIndex::Open("K.NTX", false, &why);
    ASSERT_NE(index, nullptr) << why;
    ASSERT_TRUE(index->Replace(ntx::Entry{"E", 3}, ntx::Entry{"B", 3}));
    ASSERT_TRUE(a.Skip(-1));
    EXPECT_EQ(a.RecNo(), 3);  // "B" now comes between "A" and "C"
}

}  // namespace
}  // namespace rdd::testing
