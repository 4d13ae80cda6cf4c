// Malformed index files: refused at open with a clear text, and met during
// an operation they end it without a crash, a hang or a read out of bounds.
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

struct Damage {
    const char* name;
    std::function<void(Bytes&)> apply;
};

const std::vector<Damage> kDamages = {
    {"empty file", [](Bytes& f) { f.clear(); }},
    {"header cut short", [](Bytes& f) { f.resize(500); }},
    {"pages cut off", [](Bytes& f) { f.resize(f.size() / 2); }},
    {"random bytes", [](Bytes& f) {
         std::mt19937 rng(1);
         for (auto& b : f) b = static_cast<uint8_t>(rng());
     }},
    {"bad signature", [](Bytes& f) { Put16(f, 0, 0x4B50); }},
    {"root not on a page boundary", [](Bytes& f) { Put32(f, 4, U32(f, 4) + 12); }},
    {"root zero", [](Bytes& f) { Put32(f, 4, 0); }},
    {"root past the end", [](Bytes& f) { Put32(f, 4, static_cast<uint32_t>(f.size() + 1024 * 50)); }},
    {"root at the top of the range", [](Bytes& f) { Put32(f, 4, 0xFFFFFC00u); }},
    {"item size not key size + 8", [](Bytes& f) { Put16(f, 12, 20); }},
    {"key size zero", [](Bytes& f) { Put16(f, 14, 0); Put16(f, 12, 8); }},
    {"more items per page than fit", [](Bytes& f) { Put16(f, 18, 200); }},
    {"key expression without an end", [](Bytes& f) {
         for (int i = 22; i < 278; ++i) f[static_cast<size_t>(i)] = 'K';
     }},
    {"item count over the maximum", [](Bytes& f) { Put16(f, U32(f, 4), 51); }},
    {"item count over the maximum below the root", [](Bytes& f) { Put16(f, ShapeOf(f).branch, 60000); }},
    {"item offset outside the page", [](Bytes& f) { Put16(f, U32(f, 4) + 2, 1020); }},
    {"child past the end", [](Bytes& f) { Put32(f, ShapeOf(f).branchItem0, static_cast<uint32_t>(f.size())); }},
    {"child inside the header", [](Bytes& f) { Put32(f, ShapeOf(f).branchItem0, 0x200); }},
    {"child pointing back at the root", [](Bytes& f) { Put32(f, ShapeOf(f).branchItem0, U32(f, 4)); }},
    {"child pointing at itself", [](Bytes& f) {
         Shape s = ShapeOf(f);
         Put32(f, s.branchItem0, s.branch);
     }},
    {"two children sharing a page", [](Bytes& f) {
         Shape s = ShapeOf(f);
         uint32_t item1 = s.root + U16(f, s.root + 4);
         Put32(f, item1, s.branch);
     }},
    {"leaf and branch mixed", [](Bytes& f) { Put32(f, ShapeOf(f).branchItem0, 0); }},
    {"entries out of order", [](Bytes& f) {
         uint32_t item = ShapeOf(f).rootItem0;
         for (int i = 0; i < kWidth; ++i) f[item + 8 + static_cast<uint32_t>(i)] = '9';
     }},
};

class NtxDamage : public ScratchDir, public ::testing::WithParamInterface<Damage> {
protected:
    // A three-level tree of 3000 entries.
    std::string MakeFile() {
        std::string path = PathOf("DAMAGED.NTX");
        std::vector<Entry> entries;
        for (int i = 0; i < 3000; ++i) entries.push_back({NumKey(i, kWidth), static_cast<uint32_t>(i + 1)});
        std::string error;
        EXPECT_NE(NtxIndex::Create(path, "KEY", kWidth, 0, false, entries, &error), nullptr) << error;
        return path;
    }
};

TEST_P(NtxDamage, OpenRefusesTheFile) {
    std::string path = MakeFile();
    Bytes f = ReadBytes(path);
    ASSERT_NE(ShapeOf(f).branch, 0u);
    GetParam().apply(f);
    WriteBytes(path, f);
    std::string error;
    EXPECT_EQ(NtxIndex::Open(path, false, &error), nullptr);
    EXPECT_EQ(error, "DAMAGED.NTX is not a valid index file");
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
