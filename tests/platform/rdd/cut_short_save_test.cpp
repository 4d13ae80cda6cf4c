// Saves of every kind (append, key change, delete, recall) on a table with
// two indexes, the saver stopped before each of its writes in turn. Whatever
// write the stop falls on, with the deleted filter on and off: every row not
// marked deleted is found by its current key in every index, a walk in
// either order meets each row once, and a seek of any key an index holds
// lands on a row that holds it. Only a key change may leave an entry whose
// row no longer holds its key, and readers pass over such an entry.
#include "child_process.h"
#include "crash_fixture.h"

#include "rdd/ntx/ntx_index.h"

#include <algorithm>
#include <set>

namespace rdd::testing {
namespace {

constexpr int kRows = 300;
constexpr int kWidth = 100;  // wide keys: few to a page, so the changes split and join pages
constexpr int kRecalled = 7;  // marked deleted, its keys in neither index (a save cut short left it so)

std::string Padded(std::string s) {
    s.resize(kWidth, ' ');
    return s;
}
// Keys out of row order and never twice (for i below 997), in another order
// in each index.
std::string CodeOf(int i) { return Padded("C" + std::to_string(1000 + (i * 37) % 997)); }
std::string NameOf(int i) { return Padded("N" + std::to_string(1000 + (i * 53) % 997)); }

struct Row {
    std::string code, name;
    bool deleted = false;
    bool operator==(const Row&) const = default;
};

// One save as the windows make it: on its row (a new one for Append), the
// row locked, the change made, committed.
struct Save {
    enum Kind { Append, Change, Delete, Recall } kind;
    int recno = 0;  // 0 for Append
    int keys = 0;   // Append and Change: the row gets CodeOf(keys), NameOf(keys)

    bool Make(DBSERVER& t) const {
        if (!(kind == Append ? t.Append() : t.GoTo(recno)) || !t.RLock()) return false;
        switch (kind) {
        case Append:
        case Change:
            if (!t.FieldPut("CODE", rt::Value(CodeOf(keys))) || !t.FieldPut("NAME", rt::Value(NameOf(keys))))
                return false;
            break;
        case Delete: t.Delete(); break;
        case Recall: t.Recall(); break;
        }
        return t.Commit();
    }
    // The save's row number in `rows`, once made there.
    size_t Apply(std::vector<Row>& rows) const {
        if (kind == Append) rows.push_back({});
        Row& r = kind == Append ? rows.back() : rows[size_t(recno - 1)];
        if (kind == Append || kind == Change) r = {CodeOf(keys), NameOf(keys), r.deleted};
        if (kind != Append && kind != Change) r.deleted = kind == Delete;
        return kind == Append ? rows.size() : size_t(recno);
    }
};

struct Case {
    const char* name;
    std::vector<Save> saves;
};

const Case kCases[] = {
    {"Append", {{Save::Append, 0, kRows + 1}}},
    {"KeyChangeBetweenAppends",
     {{Save::Append, 0, kRows + 1}, {Save::Change, 5, kRows + 100}, {Save::Append, 0, kRows + 2}}},
    {"Delete", {{Save::Delete, 9}}},
    {"Recall", {{Save::Recall, kRecalled}}},
};

const char* const kIndexes[] = {"CODE.NTX", "NAME.NTX"};
const char* const kFields[] = {"CODE", "NAME"};

class CutShortSave : public CrashDir, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        CrashDir::SetUp();
        Make("C.DBF", {{"CODE", 'C', kWidth, 0}, {"NAME", 'C', kWidth, 0}}, kRows, [](DBSERVER& t, int i) {
            t.FieldPut("CODE", rt::Value(CodeOf(i)));
            t.FieldPut("NAME", rt::Value(NameOf(i)));
            if (i == kRecalled) t.Delete();
        });
        {
            DBSERVER t("C", false);
            for (int i = 0; i < 2; ++i) ASSERT_TRUE(t.CreateIndex(FILESPEC(kIndexes[i]), kFields[i]));
        }
        for (int i = 0; i < 2; ++i) {
            auto index = ntx::NtxIndex::Open(kIndexes[i], false, nullptr);
            ASSERT_NE(index, nullptr);
            ASSERT_TRUE(index->Remove({i == 0 ? CodeOf(kRecalled) : NameOf(kRecalled), kRecalled}));
        }
        for (int i = 1; i <= kRows; ++i) start_.push_back({CodeOf(i), NameOf(i), i == kRecalled});
        KeepAside({"C.DBF", "CODE.NTX", "NAME.NTX"});
    }

