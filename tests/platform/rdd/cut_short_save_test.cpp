// Saves of every kind (append, key change, delete, recall, an import of a
// delimited line) on a table with two indexes (the second unique), the saver
// stopped before each of its writes in turn, or every write refused from that
// one on (the save then says it failed). Whatever write the stop falls on,
// with the deleted filter on and off: every row not marked deleted is found
// by its current key in every index, a walk in either order meets each row
// once, and a seek of any key an index holds lands on a row that holds it.
// Only an append, an import or a recall may leave its row marked deleted; a
// key-changed row holds its old keys or its new ones, its mark as it was, and
// is found by those and not by the others. Only a key change may leave an
// entry whose row does not hold its key, and readers pass over such an entry.
#include "cut_short.h"

#include "rdd/ntx/ntx_index.h"

#include <algorithm>
#include <fstream>
#include <set>

namespace rdd::testing {
namespace {

constexpr int kRows = 300;
constexpr int kRecalled = 7;  // marked deleted, its keys in neither index (a save cut short left it so)

// One save as the windows make it: on its row (a new one for Append), the
// row locked, the change made, committed.
struct Save {
    enum Kind { Append, Change, Delete, Recall, Import } kind;
    int recno = 0;  // 0 for Append and Import
    int keys = 0;   // Append, Change, Import: the row gets CodeOf(keys), NameOf(keys)

