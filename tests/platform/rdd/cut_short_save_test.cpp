// Saves of every kind (append, key change, delete, recall, an import of a
// delimited line) on a table with two indexes (the second unique), the saver
// stopped before each of its writes in turn, or every write refused from that
// one on (the save then says it failed). The order of the writes that keeps
// the files sound, and how readers treat the entries a stop leaves, are set
// out in platform/rdd/SAVES.md; what is checked after every stop, with the
// deleted filter on and off: every row not marked deleted is found by its
// current key in every index, a walk in either order meets each row once and
// in key order, no entry leads past the row count, a seek of any key an index
// holds reports found only on a row that holds it, and no contract stands
// twice, as this engine and as python3-dbfread read the table. Only an append
// or an import may leave its row marked deleted; any other row a stop falls
// on holds what it held or what the save gives it, and a save that said it
// failed left it as it was. Only a key change may leave an entry whose row
// does not hold its key, and readers pass over such an entry.
#include "cut_short.h"
#include "python_run.h"

#include "rdd/ntx/ntx_index.h"

#include <algorithm>
#include <fstream>
#include <set>

namespace rdd::testing {
namespace {

constexpr int kRows = 300;
constexpr int kRecalled = 7;  // marked deleted, its keys in neither index (a save cut short left it so)
// Marked deleted, its keys in both indexes: as a delete leaves a row, or an
// append stopped before its last write.
constexpr int kLeftDeleted = 11;

// One save as the windows make it: on its row (a new one for Append), the
// row locked, the change made, committed.
struct Save {
    enum Kind { Append, Change, Delete, Recall, Import } kind;
    int recno = 0;  // 0 for Append and Import
    int keys = 0;   // Append, Change, Import, a Recall with keys: the row gets CodeOf(keys), NameOf(keys)
    int name = 0;   // when not 0: NameOf(name) instead

    bool Make(DBSERVER& t) const {
        if (kind == Import) {
            std::ofstream("in.csv") << rt::Trim(CodeOf(keys)) << "," << rt::Trim(NameOf(keys)) << "\r\n";
            return t.AppendDelimited("in.csv", ",") && t.Commit();
        }
        if (!(kind == Append ? t.Append() : t.GoTo(recno)) || !t.RLock()) return false;
        switch (kind) {
        case Delete: t.Delete(); break;
        case Recall: t.Recall(); break;
        default: break;
        }
        if (NewKeys() && (!t.FieldPut("CODE", rt::Value(CodeOf(keys))) || !t.FieldPut("NAME", rt::Value(Name()))))
            return false;
        return t.Commit();
    }
    bool NewKeys() const { return keys != 0 && kind != Import; }
    std::string Name() const { return NameOf(name ? name : keys); }
    // Whether the save adds its row; cut short, it may leave it marked
    // deleted, until the row's keys are in.
    bool Adds() const { return kind == Append || kind == Import; }
    // The save's row number in `rows`, once made there.
    size_t Apply(std::vector<Row>& rows) const {
        const bool added = Adds();
        if (added) rows.push_back({});
        Row& r = added ? rows.back() : rows[size_t(recno - 1)];
        if (added || NewKeys()) r = {CodeOf(keys), Name(), r.deleted};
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
            if (i == kRecalled || i == kLeftDeleted) t.Delete();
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
        for (int i = 1; i <= kRows; ++i) start_.push_back({CodeOf(i), NameOf(i), i == kRecalled || i == kLeftDeleted});
        KeepAside({"C.DBF", "CODE.NTX", "NAME.NTX"});
    }

    // Where a stop left the saves. `rows`: the table as the committed saves
    // made it; `open`: the row of the save under way (0 when none), which
    // holds what it held before or what the save gives it, `opened`; a row
    // the save `adds` may be marked deleted instead. A save `refused` said it
    // failed: it left its row as it was (one it adds, marked deleted).
    struct Stop {
        std::vector<Row> rows;
        size_t open = 0;
        Row opened;
        bool adds = false, refused = false;
        std::string where;
    };

