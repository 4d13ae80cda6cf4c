// Equal keys in the order other writers keep them (the order they were
// inserted, not by record number), over runs that span pages: every entry is
// reached by walking, stepping from it and removing it.
#include "ntx_fixture.h"
#include "ntx_raw.h"

namespace rdd::ntx::test {
namespace {

struct Layout {
    const char* name;
    std::vector<RawItem> entries;  // in index order
};

// Keys of one byte; record numbers as another writer leaves them.
std::vector<RawItem> Items(const std::string& keys, std::vector<uint32_t> recnos) {
    std::vector<RawItem> v;
    for (size_t i = 0; i < keys.size(); ++i) v.push_back({0, recnos[i], std::string(1, keys[i])});
    return v;
}

const Layout kLayouts[] = {
    {"RunAcrossThreePages", Items("ABBBBBBBBC", {1, 9, 2, 7, 3, 8, 4, 6, 5, 10})},
    {"RunInDescendingOrder", Items("BBBBBBBB", {8, 7, 6, 5, 4, 3, 2, 1})},
    {"ChangedRowAtTheRunEnd", Items("ABBBC", {2, 3, 4, 1, 5})},
    {"SmallRecnoInTheRoot", Items("AAAAAAAAAAAA", {12, 11, 10, 9, 1, 8, 7, 6, 5, 4, 3, 2})},
};

class NtxEqualKeys : public ScratchDir, public ::testing::WithParamInterface<Layout> {
protected:
    std::unique_ptr<NtxIndex> OpenLayout() {
        WriteBytes(PathOf("other.ntx"), TreeInOrder(1, "K", GetParam().entries));
        std::string error;
        auto index = NtxIndex::Open(PathOf("other.ntx"), false, &error);
        EXPECT_NE(index, nullptr) << error;
        return index;
    }
    std::vector<Entry> Expected() const {
        std::vector<Entry> v;
        for (const auto& r : GetParam().entries) v.push_back({r.key, r.recno});
        return v;
    }
};

TEST_P(NtxEqualKeys, WalksAndStepsFromEveryEntryInFileOrder) {
    auto index = OpenLayout();
    ASSERT_NE(index, nullptr);
    const auto expected = Expected();
    ASSERT_TRUE(SameEntries(index->All(), expected));
    std::vector<Entry> forward, backward;
    for (auto e = index->First(); e && forward.size() <= expected.size(); e = index->Next(*e)) forward.push_back(*e);
    for (auto e = index->Last(); e && backward.size() <= expected.size(); e = index->Prev(*e)) backward.push_back(*e);
    EXPECT_TRUE(SameEntries(forward, expected));
    EXPECT_TRUE(SameEntries(backward, std::vector<Entry>(expected.rbegin(), expected.rend())));
    // From each entry on its own (no walk before it), as a second process would.
    for (size_t i = 0; i < expected.size(); ++i) {
        auto fresh = NtxIndex::Open(PathOf("other.ntx"), true, nullptr);
        auto next = fresh->Next(expected[i]);
        auto prev = fresh->Prev(expected[i]);
        if (i + 1 < expected.size()) {
            ASSERT_TRUE(next) << i;
            EXPECT_EQ(next->recno, expected[i + 1].recno) << i;
        } else {
            EXPECT_FALSE(next);
        }
        if (i > 0) {
            ASSERT_TRUE(prev) << i;
            EXPECT_EQ(prev->recno, expected[i - 1].recno) << i;
        } else {
            EXPECT_FALSE(prev);
        }
    }
}

TEST_P(NtxEqualKeys, RemovingFindsTheEntryAmongItsEqualKeys) {
    const auto expected = Expected();
    for (size_t i = 0; i < expected.size(); ++i) {
        auto index = OpenLayout();
        ASSERT_NE(index, nullptr);
        ASSERT_TRUE(index->Remove(expected[i]));
        auto rest = expected;
        rest.erase(rest.begin() + long(i));
        auto all = index->All();
        ASSERT_EQ(all.size(), rest.size()) << "removing entry " << i;
        // The other entries stay, in key order (the rebalancing may move
        // entries of one key around).
        EXPECT_TRUE(SameEntries(Sorted(all), Sorted(rest))) << "removing entry " << i;
        for (size_t k = 1; k < all.size(); ++k) EXPECT_LE(all[k - 1].key, all[k].key);
    }
}

TEST_P(NtxEqualKeys, AnEntryNotThereIsPassedWhereItsRecordNumberPutsIt) {
    auto index = OpenLayout();
    ASSERT_NE(index, nullptr);
    const auto expected = Expected();
    for (const auto& e : expected) {
        auto next = index->Next({e.key, 99});  // after every record number of the file
        auto prev = index->Prev({e.key, 0});
        if (next) {
            EXPECT_GT(next->key, e.key);
        }
        if (prev) {
            EXPECT_LT(prev->key, e.key);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, NtxEqualKeys, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rdd::ntx::test
