// Walks with Next and Prev through index files whose trees would lead them
// back to an entry already passed (an entry twice, a leaf reached from two
// places): the walk ends where it would go back, with LastError, and never
// answers an entry twice. Sound files of other writers (equal keys in any
// order of record numbers, an entry twice side by side) walk to the end.
#include "ntx_fixture.h"
#include "ntx_raw.h"

#include <functional>

namespace rdd::ntx::test {
namespace {

struct WalkCase {
    const char* name;
    std::string keys;              // one-letter keys, in the index's order
    std::vector<uint32_t> recnos;  // their record numbers
    std::vector<uint32_t> forward, backward;  // answered from First, from Last
    bool refused;                  // the walks end with LastError
    std::function<void(Bytes&)> damage = [](Bytes&) {};
};

// The root's child `i` (TreeInOrder's layout: leaves under one root).
uint32_t RootChildAt(const Bytes& f, int i) {
    const uint32_t root = U32(f, 4);
    return root + U16(f, root + 2 + 2 * static_cast<uint32_t>(i));
}

const WalkCase kCases[] = {
    {"EqualKeysInAnyOrder", "ABBBBBBBBC", {1, 9, 2, 7, 3, 8, 4, 6, 5, 10},
     {1, 9, 2, 7, 3, 8, 4, 6, 5, 10}, {10, 5, 6, 4, 8, 3, 7, 2, 9, 1}, false},
    {"EntryTwiceSideBySide", "AABC", {1, 1, 2, 3}, {1, 2, 3}, {3, 2, 1}, false},
    {"RowTwiceInARun", "ABBBBC", {1, 2, 3, 5, 2, 6}, {1, 2, 3, 5}, {6, 2, 5, 3}, true},
    // All keys alike, so that the leaf fits either place by its keys.
    {"LeafReachedFromTwoPlaces", "BBBBB", {1, 2, 3, 4, 5}, {1, 2, 3}, {2, 1, 3}, true,
     [](Bytes& f) { Put32(f, RootChildAt(f, 1), U32(f, RootChildAt(f, 0))); }},
    {"KeysFallInALeaf", "ACBD", {1, 2, 3, 4}, {}, {4, 3}, true},
};

class NtxWalk : public ScratchDir, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(NtxWalk, EndsWithoutGoingBack) {
    const WalkCase& w = GetParam();
    std::vector<RawItem> items;
    for (size_t i = 0; i < w.keys.size(); ++i) items.push_back({0, w.recnos[i], std::string(1, w.keys[i])});
    Bytes f = TreeInOrder(1, "K", items);
    w.damage(f);
    WriteBytes(PathOf("K.NTX"), f);
    std::string error;
    auto index = NtxIndex::Open(PathOf("K.NTX"), true, &error);
    ASSERT_NE(index, nullptr) << error;
    for (bool forward : {true, false}) {
        std::vector<uint32_t> met;
        for (auto e = forward ? index->First() : index->Last(); e && met.size() <= 2 * w.keys.size();
             e = forward ? index->Next(*e) : index->Prev(*e))
            met.push_back(e->recno);
        EXPECT_EQ(met, forward ? w.forward : w.backward) << (forward ? "forward" : "backward");
        EXPECT_EQ(index->LastError(), w.refused ? "K.NTX is not a valid index file" : "");
    }
}

INSTANTIATE_TEST_SUITE_P(Trees, NtxWalk, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rdd::ntx::test
