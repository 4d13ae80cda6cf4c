// The table server over index files that other programs wrote (equal keys in
// the order they were inserted) and over indexes that no longer match their
// table: every row is reached, and every walk ends.
#include "rdd_fixture.h"

#include "ntx/ntx_raw.h"
#include "rdd/ntx/ntx_index.h"

namespace rdd::testing {
namespace {

using ntx::test::RawItem;

// Table "T.DBF" of one-letter keys (row i holds keys[i - 1]) and its index
// "K.NTX", written page by page with `entries` in exactly that order.
class OtherOrder : public TableDir {
protected:
    void MakeTable(const std::string& keys, const std::vector<RawItem>& entries) {
        Make("T.DBF", {{"K", 'C', 1, 0}}, int(keys.size()),
             [&](DBSERVER& t, int i) { t.FieldPut("K", rt::Value(std::string(1, keys[size_t(i - 1)]))); });
        ntx::test::WriteBytes("K.NTX", ntx::test::TreeInOrder(1, "K", entries));
    }
    std::unique_ptr<DBSERVER> Open() {
        auto t = std::make_unique<DBSERVER>("T", true);
        EXPECT_TRUE(t->SetIndex("K.NTX"));
        EXPECT_TRUE(t->SetOrder(1));
        return t;
    }
};

std::vector<RawItem> Items(const std::string& keys, std::vector<uint32_t> recnos) {
    std::vector<RawItem> v;
    for (size_t i = 0; i < keys.size(); ++i) v.push_back({0, recnos[i], std::string(1, keys[i])});
    return v;
}

std::vector<long> Reversed(std::vector<long> v) { return {v.rbegin(), v.rend()}; }

// Rows 1 "A", 2..9 "B", 10 "C"; the run of "B" spans three pages, in the
// order another program inserted it.
const std::string kRows = "ABBBBBBBBC";
const std::vector<uint32_t> kOrder = {1, 9, 2, 7, 3, 8, 4, 6, 5, 10};

struct RunCase {
    const char* name;
    std::function<void(DBSERVER&)> act;  // on the open table; may change rows
    std::vector<long> forward;           // the scan afterwards
};

const RunCase kRunCases[] = {
    {"Scan", [](DBSERVER&) {}, {1, 9, 2, 7, 3, 8, 4, 6, 5, 10}},
    {"SkipBackAndForthFromARowReachedByNumber",
     [](DBSERVER& t) {
         t.GoTo(7);
         std::vector<long> met;
         for (long step : {1, 1, -1, -1, -1, -1, 2}) {
             t.Skip(step);
             met.push_back(t.RecNo());
         }
         EXPECT_EQ(met, (std::vector<long>{3, 8, 3, 7, 2, 9, 7}));
     },
     {1, 9, 2, 7, 3, 8, 4, 6, 5, 10}},
    {"SeekFindsTheFirstOfTheRun",
     [](DBSERVER& t) {
         EXPECT_TRUE(t.Seek(rt::Value("B")));
         EXPECT_EQ(t.RecNo(), 9);
         t.SkipPrevious();
         EXPECT_EQ(t.RecNo(), 1);
         EXPECT_TRUE(t.Seek(rt::Value("C")));
         EXPECT_EQ(t.RecNo(), 10);
         t.SkipPrevious();
         EXPECT_EQ(t.RecNo(), 5);
     },
     {1, 9, 2, 7, 3, 8, 4, 6, 5, 10}},
    {"DeleteInTheMiddleOfTheRun",
     [](DBSERVER& t) {
         rt::settings().deleted = true;
         t.GoTo(3);
         ASSERT_TRUE(t.Delete());
         ASSERT_TRUE(t.Commit());
     },
     {1, 9, 2, 7, 8, 4, 6, 5, 10}},
    {"ChangeInTheMiddleOfTheRun",
     [](DBSERVER& t) {
         t.GoTo(7);
         ASSERT_TRUE(t.FieldPut("K", rt::Value("D")));
         ASSERT_TRUE(t.Commit());
         t.SkipPrevious();  // from where the row's new key puts it
         EXPECT_EQ(t.RecNo(), 10);
     },
     {1, 9, 2, 3, 8, 4, 6, 5, 10, 7}},
    {"ChangeOfTheRunsFirstRowReachedBySeek",
     [](DBSERVER& t) {
         ASSERT_TRUE(t.Seek(rt::Value("B")));
         ASSERT_TRUE(t.FieldPut("K", rt::Value("A")));
         ASSERT_TRUE(t.Commit());
     },
     {1, 9, 2, 7, 3, 8, 4, 6, 5, 10}},
};

class EqualKeysInAnyOrder : public OtherOrder, public ::testing::WithParamInterface<RunCase> {};

TEST_P(EqualKeysInAnyOrder, EveryRowIsReachedAndTheIndexKeepsOneEntryPerRow) {
    MakeTable(kRows, Items(kRows, kOrder));
    auto t = Open();
    GetParam().act(*t);
    EXPECT_EQ(Forward(*t), GetParam().forward);
    EXPECT_EQ(Backward(*t), Reversed(GetParam().forward));
    t.reset();
    rt::settings().deleted = false;
    auto index = ntx::NtxIndex::Open("K.NTX", true, nullptr);
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index->All().size(), kRows.size());
}

INSTANTIATE_TEST_SUITE_P(Cases, EqualKeysInAnyOrder, ::testing::ValuesIn(kRunCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct StaleCase {
    const char* name;
    std::string rows;              // as the table holds them now
    std::vector<RawItem> entries;  // as the index holds them
    std::vector<long> forward;     // after `act`
    std::function<void(DBSERVER&)> act = [](DBSERVER&) {};
};

const StaleCase kStaleCases[] = {
    {"RowChangedWithoutItsKey", "AA", Items("AB", {1, 2}), {1, 2}},
    {"RowWithoutAKey", "ABC", Items("AC", {1, 3}), {1, 3}},
    {"EveryRowChanged", "CBA", Items("ABC", {1, 2, 3}), {1, 2, 3}},
    {"KeyOfARowNotThere", "AB", Items("ABC", {1, 2, 7}), {1, 2}},
    // Row 2's old key left beside its new one (a change stopped halfway):
    // the row is met once, at the key it holds.
    {"OldKeyLeftBesideTheNewOne", "AB", Items("ABC", {1, 2, 2}), {1, 2}},
    {"KeyTwice", "AB", Items("AAB", {1, 1, 2}), {1, 2}},
    {"KeysOutOfPlace", "AAAB", Items("ABBC", {1, 2, 4, 3}), {1, 2, 4, 3}},
    // Row 3 given the key the index already holds for it, away from where
    // key and record number order would put it (in another page).
    {"KeyGivenThatIsThereOutOfOrder", "BBABB", Items("BBBBB", {3, 5, 1, 4, 2}), {3, 5, 1, 4, 2},
     [](DBSERVER& t) {
         t.GoTo(3);
         ASSERT_TRUE(t.FieldPut("K", rt::Value("B")));
         ASSERT_TRUE(t.Commit());
     }},
};

class StaleIndex : public OtherOrder, public ::testing::WithParamInterface<StaleCase> {};

TEST_P(StaleIndex, EveryWalkEnds) {
    MakeTable(GetParam().rows, GetParam().entries);
    auto t = Open();
    GetParam().act(*t);
    EXPECT_EQ(Forward(*t), GetParam().forward);
    EXPECT_EQ(Backward(*t), Reversed(GetParam().forward));
    // From rows reached by number, whose key the index may not hold.
    for (long n = 1; n <= t->RecCount(); ++n) {
        t->GoTo(n);
        int steps = 0;
        while (!t->Eof() && steps++ <= 2 * t->RecCount()) t->SkipNext();
        EXPECT_TRUE(t->Eof()) << "forward from row " << n;
        t->GoTo(n);
        steps = 0;
        while (!t->Bof() && steps++ <= 2 * t->RecCount()) t->SkipPrevious();
        EXPECT_TRUE(t->Bof()) << "backward from row " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StaleIndex, ::testing::ValuesIn(kStaleCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rdd::testing
