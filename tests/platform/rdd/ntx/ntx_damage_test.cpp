// Malformed index files: a damaged header (or root page) is refused at open
// with a clear text; damage further down, which an open no longer reads,
// fails the first operation that reaches it. Either way no crash, no hang,
// no read out of bounds and no entry answered from a damaged page.
#include "ntx_fixture.h"
#include "ntx_raw.h"

#include <functional>

namespace rdd::ntx::test {
namespace {

constexpr int kWidth = 10;  // 50 items a page

// Where things lie in a three-level tree made by the engine.
struct Shape {
    uint32_t root;
    uint32_t rootItem0;  // file offset of the root's item 0
    uint32_t branch;     // the root's first child
    uint32_t branchItem0;
};

Shape ShapeOf(const Bytes& f) {
    Shape s;
    s.root = U32(f, 4);
    s.rootItem0 = s.root + U16(f, s.root + 2);
    s.branch = U32(f, s.rootItem0);
    s.branchItem0 = s.branch + U16(f, s.branch + 2);
    return s;
}

// The leftmost leaf, below the branch, and the file offset of its item i.
uint32_t Leaf(const Bytes& f) { return U32(f, ShapeOf(f).branchItem0); }
uint32_t LeafItem(const Bytes& f, int i) { return Leaf(f) + U16(f, Leaf(f) + 2 + 2 * static_cast<uint32_t>(i)); }

struct Damage {
    const char* name;
    std::function<void(Bytes&)> apply;
    bool atOpen;  // refused at open; else where an operation reaches it
};

const std::vector<Damage> kDamages = {
    {"empty file", [](Bytes& f) { f.clear(); }, true},
    {"header cut short", [](Bytes& f) { f.resize(500); }, true},
    {"pages cut off", [](Bytes& f) { f.resize(f.size() / 2); }, true},
    {"random bytes", [](Bytes& f) {
         std::mt19937 rng(1);
         for (auto& b : f) b = static_cast<uint8_t>(rng());
     }, true},
    {"bad signature", [](Bytes& f) { Put16(f, 0, 0x4B50); }, true},
    {"root not on a page boundary", [](Bytes& f) { Put32(f, 4, U32(f, 4) + 12); }, true},
    {"root zero", [](Bytes& f) { Put32(f, 4, 0); }, true},
    {"root past the end", [](Bytes& f) { Put32(f, 4, static_cast<uint32_t>(f.size() + 1024 * 50)); }, true},
    {"root at the top of the range", [](Bytes& f) { Put32(f, 4, 0xFFFFFC00u); }, true},
    {"item size not key size + 8", [](Bytes& f) { Put16(f, 12, 20); }, true},
    {"key size zero", [](Bytes& f) { Put16(f, 14, 0); Put16(f, 12, 8); }, true},
    {"more items per page than fit", [](Bytes& f) { Put16(f, 18, 200); }, true},
    {"key expression without an end", [](Bytes& f) {
         for (int i = 22; i < 278; ++i) f[static_cast<size_t>(i)] = 'K';
     }, true},
    {"item count over the maximum", [](Bytes& f) { Put16(f, U32(f, 4), 51); }, true},
    {"item count over the maximum below the root", [](Bytes& f) { Put16(f, ShapeOf(f).branch, 60000); }, false},
    {"item offset outside the page", [](Bytes& f) { Put16(f, U32(f, 4) + 2, 1020); }, true},
    {"child past the end", [](Bytes& f) { Put32(f, ShapeOf(f).branchItem0, static_cast<uint32_t>(f.size())); }, false},
    {"child inside the header", [](Bytes& f) { Put32(f, ShapeOf(f).branchItem0, 0x200); }, false},
    {"child pointing back at the root", [](Bytes& f) { Put32(f, ShapeOf(f).branchItem0, U32(f, 4)); }, false},
    {"child pointing at itself", [](Bytes& f) {
         Shape s = ShapeOf(f);
         Put32(f, s.branchItem0, s.branch);
     }, false},
    {"two children sharing a page", [](Bytes& f) {
         Shape s = ShapeOf(f);
         uint32_t item1 = s.root + U16(f, s.root + 4);
         Put32(f, item1, s.branch);
     }, false},
    {"leaf and branch mixed", [](Bytes& f) { Put32(f, ShapeOf(f).branchItem0, 0); }, false},
    {"entries out of order in the root", [](Bytes& f) {
         uint32_t item = ShapeOf(f).rootItem0;
         for (int i = 0; i < kWidth; ++i) f[item + 8 + static_cast<uint32_t>(i)] = '9';
     }, false},
    {"entries out of order in a leaf", [](Bytes& f) {
         for (int i = 0; i < kWidth; ++i) std::swap(f[LeafItem(f, 0) + 8 + i], f[LeafItem(f, 1) + 8 + i]);
     }, false},
    {"leaf keys beyond its parent's", [](Bytes& f) {
         const uint32_t last = LeafItem(f, static_cast<int>(U16(f, Leaf(f))) - 1);
         for (int i = 0; i < kWidth; ++i) f[last + 8 + static_cast<uint32_t>(i)] = '9';
     }, false},
};

// A three-level tree of 3000 entries, key i for record i + 1.
std::string MakeFile(const std::string& path) {
    std::vector<Entry> entries;
    for (int i = 0; i < 3000; ++i) entries.push_back({NumKey(i, kWidth), static_cast<uint32_t>(i + 1)});
    std::string error;
    EXPECT_NE(NtxIndex::Create(path, "KEY", kWidth, 0, false, entries, &error), nullptr) << error;
    return path;
}

class NtxDamage : public ScratchDir, public ::testing::WithParamInterface<Damage> {
protected:
    std::string MakeFile() { return test::MakeFile(PathOf("DAMAGED.NTX")); }
};

TEST_P(NtxDamage, RefusedAtOpenOrWhereReached) {
    std::string path = MakeFile();
    Bytes f = ReadBytes(path);
    ASSERT_NE(ShapeOf(f).branch, 0u);
    GetParam().apply(f);
    WriteBytes(path, f);
    std::string error;
    auto index = NtxIndex::Open(path, false, &error);
    if (GetParam().atOpen) {
        EXPECT_EQ(index, nullptr);
        EXPECT_EQ(error, "DAMAGED.NTX is not a valid index file");
        return;
    }
    ASSERT_NE(index, nullptr) << error;
    // Walks from either end answer entries in order, of records that exist,
    // and stop where they meet the damage; a seek there fails.
    for (bool forward : {true, false}) {
        long answered = 0;
        std::string last = forward ? "" : std::string(kWidth, '\xFF');
        for (auto e = forward ? index->First() : index->Last(); e && answered <= 3000;
             e = forward ? index->Next(*e) : index->Prev(*e), ++answered) {
            ASSERT_TRUE(forward ? last <= e->key : e->key <= last) << e->key << " after " << last;
            ASSERT_TRUE(e->recno >= 1 && e->recno <= 3000) << e->recno;
            last = e->key;
        }
        EXPECT_LT(answered, 3000);
        EXPECT_EQ(index->LastError(), "DAMAGED.NTX is not a valid index file");
    }
    if (auto e = index->SeekGE(NumKey(0, kWidth)))
        EXPECT_EQ(e->key, NumKey(e->recno - 1, kWidth));
    else
        EXPECT_EQ(index->LastError(), "DAMAGED.NTX is not a valid index file");
}

// The unused-page list must start at a page of the file (or be empty).
using NtxUnusedList = ScratchDir;
TEST_F(NtxUnusedList, StartingOutsideTheFileIsRefusedAtOpen) {
    const std::string path = MakeFile(PathOf("DAMAGED.NTX"));
    const Bytes good = ReadBytes(path);
    for (uint32_t start : {static_cast<uint32_t>(good.size()), 512u, 1024u + 12u, 0xFFFFFC00u}) {
        Bytes f = good;
        Put32(f, 8, start);
        WriteBytes(path, f);
        std::string error;
        EXPECT_EQ(NtxIndex::Open(path, false, &error), nullptr) << start;
        EXPECT_EQ(error, "DAMAGED.NTX is not a valid index file");
    }
}

// The file is damaged while an index object has it open (another program
// wrote it badly): every operation ends, with LastError telling why.
TEST_P(NtxDamage, OperationsOnAFileDamagedAfterOpenEndCleanly) {
    std::string path = MakeFile();
    std::string error;
    auto index = NtxIndex::Open(path, false, &error);
    ASSERT_NE(index, nullptr) << error;
    Bytes f = ReadBytes(path);
    GetParam().apply(f);
    WriteBytes(path, f);

    // Navigation either still finds sound entries or reports the damage.
    auto checked = [&](const std::optional<Entry>& e) {
        if (e) {
            EXPECT_EQ(e->key.size(), static_cast<size_t>(kWidth));
        } else {
            EXPECT_FALSE(index->LastError().empty());
        }
    };
    checked(index->First());
    checked(index->Last());
    checked(index->SeekGE(NumKey(1500, kWidth)));
    checked(index->SeekGE(NumKey(0, kWidth)));
    checked(index->Next({NumKey(10, kWidth), 11}));
    checked(index->Prev({NumKey(10, kWidth), 11}));
    index->Insert({NumKey(5, kWidth), 9999});
    index->Remove({NumKey(7, kWidth), 8});
    index->All();
    EXPECT_FALSE(index->Verify(&error));
    EXPECT_NE(error.find("DAMAGED.NTX"), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Kinds, NtxDamage, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

TEST(NtxDamageNavigation, CycleMetDuringASeekEndsWithAnError) {
    std::string dir = (std::filesystem::temp_directory_path() / "ntx-cycle-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    std::string path = dir + "/CYCLE.NTX";
    std::vector<Entry> entries;
    for (int i = 0; i < 3000; ++i) entries.push_back({NumKey(i, kWidth), static_cast<uint32_t>(i + 1)});
    std::string error;
    auto index = NtxIndex::Create(path, "KEY", kWidth, 0, false, entries, &error);
    ASSERT_NE(index, nullptr);
    Bytes f = ReadBytes(path);
    Shape s = ShapeOf(f);
    Put32(f, s.branchItem0, s.root);  // the leftmost path leads back up
    WriteBytes(path, f);
    EXPECT_FALSE(index->First().has_value());
    EXPECT_EQ(index->LastError(), "CYCLE.NTX is not a valid index file");
    EXPECT_FALSE(index->Insert({NumKey(0, kWidth), 0}));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace rdd::ntx::test
