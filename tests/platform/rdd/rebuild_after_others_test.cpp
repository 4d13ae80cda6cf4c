// A pack or an index build works on the table as the file holds it when the
// work starts: rows another object or another process appended while the
// table was open here are packed with the rest and keyed in the new index.
#include "child_process.h"
#include "rdd_fixture.h"

#include <tuple>

namespace rdd::testing {
namespace {

enum class Work { Pack, Reindex, NewIndex };
enum class Appender { Object, Process };

// Row 9 with the key "9", appended through a shared open that keeps K.NTX:
// 0 when it is in and on the disk, 1 when the table cannot be opened, 2 on
// any other failure.
int AppendNine() {
    DBSERVER b("T", true);
    if (b.Status()) return 1;
    const bool ok = b.SetIndex("K.NTX") && b.Append() && b.FieldPut("K", rt::Value("9")) && b.Commit() && b.Close();
    return ok ? 0 : 2;
}

// The keys met walking the controlling order from the top.
std::string Keys(DBSERVER& t) {
    std::string keys;
    for (const long n : Forward(t)) {
        EXPECT_TRUE(t.GoTo(n));
        keys += rt::Trim(t.FieldGet("K").AsText());
    }
    return keys;
}

void PrintTo(Work w, std::ostream* os) { *os << (w == Work::Pack ? "pack" : w == Work::Reindex ? "reindex" : "new index"); }
void PrintTo(Appender a, std::ostream* os) { *os << (a == Appender::Object ? "another object" : "another process"); }

using Case = std::tuple<Work, bool /*shared under the file lock*/, Appender>;

class RebuildAfterOthers : public TableDir, public ::testing::WithParamInterface<Case> {
protected:
    // T.DBF: row i keyed "i", rows 2 and 5 marked deleted; K.NTX orders it.
    void SetUp() override {
        TableDir::SetUp();
        Make("T.DBF", {{"K", 'C', 1, 0}}, 8, [](DBSERVER& t, int i) { t.FieldPut("K", rt::Value(std::to_string(i))); });
        DBSERVER t("T", false);
        ASSERT_TRUE(t.CreateIndex(FILESPEC("K.NTX"), "K"));
        for (long n : {2, 5}) ASSERT_TRUE(t.GoTo(n) && t.Delete());
        ASSERT_TRUE(t.Close());
    }
};

// Shared, the other's row is appended before the file lock is taken and is
// packed or keyed with the rest. Exclusive, the other cannot open the table,
// and the work goes on with this object's rows alone.
TEST_P(RebuildAfterOthers, TheWorkSeesEveryRowTheFileHolds) {
    const auto [work, shared, appender] = GetParam();
    DBSERVER a("T", shared);
    ASSERT_TRUE(a.SetIndex("K.NTX"));
    ASSERT_TRUE(a.SetOrder(1));
    ASSERT_EQ(Keys(a), "12345678");

    int appended;
    if (appender == Appender::Process) {
        Child child([](int, int) { return AppendNine(); });
        appended = child.Wait();
    } else {
        appended = AppendNine();
    }
    ASSERT_EQ(appended, shared ? 0 : 1);

    if (shared) {
        ASSERT_TRUE(a.FLock());
    }
    const char* index = work == Work::NewIndex ? "N.NTX" : "K.NTX";
    switch (work) {
    case Work::Pack: ASSERT_TRUE(a.Pack()); break;
    case Work::Reindex: ASSERT_TRUE(a.Reindex()); break;
    case Work::NewIndex: ASSERT_TRUE(a.CreateIndex(FILESPEC(index), "K")); break;
    }
    std::string want = work == Work::Pack ? "134678" : "12345678";
    if (shared) want += "9";
    EXPECT_EQ(a.RecCount(), long(want.size()));
    EXPECT_EQ(Keys(a), want);
    ASSERT_TRUE(a.Close());

    // The files as the next object finds them: the rows and the index alike.
    DBSERVER d("T", true);
    ASSERT_TRUE(d.SetIndex(index));
    ASSERT_TRUE(d.SetOrder(1));
    EXPECT_EQ(Keys(d), want);
    ASSERT_TRUE(d.SetOrder(0));
    EXPECT_EQ(Keys(d), want);
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    static const char* const works[] = {"Pack", "Reindex", "NewIndex"};
    const auto [work, shared, appender] = info.param;
    return std::string(works[int(work)]) + (shared ? "SharedUnderFLock" : "Exclusive") +
           (appender == Appender::Process ? "AnotherProcess" : "AnotherObject");
}

INSTANTIATE_TEST_SUITE_P(Cases, RebuildAfterOthers,
                         ::testing::Combine(::testing::Values(Work::Pack, Work::Reindex, Work::NewIndex),
                                            ::testing::Bool(),
                                            ::testing::Values(Appender::Object, Appender::Process)),
                         CaseName);

}  // namespace
}  // namespace rdd::testing
