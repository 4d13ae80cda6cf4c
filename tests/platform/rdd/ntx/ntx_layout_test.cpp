// The bytes on disk: what the engine writes follows the documented NTX
// layout, and files laid out differently by other writers are read and
// changed correctly.
#include "ntx_fixture.h"
#include "ntx_raw.h"

#include <set>

namespace rdd::ntx::test {
namespace {

// Walks a tree straight from the bytes; records entries in order and the
// depths at which leaves lie.
void RawWalk(const Bytes& f, uint32_t page, int keyLength, int maxItems, int depth, std::vector<Entry>& out,
             std::set<int>& leafDepths) {
    ASSERT_EQ(page % 1024, 0u);
    ASSERT_LE(page + 1024, f.size());
    ASSERT_LT(depth, 40);
    uint32_t count = U16(f, page);
    ASSERT_LE(count, static_cast<uint32_t>(maxItems));
    for (uint32_t i = 0; i <= count; ++i) {
        uint32_t item = page + U16(f, page + 2 + 2 * i);
        ASSERT_GE(item, page + 2 + 2 * (maxItems + 1));
        ASSERT_LE(item + 8 + keyLength, page + 1024);
        uint32_t child = U32(f, item);
        if (child)
            RawWalk(f, child, keyLength, maxItems, depth + 1, out, leafDepths);
        else
            leafDepths.insert(depth);
        if (i < count)
            out.push_back({std::string(reinterpret_cast<const char*>(&f[item + 8]), static_cast<size_t>(keyLength)),
                           U32(f, item + 4)});
    }
}

class NtxLayout : public ScratchDir {};

TEST_F(NtxLayout, EngineWritesTheDocumentedHeaderAndPages) {
    const std::string path = PathOf("E_NAMVIN.NTX");
    std::string error;
    auto index = NtxIndex::Create(path, "LNAME+VIN", 31, 0, false, {}, &error);
    ASSERT_NE(index, nullptr) << error;
    auto entries = RandomEntries(6000, 2000, 31, 11);
    for (const Entry& e : entries) ASSERT_TRUE(index->Insert(e));
    for (size_t i = 0; i < entries.size(); i += 3) ASSERT_TRUE(index->Remove(entries[i]));
    std::vector<Entry> kept;
    for (size_t i = 0; i < entries.size(); ++i)
        if (i % 3) kept.push_back(entries[i]);

    Bytes f = ReadBytes(path);
    ASSERT_EQ(f.size() % 1024, 0u);
    EXPECT_EQ(U16(f, 0), 6u);                   // signature
    EXPECT_EQ(U32(f, 4) % 1024, 0u);            // root
    EXPECT_EQ(U16(f, 12), 39u);                 // item size: key + 8
    EXPECT_EQ(U16(f, 14), 31u);                 // key size
    EXPECT_EQ(U16(f, 16), 0u);                  // decimals
    EXPECT_EQ(U16(f, 18), 22u);                 // items per page: 1022 / 41 - 1, made even
    EXPECT_EQ(U16(f, 20), 11u);                 // half page
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&f[22])), "LNAME+VIN");
    EXPECT_EQ(f[278], 0);                       // not unique
    EXPECT_EQ(U16(f, 2), 1u + 6000 + 2000);     // version: once per change

    std::vector<Entry> walked;
    std::set<int> leafDepths;
    RawWalk(f, U32(f, 4), 31, 22, 0, walked, leafDepths);
    EXPECT_TRUE(SameEntries(walked, Sorted(kept)));
    ASSERT_EQ(leafDepths.size(), 1u);
    EXPECT_GE(*leafDepths.begin(), 2);  // three levels at least

    // The unused pages hang off the header: count 0, the link in item 0's child.
    int freePages = 0;
    for (uint32_t page = U32(f, 8); page != 0 && freePages < 1000; page = U32(f, page + U16(f, page + 2))) {
        EXPECT_EQ(U16(f, page), 0u);
        ++freePages;
    }
    EXPECT_GT(freePages, 0);
    EXPECT_LT(freePages, 1000);
}

TEST_F(NtxLayout, EveryOffsetSlotIsNamedInAFreshPage) {
    const std::string path = PathOf("slots.ntx");
    std::string error;
    ASSERT_NE(NtxIndex::Create(path, "K", 10, 0, false, {{"0000000001", 1}}, &error), nullptr) << error;
    Bytes f = ReadBytes(path);
    uint32_t root = U32(f, 4);
    std::set<uint32_t> slots;
    for (uint32_t i = 0; i <= 50; ++i) slots.insert(U16(f, root + 2 + 2 * i));
    EXPECT_EQ(slots.size(), 51u);
    EXPECT_EQ(*slots.begin(), 2u + 2 * 51);
    EXPECT_EQ(*slots.rbegin() + 18, 2u + 2 * 51 + 51 * 18);
}

// A tree as another writer may leave it: fewer items per page than this
// engine would choose, offset tables rotated, a short rightmost leaf.
TEST_F(NtxLayout, ReadsAndChangesFilesOfOtherWriters) {
    const std::string path = PathOf("other.ntx");
    Bytes f;
    PutHeader(f, 4096, 3, 4, 2, "CODE");
    PutPage(f, 1024, 3, 4, {{0, 1, "AAA"}, {0, 2, "BBB"}, {0, 0, ""}}, {3, 1, 4, 0, 2});
    PutPage(f, 2048, 3, 4, {{0, 4, "DDD"}, {0, 5, "EEE"}, {0, 0, ""}}, {4, 3, 2, 1, 0});
    PutPage(f, 3072, 3, 4, {{0, 7, "GGG"}, {0, 0, ""}}, {2, 0, 1, 3, 4});
    PutPage(f, 4096, 3, 4, {{1024, 3, "CCC"}, {2048, 6, "FFF"}, {3072, 0, ""}}, {1, 4, 0, 2, 3});
    WriteBytes(path, f);

    std::string error;
    auto index = NtxIndex::Open(path, false, &error);
    ASSERT_NE(index, nullptr) << error;
    EXPECT_EQ(index->KeyExpressionText(), "CODE");
    std::vector<Entry> expected = {{"AAA", 1}, {"BBB", 2}, {"CCC", 3}, {"DDD", 4},
                                   {"EEE", 5}, {"FFF", 6}, {"GGG", 7}};
    EXPECT_TRUE(SameEntries(index->All(), expected));
    EXPECT_EQ(index->SeekGE("E")->recno, 5u);
    EXPECT_EQ(index->Next({"CCC", 3})->recno, 4u);
    EXPECT_EQ(index->Prev({"DDD", 4})->recno, 3u);

    for (const char* k : {"HHH", "III", "JJJ", "KKK", "BBA", "BBC"}) {
        ASSERT_TRUE(index->Insert({k, 10}));
        expected.push_back({k, 10});
    }
    ASSERT_TRUE(index->Remove({"DDD", 4}));
    ASSERT_TRUE(index->Remove({"FFF", 6}));
    expected.erase(expected.begin() + 5);
    expected.erase(expected.begin() + 3);
    EXPECT_TRUE(SameEntries(index->All(), Sorted(expected)));
    EXPECT_TRUE(index->Verify(&error)) << error;
    EXPECT_EQ(U16(ReadBytes(path), 18), 4u);  // the file keeps its own page size
}

}  // namespace
}  // namespace rdd::ntx::test