    bool Make(DBSERVER& t) const {
        if (kind == Import) {
            std::ofstream("in.csv") << rt::Trim(CodeOf(keys)) << "," << rt::Trim(NameOf(keys)) << "\r\n";
            return t.AppendDelimited("in.csv", ",") && t.Commit();
        }
        if (!(kind == Append ? t.Append() : t.GoTo(recno)) || !t.RLock()) return false;
        switch (kind) {
        case Append:
        case Change:
            if (!t.FieldPut("CODE", rt::Value(CodeOf(keys))) || !t.FieldPut("NAME", rt::Value(NameOf(keys))))
                return false;
            break;
        case Delete: t.Delete(); break;
        case Recall: t.Recall(); break;
        case Import: break;
        }
        return t.Commit();
    }
    // Whether a cut-short save may leave its row marked deleted: one that
    // puts the row's keys in, until they are in.
    bool MayMark() const { return kind == Append || kind == Recall || kind == Import; }
    // The save's row number in `rows`, once made there.
    size_t Apply(std::vector<Row>& rows) const {
        const bool added = kind == Append || kind == Import;
        if (added) rows.push_back({});
        Row& r = added ? rows.back() : rows[size_t(recno - 1)];
        if (added || kind == Change) r = {CodeOf(keys), NameOf(keys), r.deleted};
        if (!added && kind != Change) r.deleted = kind == Delete;
        return added ? rows.size() : size_t(recno);
    }
};

// A row a key change gives new keys: what it holds before and after.
struct Moved {
    size_t recno;
    Row was, now;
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
    {"ImportBetweenAppends", {{Save::Append, 0, kRows + 1}, {Save::Import, 0, kRows + 2}, {Save::Append, 0, kRows + 3}}},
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
            for (int i = 0; i < 2; ++i) ASSERT_TRUE(t.CreateIndex(FILESPEC(kIndexes[i]), kFields[i], i == 1));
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
    // the row of the save under way (0 when none), which holds what it held
    // before or what the save gives it, `opened`, or with `mayMark` is
    // marked deleted; `moved`: the rows whose keys a save changes, whose
    // old or new entries may remain.
    void Check(bool filter, const std::vector<Row>& rows, size_t open, const Row& opened, bool mayMark,
               const std::vector<Moved>& moved, const std::string& where) {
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
            } else if (!mayMark || !disk[r - 1].deleted) {
                const Row before = r <= rows.size() ? rows[r - 1] : Row{};
                EXPECT_TRUE(disk[r - 1] == opened || disk[r - 1] == before)
                    << "row " << r << " is neither as it was nor as saved"
                    << (disk[r - 1].deleted ? " (marked deleted)" : "");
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
            for (const Moved& m : moved) {
                if (m.recno > count || (filter && disk[m.recno - 1].deleted)) continue;
                for (const Row& keys : {m.was, m.now}) {
                    const std::string key = order == 1 ? keys.code : keys.name;
                    const bool lands = t.Seek(rt::Value(key)) && t.RecNo() == long(m.recno);
                    EXPECT_EQ(lands, keyOf(m.recno) == key)
                        << "row " << m.recno << " by \"" << rt::Trim(key) << "\", which it "
                        << (lands ? "does not hold" : "holds");
                }
            }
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
                const bool keyChanged =
                    std::any_of(moved.begin(), moved.end(), [&](const Moved& m) { return m.recno == e.recno; });
                EXPECT_TRUE(holds || keyChanged)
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
    std::vector<Moved> moved;
    std::vector<Row> made = start_;
    for (const Save& s : saves) {
        const Row was = s.kind == Save::Change ? made[size_t(s.recno - 1)] : Row{};
        const size_t r = s.Apply(made);
        if (s.kind == Save::Change) moved.push_back({r, was, made[r - 1]});
    }
    // The saver killed before write n, or every write refused from write n
    // on, when the save that meets it must say so.
    for (const bool refuse : {false, true}) {
        bool ranThrough = false;
        for (int n = 1; !ranThrough && n < 500; ++n) {
            const std::string where =
                (refuse ? "writes refused from write " : "stopped before write ") + std::to_string(n);
            Restore();
            Child child([n, refuse, &saves](int, int report) {
                refuse ? RefuseFromWrite(n) : StopBeforeWrite(n);
                DBSERVER t("C", true);
                if (t.Status() || !t.SetIndex(kIndexes[0]) || !t.SetIndex(kIndexes[1])) return 1;
                for (size_t i = 0; i < saves.size(); ++i) {
                    if (!saves[i].Make(t)) return t.Status() ? 2 : 3;
                    Child::Tell(report, long(i) + 1);
                    t.Unlock();
                }
                return 0;
            });
            size_t committed = 0;
            while (child.Report() > 0) ++committed;
            const int status = child.Wait();
            ranThrough = status == 0;
            ASSERT_TRUE(ranThrough || status == (refuse ? 2 : 100 + SIGKILL)) << where << ": " << status;

            std::vector<Row> rows = start_;
            for (size_t i = 0; i < committed; ++i) saves[i].Apply(rows);
            size_t open = 0;
            Row opened;
            bool mayMark = false;
            if (committed < saves.size()) {
                std::vector<Row> after = rows;
                open = saves[committed].Apply(after);
                opened = after[open - 1];
                mayMark = saves[committed].MayMark();
            }
            for (bool filter : {false, true}) Check(filter, rows, open, opened, mayMark, moved, where);
            if (HasFailure()) return;
        }
        EXPECT_TRUE(ranThrough) << (refuse ? "refused" : "killed");
    }
}

INSTANTIATE_TEST_SUITE_P(Saves, CutShortSave, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A unique index left holding both codes of row 5 by a change of its code
// from 5 to 50 cut short: before the row's write (the row holds code 5, the
// entry of 50 is left over) or after it (the row holds 50, the entry of 5 is
// left over). A new row of the left-over code still goes in and is found by
// it, and row 5 by the code it holds.
struct LeftOver {
    const char* name;
    int held;  // row 5's code on disk; the other of 5 and 50 is left over
};

class LeftOverEntry : public TableDir, public ::testing::WithParamInterface<LeftOver> {};

TEST_P(LeftOverEntry, ANewRowTakesItsCodeInAUniqueIndex) {
    const int held = GetParam().held, leftOver = held == 5 ? 50 : 5;
    Make("C.DBF", {{"CODE", 'C', kWidth, 0}}, 10, [](DBSERVER& t, int i) { t.FieldPut("CODE", rt::Value(CodeOf(i))); });
    {
        DBSERVER t("C", false);
        ASSERT_TRUE(t.CreateIndex(FILESPEC("CODE.NTX"), "CODE", true));
    }
    {
        DBSERVER t("C", false);  // without the index, which keeps the entry of 5
        ASSERT_TRUE(t.GoTo(5) && t.FieldPut("CODE", rt::Value(CodeOf(held))) && t.Commit());
    }
    {
        auto index = ntx::NtxIndex::Open("CODE.NTX", false, nullptr);
        ASSERT_NE(index, nullptr);
        ASSERT_TRUE(index->Insert({CodeOf(50), 5}));
    }
    {
        DBSERVER t("C", true);
        ASSERT_TRUE(t.SetIndex("CODE.NTX"));
        ASSERT_TRUE(t.Append() && t.FieldPut("CODE", rt::Value(CodeOf(leftOver))) && t.Commit());
    }
    for (bool filter : {false, true}) {
        rt::settings().deleted = filter;
        DBSERVER t("C", true);
        ASSERT_TRUE(t.SetIndex("CODE.NTX") && t.SetOrder(1));
        EXPECT_TRUE(t.Seek(rt::Value(CodeOf(leftOver))) && t.RecNo() == 11) << "filter " << filter << ": " << t.RecNo();
        EXPECT_TRUE(t.Seek(rt::Value(CodeOf(held))) && t.RecNo() == 5) << "filter " << filter << ": " << t.RecNo();
        EXPECT_EQ(Forward(t).size(), 11u) << "filter " << filter;
    }
}

INSTANTIATE_TEST_SUITE_P(ChangeCutShort, LeftOverEntry,
                         ::testing::Values(LeftOver{"BeforeTheRowsWrite", 5}, LeftOver{"AfterTheRowsWrite", 50}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rdd::testing
