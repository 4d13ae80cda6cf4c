// Maintenance of a table with two indexes (the second unique), stopped
// before each of its writes in turn, or with every write refused from that
// one on (the operation then says it failed): the indexes rebuilt
// (exclusive, or shared under the file lock), an index made anew over an
// existing file of another key, a pack (exclusive, or in place under the
// file lock) and a zap. Whatever write the stop falls on, the table holds
// each row once, to this engine and to python3-dbfread: as it was, or as the
// operation leaves it (a pack's dropped rows may still follow the kept ones,
// marked deleted and counted). And a fresh open as the program makes it
// (shared, both index files attached) finds, with the deleted filter on and
// off, every row it shows by its key in each order, meets each of them once
// walking either way, and holds in each index exactly one entry per row,
// none past the last row; an exclusive open leaves nothing beside the
// table and its indexes.
#include "cut_short.h"
#include "python_run.h"

#include "rdd/ntx/ntx_index.h"

#include <filesystem>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace rdd::testing {
namespace {

constexpr int kRows = 300;
// The rows a pack drops: the first one among them, so that every row moves.
bool DeletedAt(int i) { return i == 1 || i % 7 == 3; }

const char* const kIndexes[] = {"CODE.NTX", "NAME.NTX"};
const char* const kKeys[] = {"CODE", "NAME"};
constexpr const char* kNewKey = "NAME+CODE";  // CreateIndex's key for CODE.NTX

struct Op {
    const char* name;
    enum Kind { Reindex, CreateIndex, Pack, Zap } kind;
    bool locked;  // shared under the file lock; else exclusive
    bool rebuiltBefore = false;  // the indexes as a rebuild laid them out

    bool Run(DBSERVER& t) const {
        switch (kind) {
        case Reindex: return t.Reindex();
        case CreateIndex: return t.CreateIndex(FILESPEC(kIndexes[0]), kNewKey);
        case Pack: return t.Pack();
        case Zap: return t.Zap();
        }
        return false;
    }
    bool ChangesRows() const { return kind == Pack || kind == Zap; }
};

void PrintTo(const Op& op, std::ostream* os) { *os << op.name; }

const Op kOps[] = {
    {"ReindexExclusive", Op::Reindex, false},
    {"ReindexUnderTheFileLock", Op::Reindex, true},
    {"ReindexOfARebuiltIndex", Op::Reindex, false, true},
    {"CreateIndexOverAnExistingFile", Op::CreateIndex, false},
    {"CreateIndexOverAnExistingFileUnderTheFileLock", Op::CreateIndex, true},
    {"PackExclusive", Op::Pack, false},
    {"PackUnderTheFileLock", Op::Pack, true},
    {"Zap", Op::Zap, false},
};

// A row's key in an order of key expression `expr`.
std::string KeyOf(const Row& r, const std::string& expr) {
    if (expr == "CODE") return r.code;
    if (expr == "NAME") return r.name;
    return r.name + r.code;
}

std::string Codes(const std::vector<Row>& rows) {
    std::string out;
    for (const Row& r : rows) out += std::string(r.deleted ? "D " : "L ") + rt::RTrim(r.code) + "\n";
    return out;
}

class CutShortRebuild : public CutShortDir {
protected:
    void SetUp() override {
        CutShortDir::SetUp();
        // The indexes grow by the rows' saves, page split by page split, so
        // that their pages lie elsewhere than a rebuild lays them out.
        Make("C.DBF", {{"CODE", 'C', kWidth, 0}, {"NAME", 'C', kWidth, 0}});
        {
            DBSERVER t("C", false);
            for (int i = 0; i < 2; ++i) ASSERT_TRUE(t.CreateIndex(FILESPEC(kIndexes[i]), kKeys[i], i == 1));
            for (int i = 1; i <= kRows; ++i) {
                ASSERT_TRUE(t.Append() && t.FieldPut("CODE", rt::Value(CodeOf(i))) &&
                            t.FieldPut("NAME", rt::Value(NameOf(i))));
                if (DeletedAt(i)) {
                    ASSERT_TRUE(t.Delete());
                }
            }
            ASSERT_TRUE(t.Commit());
        }
        std::vector<Row> dropped;
        for (int i = 1; i <= kRows; ++i) {
            const Row r{CodeOf(i), NameOf(i), DeletedAt(i)};
            start_.push_back(r);
            (r.deleted ? dropped : packed_).push_back(r);
        }
        packedTail_ = packed_;
        packedTail_.insert(packedTail_.end(), dropped.begin(), dropped.end());
        table_ = ReadBytes("C.DBF");
        KeepAside({"C.DBF", "CODE.NTX", "NAME.NTX"});
    }