    // The files as a stop left them, looked at with the deleted filter
    // `filter`. `rows`: the table as the committed saves made it; `open`:
    // the row of the save under way (0 when none), which may hold what it
    // held before or what the save gives it, or be marked deleted; `changed`:
    // the rows whose keys a save changes, whose old entries may remain.
    void Check(bool filter, const std::vector<Row>& rows, size_t open, const Row& opened,
               const std::set<size_t>& changed, const std::string& where) {
        SCOPED_TRACE(where + (filter ? ", deleted filter on" : ", deleted filter off"));
        rt::settings().deleted = false;
        DBSERVER t("C", true);
        ASSERT_TRUE(t.SetIndex(kIndexes[0]) && t.SetIndex(kIndexes[1]));
        const size_t count = size_t(t.RecCount());
        ASSERT_TRUE(count == rows.size() || (open > rows.size() && count == open)) << count << " rows";
        std::vector<Row> disk(count);
        for (size_t r = 1; r <= count; ++r) {
            ASSERT_TRUE(t.GoTo(long(r)));
            disk[r - 1] = {t.FieldGet("CODE").AsText(), t.FieldGet("NAME").AsText(), t.Deleted()};
            if (r != open) {
                EXPECT_EQ(disk[r - 1], rows[r - 1]) << "row " << r;
            } else if (!disk[r - 1].deleted) {
                const Row before = r <= rows.size() ? rows[r - 1] : Row{};
                EXPECT_TRUE(disk[r - 1] == opened || disk[r - 1] == before) << "row " << r << " is neither";
            }
        }
        rt::settings().deleted = filter;
        std::set<long> live;
        for (size_t r = 1; r <= count; ++r)
            if (!disk[r - 1].deleted) live.insert(long(r));
        for (int order = 1; order <= 2; ++order) {
            SCOPED_TRACE(kIndexes[order - 1]);
            t.SetOrder(order);
            auto keyOf = [&](size_t r) { return order == 1 ? disk[r - 1].code : disk[r - 1].name; };
            for (long r : live)
                EXPECT_TRUE(t.Seek(rt::Value(keyOf(size_t(r)))) && t.RecNo() == r) << "row " << r << " by its key";
            for (const std::vector<long>& walk : {Forward(t), Backward(t)}) {
                std::set<long> met(walk.begin(), walk.end());
                EXPECT_EQ(met.size(), walk.size()) << "a row met twice";
                EXPECT_TRUE(std::includes(met.begin(), met.end(), live.begin(), live.end())) << "a row missed";
                if (filter) {
                    EXPECT_EQ(met, live);
                }
            }
            auto index = ntx::NtxIndex::Open(kIndexes[order - 1], true, nullptr);
            ASSERT_NE(index, nullptr);
            for (const ntx::Entry& e : index->All()) {
                const bool holds = e.recno <= count && keyOf(e.recno) == e.key;
                EXPECT_TRUE(holds || changed.count(e.recno))
                    << "entry \"" << rt::Trim(e.key) << "\" leads to row " << e.recno << ", which lacks it";
                if (t.Seek(rt::Value(e.key))) {
                    EXPECT_EQ(keyOf(size_t(t.RecNo())), e.key) << "a seek of \"" << rt::Trim(e.key) << "\"";
                }
            }
        }
    }

    std::vector<Row> start_;
};

TEST_P(CutShortSave, EveryRowStaysFoundByItsKeysWhateverWriteItStopsAt) {
    const std::vector<Save>& saves = GetParam().saves;
    std::set<size_t> changed;
    for (const Save& s : saves)
        if (s.kind == Save::Change) changed.insert(size_t(s.recno));
    bool ranThrough = false;
    for (int n = 1; !ranThrough && n < 500; ++n) {
        Restore();
        Child child([n, &saves](int, int report) {
            StopBeforeWrite(n);
            DBSERVER t("C", true);
            if (t.Status() || !t.SetIndex(kIndexes[0]) || !t.SetIndex(kIndexes[1])) return 1;
            for (size_t i = 0; i < saves.size(); ++i) {
                if (!saves[i].Make(t)) return 2;
                Child::Tell(report, long(i) + 1);
                t.Unlock();
            }
            return 0;
        });
        size_t committed = 0;
        while (child.Report() > 0) ++committed;
        const int status = child.Wait();
        ranThrough = status == 0;
        ASSERT_TRUE(ranThrough || status == 100 + SIGKILL) << "stopped before write " << n << ": " << status;

        std::vector<Row> rows = start_;
        for (size_t i = 0; i < committed; ++i) saves[i].Apply(rows);
        size_t open = 0;
        Row opened;
        if (committed < saves.size()) {
            std::vector<Row> after = rows;
            open = saves[committed].Apply(after);
            opened = after[open - 1];
        }
        for (bool filter : {false, true})
            Check(filter, rows, open, opened, changed, "stopped before write " + std::to_string(n));
        if (HasFailure()) break;
    }
    EXPECT_TRUE(ranThrough);
}

INSTANTIATE_TEST_SUITE_P(Saves, CutShortSave, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A unique index left holding a code for a row that no longer holds it (the
// row changed and marked deleted, its keys not yet replaced): a new row of
// that code still goes in and is found by it.
using LeftOverEntry = TableDir;

TEST_F(LeftOverEntry, ANewRowTakesItsCodeInAUniqueIndex) {
    Make("C.DBF", {{"CODE", 'C', kWidth, 0}}, 10, [](DBSERVER& t, int i) { t.FieldPut("CODE", rt::Value(CodeOf(i))); });
    {
        DBSERVER t("C", false);
        ASSERT_TRUE(t.CreateIndex(FILESPEC("CODE.NTX"), "CODE", true));
    }
    {
        DBSERVER t("C", false);  // without the index, as a save stopped before its keys leaves row 5
        ASSERT_TRUE(t.GoTo(5) && t.FieldPut("CODE", rt::Value(CodeOf(50))) && t.Delete() && t.Commit());
    }
    {
        DBSERVER t("C", true);
        ASSERT_TRUE(t.SetIndex("CODE.NTX"));
        ASSERT_TRUE(t.Append() && t.FieldPut("CODE", rt::Value(CodeOf(5))) && t.Commit());
    }
    for (bool filter : {false, true}) {
        rt::settings().deleted = filter;
        DBSERVER t("C", true);
        ASSERT_TRUE(t.SetIndex("CODE.NTX") && t.SetOrder(1));
        EXPECT_TRUE(t.Seek(rt::Value(CodeOf(5))) && t.RecNo() == 11) << "filter " << filter << ": " << t.RecNo();
    }
}

}  // namespace
}  // namespace rdd::testing
