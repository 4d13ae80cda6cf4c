// Walks in the order of an index whose tree would lead them back to rows
// they have passed (a run of one key holding a row twice, its row numbers
// out of order): from either end, a row at a time or several, from a seek
// or a place, with the deleted filter on and off, every walk ends, meets
// no row twice, and the move that meets the damage fails with "<index>
// cannot be read". A sound index with left-over entries still walks clean.
#include "rdd_fixture.h"

#include "ntx/ntx_raw.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string_view>

namespace rdd::testing {
namespace {

using ntx::test::RawItem;

// A move that never returns is ended by the alarm (the test process dies)
// rather than left to hang.
struct Bound {
    Bound() { alarm(20); }
    ~Bound() { alarm(0); }
};

struct WalkKind {
    const char* name;
    std::function<void(DBSERVER&)> start;
    long step;
    bool meets;  // reaches the damage of both damaged indexes below
};

const WalkKind kWalks[] = {
    {"DownFromTop", [](DBSERVER& t) { t.GoTop(); }, 1, true},
    {"UpFromBottom", [](DBSERVER& t) { t.GoBottom(); }, -1, true},
    {"DownByThree", [](DBSERVER& t) { t.GoTop(); }, 3, true},
    {"UpByThree", [](DBSERVER& t) { t.GoBottom(); }, -3, true},
    {"DownFromASeek", [](DBSERVER& t) { t.Seek(rt::Value("A"), true); }, 1, true},
    {"UpFromASeek", [](DBSERVER& t) { t.Seek(rt::Value("A"), true); }, -1, false},
    {"DownFromAPlace", [](DBSERVER& t) { t.GoPosition(0.1); }, 1, true},
};

struct Walked {
    std::vector<long> rows;
    std::string status;  // empty when the walk ran to the end
};

// The rows a walk stands on, until the end, a failed move or twice as many
// moves as there are rows.
Walked WalkOn(DBSERVER& t, const WalkKind& k) {
    Bound bound;
    Walked w;
    const size_t most = 2 * size_t(t.RecCount()) + 2;
    for (k.start(t); !t.Status() && !(k.step > 0 ? t.Eof() : t.Bof()) && w.rows.size() <= most; t.Skip(k.step))
        w.rows.push_back(t.RecNo());
    EXPECT_LE(w.rows.size(), most) << k.name << ": the walk does not end";
    if (t.Status()) w.status = t.Status()->Description();
    return w;
}

bool Twice(std::vector<long> rows) {
    std::sort(rows.begin(), rows.end());
    return std::adjacent_find(rows.begin(), rows.end()) != rows.end();
}

// Every kind of walk ends and meets no row twice. On a `damaged` index a
// walk that reaches the damage fails there with `index` that cannot be
// read, and any other ends at the end or fails the same way; on a sound one
// every walk ends at the end. The walks from either end a row at a time meet `down` and `up`
// (none given: not checked).
void CheckWalks(DBSERVER& t, const std::string& index, bool damaged, const std::vector<long>* down = nullptr,
                const std::vector<long>* up = nullptr) {
    const std::string unread = index + " cannot be read";
    for (const WalkKind& k : kWalks) {
        const Walked w = WalkOn(t, k);
        EXPECT_FALSE(Twice(w.rows)) << k.name << ": a row met twice";
        const bool mayFail = damaged && (k.meets || !w.status.empty());
        EXPECT_EQ(w.status, mayFail ? unread : "") << k.name;
        const std::string_view name = k.name;
        if (down && name == "DownFromTop") {
            EXPECT_EQ(w.rows, *down);
        }
        if (up && name == "UpFromBottom") {
            EXPECT_EQ(w.rows, *up);
        }
    }
}

// Table "T.DBF" of one-letter keys: 1 "A", 2 "X", 3 "C", 4 "B" marked
// deleted, 5 "Z"; its index "K.NTX" a root holding (X, 2) over two leaves,
// the left one holding `left` in that order, the right one (Z, 5).
struct SmallCase {
    const char* name;
    std::string keys;              // the left leaf's
    std::vector<uint32_t> recnos;
    std::vector<long> down, up;              // the deleted filter off
    std::vector<long> downHidden, upHidden;  // on
    bool damaged;
};

// Row 2 holds "X" and has its entry; its "B" entries are left-overs, passed
// over. Row 4 holds "B".
const SmallCase kSmall[] = {
    {"RowTwiceAmongEqualKeys", "ABBBC", {1, 2, 4, 2, 3}, {1, 4}, {5, 2, 3, 4}, {1}, {5, 2, 3}, true},
    {"KeysOutOfOrder", "ACB", {1, 3, 4}, {}, {5, 2}, {}, {5, 2}, true},
    {"SoundWithLeftOvers", "ABBC", {1, 4, 2, 3}, {1, 4, 3, 2, 5}, {5, 2, 3, 4, 1}, {1, 3, 2, 5}, {5, 2, 3, 1},
     false},
};

ntx::test::Bytes TwoLeaves(const SmallCase& c) {
    using namespace ntx::test;
    std::vector<RawItem> left;
    for (size_t i = 0; i < c.keys.size(); ++i) left.push_back({0, c.recnos[i], std::string(1, c.keys[i])});
    left.push_back({0, 0, ""});  // a page's last item holds only its rightmost child
    Bytes f;
    PutHeader(f, 3072, 1, 10, 5, "K");
    PutPage(f, 1024, 1, 10, left);
    PutPage(f, 2048, 1, 10, {{0, 5, "Z"}, {0, 0, ""}});
    PutPage(f, 3072, 1, 10, {{1024, 2, "X"}, {2048, 0, ""}});
    return f;
}

class DamagedWalk : public TableDir, public ::testing::WithParamInterface<SmallCase> {};

TEST_P(DamagedWalk, EveryWalkEnds) {
    const std::string rows = "AXCBZ";
    Make("T.DBF", {{"K", 'C', 1, 0}}, int(rows.size()),
         [&](DBSERVER& t, int i) { t.FieldPut("K", rt::Value(std::string(1, rows[size_t(i - 1)]))); });
    {
        DBSERVER t("T", false);
        t.GoTo(4);
        ASSERT_TRUE(t.Delete());
        ASSERT_TRUE(t.Commit());
    }
    const SmallCase& c = GetParam();
    ntx::test::WriteBytes("K.NTX", TwoLeaves(c));
    for (bool hidden : {false, true}) {
        SCOPED_TRACE(hidden ? "deleted rows hidden" : "deleted rows shown");
        rt::settings().deleted = hidden;
        DBSERVER t("T", true);
        ASSERT_TRUE(t.SetIndex("K.NTX"));
        ASSERT_TRUE(t.SetOrder(1));
        CheckWalks(t, "K.NTX", c.damaged, hidden ? &c.downHidden : &c.down, hidden ? &c.upHidden : &c.up);
    }
}

INSTANTIATE_TEST_SUITE_P(Indexes, DamagedWalk, ::testing::ValuesIn(kSmall),
                         [](const auto& info) { return std::string(info.param.name); });

// A 200-row etch table and its LNAME+VIN index, one leaf of which holds a
// run of one key with row 65 twice among row numbers out of order.
using DamagedFixture = TableDir;

TEST_F(DamagedFixture, EveryWalkEndsWithTheIndexUnread) {
    const std::filesystem::path from = std::filesystem::path(RDD_FIXTURE_DIR) / "damaged-index-loop";
    for (const char* file : {"ETCH.DBF", "IDX.NTX"}) {
        std::filesystem::copy_file(from / file, file);
        std::filesystem::permissions(file, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    }
    for (bool hidden : {false, true}) {
        SCOPED_TRACE(hidden ? "deleted rows hidden" : "deleted rows shown");
        rt::settings().deleted = hidden;
        DBSERVER t("ETCH", true);
        ASSERT_TRUE(t.SetIndex("IDX.NTX"));
        ASSERT_TRUE(t.SetOrder(1));
        CheckWalks(t, "IDX.NTX", true);
    }
}

}  // namespace
}  // namespace rdd::testing
