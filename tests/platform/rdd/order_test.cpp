// Orders through the table server: attaching, selecting, seeking, and the
// index files kept in step with every write.
#include "rdd_fixture.h"

#include "rdd/ntx/ntx_index.h"
#include "rdd/ntx/ntx_numkey.h"

#include <algorithm>
#include <filesystem>
#include <random>

namespace rdd::testing {
namespace {

class Orders : public TableDir {
protected:
    // ETCH.DBF with rows 1..n, and ETCHCODE.NTX (ETCH_CDE) and ID.NTX (DLR_ID).
    void MakeIndexed(int n) {
        MakeEtch(n);
        DBSERVER t("ETCH", false);
        ASSERT_TRUE(t.CreateIndex(FILESPEC("ETCHCODE.NTX"), "ETCH_CDE"));
        ASSERT_TRUE(t.CreateIndex(FILESPEC("ID.NTX"), "DLR_ID"));
    }
    using Keys = std::vector<std::pair<std::string, uint32_t>>;
    static Keys Entries(const std::string& path) {
        std::string error;
        auto index = ntx::NtxIndex::Open(path, true, &error);
        EXPECT_NE(index, nullptr) << error;
        if (!index) return {};
        EXPECT_TRUE(index->Verify(&error)) << error;
        Keys keys;
        for (const auto& e : index->All()) keys.emplace_back(e.key, e.recno);
        return keys;
    }
};

TEST_F(Orders, OrdersAreNamedByTheirFilesAndSelectedByNameOrNumber) {
    MakeIndexed(3);
    DBSERVER t("ETCH");
    EXPECT_TRUE(t.SetIndex("etchcode.ntx"));
    EXPECT_TRUE(t.SetIndex(FILESPEC("ID")));
    EXPECT_EQ(t.OrderCount(), 2);
    EXPECT_EQ(t.CurrentOrder(), 0);  // attaching selects nothing
    EXPECT_EQ(t.OrderName(1), "ETCHCODE");
    EXPECT_EQ(t.OrderKey(2), "DLR_ID");
    EXPECT_TRUE(t.SetOrder("EtchCode"));
    EXPECT_EQ(t.CurrentOrder(), 1);
    EXPECT_TRUE(t.SetOrder(2));
    EXPECT_EQ(t.CurrentOrder(), 2);
    for (auto bad : {std::function<bool()>([&] { return t.SetOrder("Etch_dte"); }),
                     std::function<bool()>([&] { return t.SetOrder(3); }),
                     std::function<bool()>([&] { return t.SetOrder(-1); })}) {
        t.SetOrder(2);
        EXPECT_FALSE(bad());
        EXPECT_EQ(t.CurrentOrder(), 0);  // record order
    }
    EXPECT_EQ(t.Status()->Description(), "ETCH.DBF has no order -1");
    EXPECT_TRUE(t.SetOrder(0));
    EXPECT_FALSE(t.SetIndex("NONE.NTX"));
    EXPECT_EQ(t.Status()->Description(), "NONE.NTX not found");
}

TEST_F(Orders, NavigationFollowsTheKeys) {
    Make("ETCH.DBF", EtchFields(), 5, [](DBSERVER& t, int i) {
        const char* names[] = {"", "MILLER", "ADAMS", "ZIMMER", "BAKER", "ADAMS"};
        t.FieldPut("LNAME", rt::Value(names[i]));
        t.FieldPut("VIN", rt::Value("V" + std::to_string(10 - i)));
    });
    DBSERVER t("ETCH", false);
    ASSERT_TRUE(t.CreateIndex(FILESPEC("E_NAMVIN.NTX"), "LNAME+VIN"));
    EXPECT_EQ(t.CurrentOrder(), 1);  // a new index controls
    EXPECT_EQ(Forward(t), (std::vector<long>{5, 2, 4, 1, 3}));
    EXPECT_EQ(Backward(t), (std::vector<long>{3, 1, 4, 2, 5}));
    t.GoTop();
    t.SkipPrevious();
    EXPECT_TRUE(t.Bof());
    EXPECT_EQ(t.RecNo(), 5);
}

TEST_F(Orders, SeekExactPrefixAndSoft) {
    MakeIndexed(50);
    DBSERVER t("ETCH");
    t.SetIndex("ETCHCODE.NTX");
    t.SetIndex("ID.NTX");
    t.SetOrder("ETCHCODE");
    EXPECT_TRUE(t.Seek(rt::Value(Code(17))));
    EXPECT_TRUE(t.Found());
    EXPECT_EQ(t.RecNo(), 17);
    EXPECT_TRUE(t.Seek(rt::Value("CODE0002")));  // a shorter key matches the start
    EXPECT_EQ(t.RecNo(), 20);
    EXPECT_FALSE(t.Seek(rt::Value("CODE00017X")));
    EXPECT_TRUE(t.Eof());
    EXPECT_FALSE(t.Found());
    EXPECT_FALSE(t.Seek(rt::Value("CODE00017X"), true));  // soft: the next greater key
    EXPECT_FALSE(t.Eof());
    EXPECT_EQ(t.RecNo(), 18);
    EXPECT_FALSE(t.Seek(rt::Value("ZZZ"), true));
    EXPECT_TRUE(t.Eof());
    t.SetOrder(2);
    EXPECT_TRUE(t.Seek(rt::Value(3)));  // numeric key "00003"
    EXPECT_EQ(t.RecNo(), 3);
    EXPECT_EQ(t.FieldGet("DLR_ID"), rt::Value(3));
    EXPECT_FALSE(t.Seek(rt::Value(51)));
    EXPECT_TRUE(t.Eof());
}

TEST_F(Orders, SeekRefusalsDoNotMove) {
    MakeIndexed(5);
    DBSERVER t("ETCH");
    t.SetIndex("ETCHCODE.NTX");
    t.GoTo(4);
    EXPECT_FALSE(t.Seek(rt::Value(Code(2))));  // no controlling order
    EXPECT_EQ(t.Status()->Description(), "ETCH.DBF has no order selected");
    EXPECT_EQ(t.RecNo(), 4);
    t.SetOrder(1);
    EXPECT_FALSE(t.Seek(rt::Value(2)));  // a number for a text key
    EXPECT_EQ(t.Status()->Description(), "The search key does not suit the order of ETCH.DBF");
    EXPECT_EQ(t.RecNo(), 4);
    EXPECT_FALSE(t.Eof());
}

TEST_F(Orders, DeletedFilterOnIndexNavigationAndSeek) {
    MakeIndexed(6);
    {
        DBSERVER t("ETCH", false);
        for (int n : {1, 3, 4, 6}) {
            t.GoTo(n);
            t.Delete();
        }
    }
    rt::settings().deleted = true;
    DBSERVER t("ETCH");
    t.SetIndex("ETCHCODE.NTX");
    t.SetOrder(1);
    EXPECT_EQ(Forward(t), (std::vector<long>{2, 5}));
    EXPECT_EQ(Backward(t), (std::vector<long>{5, 2}));
    EXPECT_FALSE(t.Seek(rt::Value(Code(3))));  // hidden
    EXPECT_TRUE(t.Eof());
    EXPECT_FALSE(t.Seek(rt::Value(Code(3)), true));  // soft lands on the next visible key
    EXPECT_EQ(t.RecNo(), 5);
    EXPECT_TRUE(t.Seek(rt::Value("CODE")));  // the first visible of the prefix
    EXPECT_EQ(t.RecNo(), 2);
    rt::settings().deleted = false;
    EXPECT_TRUE(t.Seek(rt::Value("CODE")));
    EXPECT_EQ(t.RecNo(), 1);
}

TEST_F(Orders, IncrementalMaintenanceMatchesARebuild) {
    // Enough keys for a tree several levels deep, written in random order,
    // then keys changed, rows deleted and rows added.
    Make("ETCH.DBF", EtchFields());
    {
        DBSERVER t("ETCH", false);
        ASSERT_TRUE(t.CreateIndex(FILESPEC("E_NAMVIN.NTX"), "LNAME+VIN"));
        ASSERT_TRUE(t.CreateIndex(FILESPEC("ID.NTX"), "DLR_ID"));
    }
    std::mt19937 rng(7);
    auto name = [&] { return "N" + std::to_string(rng() % 100000); };
    DBSERVER t("ETCH");  // shared: every change goes through the locks
    ASSERT_TRUE(t.SetIndex("E_NAMVIN.NTX"));
    ASSERT_TRUE(t.SetIndex("ID.NTX"));
    const int rows = 4000;
    for (int i = 1; i <= rows; ++i) {
        ASSERT_TRUE(t.Append());
        ASSERT_TRUE(t.FieldPut("LNAME", rt::Value(name())));
        ASSERT_TRUE(t.FieldPut("VIN", rt::Value(std::to_string(i % 7))));
        ASSERT_TRUE(t.FieldPut("DLR_ID", rt::Value(int(rng() % 1000))));
    }
    for (int i = 0; i < 600; ++i) {
        t.GoTo(1 + rng() % rows);
        ASSERT_TRUE(t.FieldPut("LNAME", rt::Value(name())));
        if (i % 3 == 0) {
            ASSERT_TRUE(t.Delete());
        }
    }
    t.SetOrder("E_NAMVIN");
    t.GoTop();
    for (int i = 0; i < 300 && !t.Eof(); ++i) {  // change keys while moving in key order
        ASSERT_TRUE(t.FieldPut("LNAME", rt::Value("ZZ" + name())));
        t.SkipNext();
    }
    t.Unlock();
    t.Close();

    auto incremental = Entries("E_NAMVIN.NTX");
    auto incrementalIds = Entries("ID.NTX");
    ASSERT_EQ(incremental.size(), size_t(rows));
    {
        DBSERVER r("ETCH", false);
        ASSERT_TRUE(r.CreateIndex(FILESPEC("REBUILT.NTX"), "LNAME+VIN"));
        ASSERT_TRUE(r.SetIndex("ID.NTX"));
        ASSERT_TRUE(r.Reindex());
    }
    EXPECT_EQ(incremental, Entries("REBUILT.NTX"));
    EXPECT_EQ(incrementalIds, Entries("ID.NTX"));
}

// A table of several megabytes is read in blocks on several threads at
// once; every row's key must come out as the row alone gives it, for
// every order rebuilt together, with odd numbers written by other programs
// among plain ones.
TEST_F(Orders, BuildsOverManyBlocksHoldEveryRowsKey) {
    const std::vector<DbField> fields = {{"ID_NO", 'N', 5, 0},    {"AMT", 'N', 8, 2},      {"CODE", 'C', 10, 0},
                                         {"PAD1", 'C', 254, 0},   {"PAD2", 'C', 254, 0},   {"PAD3", 'C', 254, 0}};
    const int rows = 11000;  // some 8.6 MB: blocks enough for four threads
    Make("WIDE.DBF", fields, rows, [](DBSERVER& t, int i) {
        t.FieldPut("ID_NO", rt::Value(int((long(i) * 7919) % 100000)));
        t.FieldPut("AMT", rt::Value::Decimal(double(i % 5000 - 2500) / 4.0, 2));
        t.FieldPut("CODE", rt::Value("C" + std::to_string(i % 3000)));
    });
    std::string bytes = ReadBytes("WIDE.DBF");
    const size_t headerLength = uint8_t(bytes[8]) | uint8_t(bytes[9]) << 8;
    const size_t rowLength = uint8_t(bytes[10]) | uint8_t(bytes[11]) << 8;
    const char* odd[] = {"     ", "  -42", "*****", "12 34", "00007", "x1", "  .5 "};
    std::mt19937 rng(5);
    for (int k = 0; k < 500; ++k) {
        const size_t row = rng() % rows, field = rng() % 2;
        std::string v = odd[rng() % std::size(odd)];
        v.resize(size_t(fields[field].length), ' ');
        bytes.replace(headerLength + row * rowLength + (field == 0 ? 1 : 6), v.size(), v);
    }
    WriteBytes("WIDE.DBF", bytes);

    const char* exprs[] = {"ID_NO", "AMT", "CODE"};
    {
        DBSERVER t("WIDE", false);
        for (const char* e : exprs) ASSERT_TRUE(t.CreateIndex(FILESPEC(std::string(e) + ".NTX"), e));
        ASSERT_TRUE(t.Reindex());
    }
    for (size_t f = 0; f < std::size(exprs); ++f) {
        Keys expected;
        for (size_t r = 0; r < size_t(rows); ++r) {
            const char* row = bytes.data() + headerLength + r * rowLength;
            const std::string_view stored(row + (f == 0 ? 1 : f == 1 ? 6 : 14), size_t(fields[f].length));
            expected.emplace_back(f < 2 ? ntx::NumericKeyFromField(stored, fields[f].length, fields[f].decimals)
                                        : std::string(stored),
                                  uint32_t(r + 1));
        }
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Entries(std::string(exprs[f]) + ".NTX"), expected) << exprs[f];
    }
}

// Row 5 reached by a seek in order 1, then changed (or the table emptied and
// filled again) while another order is in control: back in order 1, a skip
// either way goes on from where row 5 stands now.
struct ReturnCase {
    const char* name;
    std::function<void(DBSERVER&)> meanwhile;  // ends on row 5
    long next, previous;
};

void ChangeRow5To(DBSERVER& t, int order) {
    ASSERT_TRUE(t.SetOrder(order));
    ASSERT_TRUE(t.FieldPut("ETCH_CDE", rt::Value(Code(1))));
    ASSERT_TRUE(t.Commit());
}

const ReturnCase kReturns[] = {
    {"KeyChangedUnderAnotherOrder", [](DBSERVER& t) { ChangeRow5To(t, 2); }, 2, 1},
    {"KeyChangedInRecordOrder", [](DBSERVER& t) { ChangeRow5To(t, 0); }, 2, 1},
    {"TableEmptiedAndFilledAgain",
     [](DBSERVER& t) {
         ASSERT_TRUE(t.Zap());
         for (int i = 0; i < 6; ++i) ASSERT_TRUE(t.Append());  // blank keys, in record order
         t.GoTo(5);
     },
     6, 4},
};

class BackInAnOrder : public Orders, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(BackInAnOrder, SkipsGoOnFromWhereTheRowStandsNow) {
    MakeIndexed(10);
    DBSERVER t("ETCH", false);
    ASSERT_TRUE(t.SetIndex("ETCHCODE.NTX"));
    ASSERT_TRUE(t.SetIndex("ID.NTX"));
    ASSERT_TRUE(t.SetOrder(1));
    ASSERT_TRUE(t.Seek(rt::Value(Code(5))));
    GetParam().meanwhile(t);
    ASSERT_TRUE(t.SetOrder(1));
    ASSERT_EQ(t.RecNo(), 5);
    t.Skip(1);
    EXPECT_EQ(t.RecNo(), GetParam().next);
    t.GoTo(5);
    t.Skip(-1);
    EXPECT_EQ(t.RecNo(), GetParam().previous);
}

INSTANTIATE_TEST_SUITE_P(Cases, BackInAnOrder, ::testing::ValuesIn(kReturns),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Orders, CreatedIndexReopensAndSeeks) {
    MakeEtch(200);
    {
        DBSERVER t("ETCH", false);
        ASSERT_TRUE(t.CreateIndex(FILESPEC("EtchCode"), "ETCH_CDE"));
    }
    ASSERT_TRUE(std::filesystem::exists("EtchCode.ntx"));
    DBSERVER t("ETCH", true, true);
    ASSERT_TRUE(t.SetIndex("ETCHCODE.NTX"));
    ASSERT_TRUE(t.SetOrder("etchcode"));
    ASSERT_TRUE(t.Seek(rt::Value(Code(123))));
    EXPECT_EQ(t.FieldGet("DLR_ID"), rt::Value(123));
}

TEST_F(Orders, ShareAndExclusiveRulesForIndexBuilding) {
    MakeIndexed(4);
    DBSERVER t("ETCH");
    t.SetIndex("ETCHCODE.NTX");
    EXPECT_FALSE(t.Reindex());
    EXPECT_FALSE(t.CreateIndex(FILESPEC("X.NTX"), "LNAME"));
    ASSERT_TRUE(t.FLock());
    EXPECT_TRUE(t.Reindex());
    EXPECT_FALSE(t.CreateIndex(FILESPEC("X.NTX"), "NOFIELD"));
    EXPECT_EQ(t.Status()->Description(), "The key NOFIELD does not suit ETCH.DBF");
    EXPECT_TRUE(t.CreateIndex(FILESPEC("X.NTX"), "LNAME"));
    EXPECT_EQ(t.OrderCount(), 2);
}

TEST_F(Orders, PackAndZapRebuildTheOrders) {
    MakeIndexed(10);
    DBSERVER t("ETCH", false);
    t.SetIndex("ETCHCODE.NTX");
    t.SetIndex("ID.NTX");
    for (int n : {2, 5, 9}) {
        t.GoTo(n);
        t.Delete();
    }
    ASSERT_TRUE(t.Pack());
    EXPECT_EQ(Entries("ETCHCODE.NTX").size(), 7u);
    t.SetOrder(2);
    ASSERT_TRUE(t.Seek(rt::Value(10)));
    EXPECT_EQ(t.RecNo(), 7);
    ASSERT_TRUE(t.Zap());
    EXPECT_TRUE(Entries("ID.NTX").empty());
    ASSERT_TRUE(t.Append());
    ASSERT_TRUE(t.Commit());
    EXPECT_EQ(Entries("ID.NTX").size(), 1u);
}

TEST_F(Orders, IndexFilesThatDoNotSuitTheTableAreNotAttached) {
    MakeEtch(3);
    Make("OTHER.DBF", {{"ZIP", 'C', 5, 0}, {"LNAME", 'C', 10, 0}});
    {
        DBSERVER o("OTHER", false);
        ASSERT_TRUE(o.CreateIndex(FILESPEC("ZIP.NTX"), "ZIP"));
        ASSERT_TRUE(o.CreateIndex(FILESPEC("NAME10.NTX"), "LNAME"));  // ETCH's LNAME is 25 wide
    }
    WriteBytes("JUNK.NTX", std::string(3000, '\x7F'));
    DBSERVER t("ETCH");
    EXPECT_FALSE(t.SetIndex("ZIP.NTX"));
    EXPECT_EQ(t.Status()->Description(), "The key ZIP does not suit ETCH.DBF");
    EXPECT_FALSE(t.SetIndex("NAME10.NTX"));
    EXPECT_EQ(t.Status()->Description(), "NAME10.NTX is not a valid index file");
    EXPECT_FALSE(t.SetIndex("JUNK.NTX"));
    ASSERT_NE(t.Status(), nullptr);
    EXPECT_EQ(t.Status()->Description(), "JUNK.NTX is not a valid index file");
    EXPECT_EQ(t.OrderCount(), 0);
    EXPECT_TRUE(t.GoTop());
    EXPECT_EQ(t.RecNo(), 1);
}

// A damaged page below the root of ID.NTX (its first leaf's item count past
// any page's room): the index attaches, as an open reads only its header and
// root, and every move that reaches the page fails with the file named and
// leaves the table off every row; moves that keep to sound pages go on, and
// a rebuild mends the file.
TEST_F(Orders, ADamagedIndexPageFailsTheMovesThatReachIt) {
    MakeIndexed(300);
    std::string bytes = ReadBytes("ID.NTX");
    auto u32 = [&](size_t at) {
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = v << 8 | uint8_t(bytes[at + size_t(i)]);
        return v;
    };
    const uint32_t root = u32(4);
    const uint32_t firstLeaf = u32(root + (u32(root + 2) & 0xFFFF));
    ASSERT_NE(firstLeaf, 0u);
    bytes[firstLeaf] = bytes[firstLeaf + 1] = char(0xEA);
    WriteBytes("ID.NTX", bytes);

    DBSERVER t("ETCH", false);
    ASSERT_TRUE(t.SetIndex("ID.NTX")) << t.Status()->Description();
    ASSERT_TRUE(t.SetOrder("ID"));
    auto unreadable = [&] {
        ASSERT_NE(t.Status(), nullptr);
        EXPECT_EQ(t.Status()->Description(), "ID.NTX cannot be read");
        EXPECT_TRUE(t.Eof());
    };
    EXPECT_FALSE(t.GoTop());
    unreadable();
    ASSERT_TRUE(t.GoBottom());
    EXPECT_EQ(t.RecNo(), 300);
    EXPECT_EQ(t.Status(), nullptr);
    EXPECT_TRUE(t.Seek(rt::Value(250)));
    EXPECT_EQ(t.RecNo(), 250);
    EXPECT_FALSE(t.Seek(rt::Value(3)));
    unreadable();
    // Walking back from the last row: sound rows in order, then the damage.
    ASSERT_TRUE(t.GoBottom());
    long expected = 300;
    while (t.Skip(-1)) {
        ASSERT_FALSE(t.Bof());
        ASSERT_EQ(t.RecNo(), --expected);
    }
    unreadable();
    EXPECT_GT(expected, 1);

    ASSERT_TRUE(t.Reindex());
    ASSERT_TRUE(t.GoTop());
    EXPECT_EQ(t.RecNo(), 1);
}

}  // namespace
}  // namespace rdd::testing