    // Runs `op` as the program does: both index files attached, shared
    // under the file lock or exclusive.
    static int Work(const Op& op) {
        DBSERVER t("C", op.locked);
        if (t.Status() || !t.SetIndex(kIndexes[0]) || !t.SetIndex(kIndexes[1])) return 1;
        if (op.locked && !t.FLock()) return 1;
        if (op.Run(t)) return 0;
        return t.Status() ? 2 : 3;
    }

    // The rows a stopped `op` may leave, in row order.
    bool Allowed(const Op& op, const std::vector<Row>& rows) const {
        return rows == start_ || (op.kind == Op::Pack && (rows == packed_ || rows == packedTail_)) ||
               (op.kind == Op::Zap && rows.empty());
    }

    // The table as another DBF reader finds it, before this engine opens it.
    void CheckAsAnotherReaderSees(const Op& op) {
        if (!op.ChangesRows()) {
            EXPECT_EQ(ReadBytes("C.DBF"), table_) << "the table changed";
            return;
        }
        std::string out;
        ASSERT_EQ(RunPython("dbfread_rows.py", (fs::current_path() / "C.DBF").string() + " CODE", &out), 0) << out;
        // dbfread gives the live rows in file order, then the deleted ones:
        // the same for the table as it was and for one whose dropped rows
        // still follow the kept ones.
        EXPECT_TRUE(out == Codes(packedTail_) || (op.kind == Op::Pack && out == Codes(packed_)) ||
                    (op.kind == Op::Zap && out.empty()))
            << "dbfread reads:\n" << out;
    }

    // A fresh open as the program makes it, with the deleted filter `filter`.
    void CheckOpen(const Op& op, bool filter) {
        SCOPED_TRACE(filter ? "deleted filter on" : "deleted filter off");
        rt::settings().deleted = false;
        DBSERVER t("C", true);
        ASSERT_FALSE(t.Status());
        ASSERT_TRUE(t.SetIndex(kIndexes[0]) && t.SetIndex(kIndexes[1])) << t.Status()->Description();
        const long count = t.RecCount();
        std::vector<Row> rows;
        for (long r = 1; r <= count; ++r) {
            ASSERT_TRUE(t.GoTo(r));
            rows.push_back({t.FieldGet("CODE").AsText(), t.FieldGet("NAME").AsText(), t.Deleted()});
        }
        EXPECT_TRUE(Allowed(op, rows)) << count << " rows:\n" << Codes(rows);
        rt::settings().deleted = filter;
        std::set<long> shown;
        for (long r = 1; r <= count; ++r)
            if (!filter || !rows[size_t(r - 1)].deleted) shown.insert(r);
        for (int order = 1; order <= 2; ++order) {
            SCOPED_TRACE(kIndexes[order - 1]);
            ASSERT_TRUE(t.SetOrder(order));
            std::string expr = rt::Upper(t.OrderKey(order));
            std::erase(expr, ' ');
            EXPECT_TRUE(expr == kKeys[order - 1] || (op.kind == Op::CreateIndex && order == 1 && expr == kNewKey))
                << expr;
            for (long r : shown)
                EXPECT_TRUE(t.Seek(rt::Value(KeyOf(rows[size_t(r - 1)], expr))) && t.RecNo() == r)
                    << "row " << r << " by its key";
            for (const std::vector<long>& walk : {Forward(t), Backward(t)}) {
                const std::set<long> met(walk.begin(), walk.end());
                EXPECT_EQ(met.size(), walk.size()) << "a row met twice";
                EXPECT_EQ(met, shown);
            }
            auto index = ntx::NtxIndex::Open(kIndexes[order - 1], true, nullptr);
            ASSERT_NE(index, nullptr);
            std::string why;
            EXPECT_TRUE(index->Verify(&why)) << why;
            std::set<std::pair<std::string, uint32_t>> entries, wanted;
            for (const ntx::Entry& e : index->All()) {
                EXPECT_LE(long(e.recno), count) << "an entry past the last row";
                entries.insert({e.key, e.recno});
            }
            for (long r = 1; r <= count; ++r) wanted.insert({KeyOf(rows[size_t(r - 1)], expr), uint32_t(r)});
            EXPECT_EQ(index->All().size(), size_t(count));
            EXPECT_TRUE(entries == wanted) << "the index does not match the rows";
        }
    }