    // The files as a stop left them, looked at with the deleted filter
    // `filter`; `moved`: the rows whose keys a save changes, whose old or new
    // entries may remain.
    void Check(bool filter, const Stop& at, const std::vector<Moved>& moved) {
        SCOPED_TRACE(at.where + (filter ? ", deleted filter on" : ", deleted filter off"));
        const std::vector<Row>& rows = at.rows;
        rt::settings().deleted = false;
        DBSERVER t("C", true);
        ASSERT_TRUE(t.SetIndex(kIndexes[0]) && t.SetIndex(kIndexes[1]));
        const size_t count = size_t(t.RecCount());
        ASSERT_TRUE(count == rows.size() || (at.open > rows.size() && count == at.open)) << count << " rows";
        std::vector<Row> disk(count);
        for (size_t r = 1; r <= count; ++r) {
            ASSERT_TRUE(t.GoTo(long(r)));
            const Row d = disk[r - 1] = {t.FieldGet("CODE").AsText(), t.FieldGet("NAME").AsText(), t.Deleted()};
            if (r != at.open) {
                EXPECT_EQ(d, rows[r - 1]) << "row " << r;
            } else if (at.adds) {
                EXPECT_TRUE(d.deleted || (!at.refused && d == at.opened))
                    << "row " << r << (at.refused ? ", added by a save that failed, is not marked deleted"
                                                  : " is neither marked deleted nor as saved");
            } else if (at.refused) {
                EXPECT_EQ(d, rows[r - 1]) << "row " << r << ", saved by a save that said it failed";
            } else {
                EXPECT_TRUE(d == at.opened || d == rows[r - 1])
                    << "row " << r << " is neither as it was nor as saved" << (d.deleted ? " (marked deleted)" : "");
            }
        }
        rt::settings().deleted = filter;
        std::set<long> live;
        std::set<std::string> contracts;
        for (size_t r = 1; r <= count; ++r) {
            if (disk[r - 1].deleted) continue;
            live.insert(long(r));
            EXPECT_TRUE(contracts.insert(disk[r - 1].code).second)
                << "contract \"" << rt::Trim(disk[r - 1].code) << "\" twice, again on row " << r;
        }
        if (!filter) {
            std::string output;
            EXPECT_EQ(RunPython("dbfread_once.py", "C.DBF CODE", &output), 0) << output;
            EXPECT_EQ(std::atol(output.c_str()), long(live.size())) << "rows not marked deleted to dbfread: " << output;
        }
        for (int order = 1; order <= 2; ++order) {
            SCOPED_TRACE(kIndexes[order - 1]);
            const bool unique = order == 2;
            t.SetOrder(order);
            auto keyOf = [&](size_t r) { return order == 1 ? disk[r - 1].code : disk[r - 1].name; };
            auto holds = [&](long r, const std::string& key) {
                return r >= 1 && size_t(r) <= count && keyOf(size_t(r)) == key;
            };
            // The rows a seek of `key` meets while they hold it.
            auto run = [&](const std::string& key) {
                std::vector<long> met;
                if (!t.Seek(rt::Value(key))) return met;
                EXPECT_TRUE(holds(t.RecNo(), key))
                    << "a seek of \"" << rt::Trim(key) << "\" reports found on row " << t.RecNo() << ", which lacks it";
                for (; !t.Eof() && holds(t.RecNo(), key) && met.size() <= count; t.Skip(1)) met.push_back(t.RecNo());
                return met;
            };
            // The rows a seek of their key reaches: those not marked deleted,
            // and with the filter off those marked deleted with their entries
            // in; in a unique index, a row not marked deleted takes over the
            // entry of its key from a row that is.
            auto reachable = [&](size_t r) {
                return !disk[r - 1].deleted ||
                       (!filter && !unique && r <= size_t(kRows) && r != size_t(kRecalled));
            };
            std::set<long> mustMeet;
            std::set<std::string> liveKeys;
            for (size_t r = 1; r <= count; ++r) {
                if (!disk[r - 1].deleted) liveKeys.insert(keyOf(r));
                if (!reachable(r)) continue;
                if (!unique) mustMeet.insert(long(r));
                const std::vector<long> met = run(keyOf(r));
                // A unique index leads to one row of each key.
                if (unique) {
                    EXPECT_EQ(met.size(), 1u) << "row " << r << "'s key \"" << rt::Trim(keyOf(r)) << "\"";
                } else {
                    EXPECT_NE(std::find(met.begin(), met.end(), long(r)), met.end()) << "row " << r << " by its key";
                }
            }
            for (const Moved& m : moved) {
                if (m.recno > count || !reachable(m.recno)) continue;
                for (const Row& keys : {m.was, m.now}) {
                    const std::string key = order == 1 ? keys.code : keys.name;
                    bool another = false;
                    for (size_t r = 1; r <= count; ++r) another |= r != m.recno && keyOf(r) == key;
                    if (unique && another) continue;  // that row may hold the key's entry
                    const std::vector<long> met = run(key);
                    const bool lands = std::find(met.begin(), met.end(), long(m.recno)) != met.end();
                    EXPECT_EQ(lands, keyOf(m.recno) == key)
                        << "row " << m.recno << " by \"" << rt::Trim(key) << "\", which it "
                        << (lands ? "does not hold" : "holds");
                }
            }
            for (const bool forward : {true, false}) {
                const std::vector<long> walk = forward ? Forward(t) : Backward(t);
                std::set<long> met(walk.begin(), walk.end());
                EXPECT_EQ(met.size(), walk.size()) << "a row met twice";
                ASSERT_TRUE(met.empty() || size_t(*met.rbegin()) <= count) << "a walk met row " << *met.rbegin();
                std::set<std::string> keysMet;
                for (size_t i = 0; i < walk.size(); ++i) {
                    keysMet.insert(keyOf(size_t(walk[i])));
                    if (i == 0) continue;
                    const std::string &a = keyOf(size_t(walk[i - 1])), &b = keyOf(size_t(walk[i]));
                    const int c = forward ? a.compare(b) : b.compare(a);
                    EXPECT_TRUE(unique ? c < 0 : c <= 0)
                        << "row " << walk[i] << " met after row " << walk[i - 1] << ", out of key order";
                }
                EXPECT_TRUE(std::includes(keysMet.begin(), keysMet.end(), liveKeys.begin(), liveKeys.end()))
                    << "a key missed";
                EXPECT_TRUE(std::includes(met.begin(), met.end(), mustMeet.begin(), mustMeet.end())) << "a row missed";
                if (filter) {
                    EXPECT_TRUE(std::includes(live.begin(), live.end(), met.begin(), met.end()))
                        << "a row marked deleted met";
                }
            }
            auto index = ntx::NtxIndex::Open(kIndexes[order - 1], true, nullptr);
            ASSERT_NE(index, nullptr);
            for (const ntx::Entry& e : index->All()) {
                EXPECT_LE(e.recno, count) << "entry \"" << rt::Trim(e.key) << "\" leads past the row count";
                const bool keyChanged =
                    std::any_of(moved.begin(), moved.end(), [&](const Moved& m) { return m.recno == e.recno; });
                EXPECT_TRUE(holds(long(e.recno), e.key) || keyChanged)
                    << "entry \"" << rt::Trim(e.key) << "\" leads to row " << e.recno << ", which lacks it";
                if (t.Seek(rt::Value(e.key))) {
                    EXPECT_TRUE(holds(t.RecNo(), e.key))
                        << "a seek of \"" << rt::Trim(e.key) << "\" reports found on row " << t.RecNo();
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
        const Row was = s.Adds() ? Row{} : made[size_t(s.recno - 1)];
        const size_t r = s.Apply(made);
        if (s.NewKeys() && !s.Adds()) moved.push_back({r, was, made[r - 1]});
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

            Stop at;
            at.rows = start_;
            at.where = where;
            for (size_t i = 0; i < committed; ++i) saves[i].Apply(at.rows);
            if (committed < saves.size()) {
                std::vector<Row> after = at.rows;
                at.open = saves[committed].Apply(after);
                at.opened = after[at.open - 1];
                at.adds = saves[committed].Adds();
                at.refused = status == 2;
            }
            for (bool filter : {false, true}) Check(filter, at, moved);
            if (HasFailure()) return;
        }
        EXPECT_TRUE(ranThrough) << (refuse ? "refused" : "killed");
    }
}

INSTANTIATE_TEST_SUITE_P(Saves, CutShortSave, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A recall that gives its row new keys, and the unique index after a cut:
// a row changed to a name another row holds (the unique index keeps that
// row's entry, the changed row has none there), and a contract whose append
// was cut before its last write, saved again (the row left behind is marked
// deleted and holds the name's entry).
const Case kKeyCases[] = {
    {"RecallWithNewKeys", {{Save::Recall, kLeftDeleted, kRows + 200}}},
    {"RecallWithNewKeysOfARowWithoutEntries", {{Save::Recall, kRecalled, kRows + 201}}},
    {"ChangeToANameAnotherRowHolds", {{Save::Change, 5, kRows + 100, 12}}},
    {"ContractSavedAgainAfterACut", {{Save::Append, 0, kLeftDeleted}}},
};

INSTANTIATE_TEST_SUITE_P(Keys, CutShortSave, ::testing::ValuesIn(kKeyCases),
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