    void Check(const Op& op, const std::string& where) {
        SCOPED_TRACE(where);
        CheckAsAnotherReaderSees(op);
        for (bool filter : {false, true}) CheckOpen(op, filter);
        {
            DBSERVER t("C", false);
            EXPECT_FALSE(t.Status());
        }
        std::set<std::string> files;
        for (const auto& e : fs::directory_iterator(fs::current_path())) files.insert(e.path().filename().string());
        EXPECT_EQ(files, (std::set<std::string>{"C.DBF", "CODE.NTX", "NAME.NTX"}));
    }

    std::vector<Row> start_, packed_, packedTail_;
    std::string table_;
};

class EveryWrite : public CutShortRebuild, public ::testing::WithParamInterface<Op> {};

TEST_P(EveryWrite, EachRowStaysOnceAndFoundByItsKeysWhateverWriteItStopsAt) {
    const Op op = GetParam();
    if (op.rebuiltBefore) {
        DBSERVER t("C", false);
        ASSERT_TRUE(t.SetIndex(kIndexes[0]) && t.SetIndex(kIndexes[1]) && t.Reindex());
        t.Close();
        KeepAside({"CODE.NTX", "NAME.NTX"});
    }
    EveryCut([&] { return Work(op); }, [&](const std::string& where) { Check(op, where); });
}

INSTANTIATE_TEST_SUITE_P(Maintenance, EveryWrite, ::testing::ValuesIn(kOps),
                         [](const auto& info) { return std::string(info.param.name); });

// A pack under the file lock killed once its rows have moved, before its
// first index write, leaves both index files listed for a rebuild. An open
// that cannot rebuild them (read only, or the table locked by another
// object) refuses to attach them, naming the file and, where the lock is
// what stands in the way, saying to try again later; the next open that can
// rebuilds them, and finds every row by its keys.
TEST_F(CutShortRebuild, IndexesLeftBehindAreRefusedUntilAnOpenRebuildsThem) {
    constexpr int kFirstIndexWrite = 5;  // after the list, the rows, the count and the end mark
    {
        Child child([](int, int) {
            DBSERVER t("C", true);
            if (t.Status() || !t.SetIndex(kIndexes[0]) || !t.SetIndex(kIndexes[1]) || !t.FLock()) return 1;
            StopBeforeWrite(kFirstIndexWrite);
            return t.Pack() ? 0 : 2;
        });
        ASSERT_EQ(child.Wait(), 100 + SIGKILL);
    }
    ASSERT_TRUE(fs::exists(".C.DBF.rebuild"));
    ASSERT_EQ(DBSERVER("C", true, true).RecCount(), long(packed_.size()));
    {
        DBSERVER holder("C", true, true);  // read only, so that it leaves them as they are
        ASSERT_TRUE(holder.FLock());
        for (bool readOnly : {false, true}) {
            DBSERVER t("C", true, readOnly);
            ASSERT_FALSE(t.Status());
            for (const char* index : kIndexes) {
                EXPECT_FALSE(t.SetIndex(index));
                ASSERT_TRUE(t.Status());
                EXPECT_EQ(t.Status()->Description(),
                          readOnly ? std::string(index) + " does not match C.DBF and must be rebuilt"
                                   : "C.DBF is in use on another workstation; " + std::string(index) +
                                         " will be rebuilt when C.DBF can be had alone. Try again when the "
                                         "others have closed it");
            }
        }
    }
    EXPECT_FALSE(DBSERVER("C", true, true).SetIndex(kIndexes[0])) << "read only, yet rebuilt";
    DBSERVER t("C", true);
    ASSERT_TRUE(t.SetIndex(kIndexes[0]) && t.SetIndex(kIndexes[1])) << t.Status()->Description();
    EXPECT_FALSE(fs::exists(".C.DBF.rebuild"));
    for (int order = 1; order <= 2; ++order) {
        ASSERT_TRUE(t.SetOrder(order));
        for (size_t r = 1; r <= packed_.size(); ++r)
            EXPECT_TRUE(t.Seek(rt::Value(KeyOf(packed_[r - 1], kKeys[order - 1]))) && t.RecNo() == long(r))
                << kIndexes[order - 1] << ", row " << r;
    }
}

}  // namespace
}  // namespace rdd::testing
