// One index file: creation, navigation, incremental changes checked
// against a bulk build of the same entries.
#include "ntx_fixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <tuple>

namespace rdd::ntx::test {
namespace {

// Drives index files in a scratch folder through creation, inserts, removals, rebuilds, seeks and
// reopening, and holds the results against plain vectors of entries. The expected order comes from
// sorting such a vector by key and then record number, so the tree is checked against something
// that knows nothing of pages. Verify checks the tree itself, while All, First, Next, Last and
// Prev show what a reader would get. Random entries come from fixed seeds, so a failing run
// repeats exactly. Two parameterized fixtures repeat the growth and removal tests over several key
// widths.
class NtxIndexTest : public ScratchDir {
protected:
    // Entries are taken by value, so callers keep their own vector to compare with. A failed
    // Create is only an EXPECT here, because ASSERT needs a void function; the null pointer goes
    // back to the caller, who has to stop before using it.
    std::unique_ptr<NtxIndex> Make(const std::string& name, int width, std::vector<Entry> entries = {},
                                   bool unique = false) {
        std::string error;
        auto index = NtxIndex::Create(PathOf(name), "KEY", width, 0, unique, std::move(entries), &error);
        EXPECT_NE(index, nullptr) << error;
        return index;
    }
    // Prints the index's own account of what is wrong. A failure is reported at this helper's
    // line, not at the caller's.
    static void ExpectValid(NtxIndex& index) {
        std::string error;
        EXPECT_TRUE(index.Verify(&error)) << error;
    }
};

// Key widths give pages of 50, 22 and 2 items (the last makes very deep trees).
struct GrowthCase {
    int width;
    int count;
    // Smaller than count, so keys repeat: 20000 entries over 5000 values give about four records
    // to a key, which exercises the ordering by record number.
    int distinct;
};

class NtxGrowth : public NtxIndexTest, public ::testing::WithParamInterface<GrowthCase> {};

// Builds the same entries twice, one Insert at a time and in one bulk Create, and expects both
// trees to list them in the same sorted order although their pages may be filled differently.
TEST_P(NtxGrowth, InsertsMatchSortedEntriesAndABulkBuild) {
    const GrowthCase& c = GetParam();
    auto entries = RandomEntries(c.count, c.distinct, c.width, 42);
    auto index = Make("grow.ntx", c.width);
    ASSERT_NE(index, nullptr);
    for (const Entry& e : entries) ASSERT_TRUE(index->Insert(e)) << index->LastError();
    ExpectValid(*index);
    auto expected = Sorted(entries);
    EXPECT_TRUE(SameEntries(index->All(), expected));

    auto bulk = Make("bulk.ntx", c.width, entries);
    ASSERT_NE(bulk, nullptr);
    ExpectValid(*bulk);
    EXPECT_TRUE(SameEntries(bulk->All(), expected));

    // Walking with Next and Prev visits the same entries.
    std::vector<Entry> forward;
    // Each step starts from the entry's key and record number, and the loop ends when Next returns
    // no value. An entry found twice in a row would keep it from ending.
    for (auto e = index->First(); e; e = index->Next(*e)) forward.push_back(*e);
    EXPECT_TRUE(SameEntries(forward, expected));
    std::vector<Entry> backward;
    // Walks the bulk-built tree, while the forward walk took the grown one, so each kind of tree
    // is stepped through once.
    for (auto e = bulk->Last(); e; e = bulk->Prev(*e)) backward.push_back(*e);
    std::reverse(backward.begin(), backward.end());
    EXPECT_TRUE(SameEntries(backward, expected));
}

INSTANTIATE_TEST_SUITE_P(Widths, NtxGrowth,
                         ::testing::Values(GrowthCase{5, 20000, 5000}, GrowthCase{10, 20000, 5000},
                                           GrowthCase{31, 6000, 800}, GrowthCase{200, 1500, 300}));

class NtxShrink : public NtxIndexTest, public ::testing::WithParamInterface<int> {};

// Mirrors each change in a vector, so the index can be compared with it at any point. About one
// insert in three is followed by a removal, so pages both split and empty while the tree grows.
TEST_P(NtxShrink, RemovalsInterleavedWithInsertsKeepTheTreeSound) {
    int width = GetParam();
    auto index = Make("shrink.ntx", width);
    ASSERT_NE(index, nullptr);
    auto entries = RandomEntries(4000, 700, width, 9);
    std::vector<Entry> present;
    std::mt19937 rng(3);
    for (const Entry& e : entries) {
        ASSERT_TRUE(index->Insert(e));
        present.push_back(e);
        if (rng() % 3 == 0) {  // remove a random present entry
            // Picks only from entries inserted so far and not yet removed. Equal keys are common
            // here, 4000 entries over 700 values, so Remove has to match the record number as well
            // as the key.
            size_t at = rng() % present.size();
            ASSERT_TRUE(index->Remove(present[at])) << index->LastError();
            present.erase(present.begin() + static_cast<long>(at));
        }
    }
    ExpectValid(*index);
    EXPECT_TRUE(SameEntries(index->All(), Sorted(present)));

    // Removing what is not there changes nothing.
    EXPECT_TRUE(index->Remove({NumKey(99999, width), 1}));
    // Keys were drawn from 0 to 699, so 99999 cannot be present. Remove still returns true for it,
    // which means its result does not tell whether an entry was found; only the contents show that
    // nothing went.
    EXPECT_TRUE(SameEntries(index->All(), Sorted(present)));

    // Empty it in random order; the tree stays sound down to an empty root.
    std::shuffle(present.begin(), present.end(), rng);
    for (size_t i = 0; i < present.size(); ++i) {
        ASSERT_TRUE(index->Remove(present[i]));
        // Checks after removals 0, 500, 1000 and so on; the check after the loop covers the
        // emptied tree.
        if (i % 500 == 0) ExpectValid(*index);
    }
    ExpectValid(*index);
    EXPECT_FALSE(index->First().has_value());
    EXPECT_FALSE(index->Last().has_value());
    // Finding no entry in an empty index is an ordinary answer, so no error text may be left
    // behind.
    EXPECT_TRUE(index->LastError().empty());
}

INSTANTIATE_TEST_SUITE_P(Widths, NtxShrink, ::testing::Values(10, 200));

TEST_F(NtxIndexTest, FreedPagesAreReused) {
    auto index = Make("reuse.ntx", 10);
    auto entries = RandomEntries(5000, 5000, 10, 1);
    for (const Entry& e : entries) ASSERT_TRUE(index->Insert(e));
    auto size = std::filesystem::file_size(PathOf("reuse.ntx"));
    // Takes out every second entry and then puts the same ones back, so the index ends with the
    // contents it had when its size was measured.
    for (size_t i = 0; i < entries.size(); i += 2) ASSERT_TRUE(index->Remove(entries[i]));
    for (size_t i = 0; i < entries.size(); i += 2) ASSERT_TRUE(index->Insert(entries[i]));
    ExpectValid(*index);
    // Leaves a margin of four 1024-byte pages, since the tree may split differently the second
    // time; pages that were freed but not reused would push the file past it.
    EXPECT_LE(std::filesystem::file_size(PathOf("reuse.ntx")), size + 4 * 1024);
}

// A rebuild lays its tree out where the old one has no page: after the old
// tree when that starts at the front, and at the front once the old tree
// lies further on. So rebuilds take turns, and the file keeps room for two
// trees and no more.
TEST_F(NtxIndexTest, RebuildsTakeTurnsAtTheFrontAndAfterTheOldTree) {
    const auto entries = RandomEntries(3000, 3000, 10, 7);
    auto index = Make("again.ntx", 10);
    for (const Entry& e : entries) ASSERT_TRUE(index->Insert(e));
    const auto grown = std::filesystem::file_size(PathOf("again.ntx"));
    // Made only for its size: the header page plus one bulk-built tree of these entries. The index
    // object is dropped at once.
    Make("bulk.ntx", 10, entries);
    const auto bulk = std::filesystem::file_size(PathOf("bulk.ntx"));
    auto sorted = entries;
    std::sort(sorted.begin(), sorted.end(),
              [](const Entry& a, const Entry& b) { return std::tie(a.key, a.recno) < std::tie(b.key, b.recno); });
    for (int round = 1; round <= 4; ++round) {
        // Names the round in failures, including those reported from inside ExpectValid.
        SCOPED_TRACE("rebuild " + std::to_string(round));
        ASSERT_TRUE(index->Rebuild(entries)) << index->LastError();
        ExpectValid(*index);
        const auto all = index->All();
        // The form of std::equal with both ends also compares the lengths, so a missing or extra
        // entry fails too.
        EXPECT_TRUE(std::equal(all.begin(), all.end(), sorted.begin(), sorted.end(),
                               [](const Entry& a, const Entry& b) { return a.key == b.key && a.recno == b.recno; }));
        const auto size = std::filesystem::file_size(PathOf("again.ntx"));
        // Both measured sizes include the 1024-byte header page, so it is taken off once. Round 1
        // puts a bulk tree behind the grown one: grown + bulk - 1024. From round 2 on the file is
        // one header and two bulk trees, whichever of the two places was written last.
        EXPECT_EQ(size, round == 1 ? grown + bulk - 1024 : 2 * bulk - 1024);
    }
}

// A rebuild by another object between two of this one's: the next rebuild
// here lays its tree where the other one's tree is not, whatever this object
// remembers of where it put its own.
TEST_F(NtxIndexTest, ARebuildAfterAnotherObjectsRebuildMissesItsTree) {
    const auto entries = RandomEntries(3000, 3000, 10, 9);
    auto first = Make("shared.ntx", 10, entries);
    ASSERT_TRUE(first->Rebuild(entries)) << first->LastError();
    std::string error;
    auto second = NtxIndex::Open(PathOf("shared.ntx"), false, &error);
    ASSERT_NE(second, nullptr) << error;
    // Reads the root page's position from the file itself, not from either object: bytes 4 to 7 of
    // the header, lowest byte first, so 00 04 00 00 is 1024. The casts keep the shift by 24
    // unsigned.
    auto root = [&] {
        std::ifstream in(PathOf("shared.ntx"), std::ios::binary);
        unsigned char b[8] = {};
        in.read(reinterpret_cast<char*>(b), sizeof b);
        return uint32_t(b[4]) | uint32_t(b[5]) << 8 | uint32_t(b[6]) << 16 | uint32_t(b[7]) << 24;
    };
    ASSERT_TRUE(second->Rebuild(entries)) << second->LastError();
    // Has to be read before the next rebuild, which replaces the root in the header.
    const uint32_t others = root();
    second.reset();
    // The first object last put its own tree after the original one, and the second has since
    // moved the tree to the front. Going by memory alone, the first would now choose the front and
    // write over the tree in use.
    ASSERT_TRUE(first->Rebuild(entries)) << first->LastError();
    EXPECT_NE(root(), others);  // the same layout over the same pages would give the same root
    ExpectValid(*first);
}

// Bulk builds at the sizes where the tree gains a level (50 items a page).
TEST_F(NtxIndexTest, BulkBuildsAreSoundAtEverySizeBoundary) {
    // With 50 items a page a node has up to 51 children, so full trees hold 50, then 50 + 51 * 50
    // = 2600, then 51 * 51 * 51 - 1 = 132650 entries; one more needs a new level. 101 is two full
    // leaves and the root item between them.
    for (int n : {0, 1, 2, 49, 50, 51, 101, 2600, 2601, 2602, 132650, 132651}) {
        std::vector<Entry> entries;
        for (int i = 0; i < n; ++i) entries.push_back({NumKey(i, 10), static_cast<uint32_t>(i + 1)});
        auto index = Make("sizes.ntx", 10, entries);
        ASSERT_NE(index, nullptr);
        std::string error;
        EXPECT_TRUE(index->Verify(&error)) << n << ": " << error;
        EXPECT_EQ(index->All().size(), static_cast<size_t>(n));
    }
}

// Keys that share leading and trailing bytes sort by the bytes between,
// as unsigned bytes, equal keys by record number; a unique build keeps the
// first record of each key.
TEST_F(NtxIndexTest, BulkBuildsOrderKeysThatDifferInFewPlaces) {
    struct Case {
        const char* what;
        std::string prefix, suffix;
        int middle;     // varying bytes between them
        int distinct;   // values they take
        bool spread;    // varying bytes far apart: the first and the last of the key
    };
    const Case cases[] = {{"padded code", "EC000", "          ", 3, 900, false},
                          {"high bytes", "\xff\x80", "\x01", 2, 300, false},
                          {"all alike", "SAME", "KEY", 0, 1, false},
                          {"last byte only", "PREFIXPREFIX", "", 1, 40, false},
                          {"first and last apart", "", "", 2, 200, true},
                          {"seven bytes of wide spread", "", "", 7, 1 << 28, false}};
    for (const Case& c : cases) {
        std::mt19937 rng(7);
        std::vector<Entry> entries;
        for (uint32_t r = 1; r <= 3000; ++r) {
            const int v = int(rng() % uint32_t(c.distinct));
            std::string mid;
            // Each four bits of v make one byte, lowest first: v = 0x21 gives 0x87 0x90 0x7E.
            // Steps of 9 from 0x7E cross 0x80 at once, so comparing signed bytes would order the
            // keys wrongly; a digit of 15 gives 261, which wraps to 5.
            for (int b = 0; b < c.middle; ++b) mid += char(0x7E + (v >> (4 * b)) % 16 * 9);
            std::string key = c.spread ? mid.substr(0, 1) + std::string(12, 'x') + mid.substr(1) : c.prefix + mid + c.suffix;
            entries.push_back({key, r});
        }
        // Takes the entries out of record order, so a unique build cannot pass by keeping
        // whichever entry of a key it was given first.
        std::shuffle(entries.begin(), entries.end(), rng);
        const int width = int(entries[0].key.size());
        for (bool unique : {false, true}) {
            auto index = Make("few.ntx", width, entries, unique);
            ASSERT_NE(index, nullptr) << c.what;
            std::vector<Entry> expected;
            // Sorted compares std::string keys, which order as unsigned bytes. Within a key the
            // lowest record number comes first, so skipping later repeats gives the unique result.
            for (const Entry& e : Sorted(entries))
                if (!unique || expected.empty() || expected.back().key != e.key) expected.push_back(e);
            EXPECT_TRUE(SameEntries(index->All(), expected)) << c.what << (unique ? ", unique" : "");
        }
    }
}

TEST_F(NtxIndexTest, NavigationAtTheEdges) {
    auto index = Make("nav.ntx", 3, {{"BBB", 5}, {"AAA", 9}, {"BBB", 2}, {"CCC", 1}, {"BBB", 7}});
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index->First()->recno, 9u);
    EXPECT_EQ(index->Last()->recno, 1u);
    // Equal keys in record-number order.
    EXPECT_EQ(index->SeekGE("BBB")->recno, 2u);
    EXPECT_EQ(index->Next({"BBB", 2})->recno, 5u);
    EXPECT_EQ(index->Prev({"BBB", 5})->recno, 2u);
    EXPECT_EQ(index->Next({"BBB", 7})->key, "CCC");
    // From entries that are not in the index.
    EXPECT_EQ(index->Next({"BBB", 3})->recno, 5u);
    EXPECT_EQ(index->Prev({"BBB", 0})->key, "AAA");
    // Prefixes, and beyond both ends.
    EXPECT_EQ(index->SeekGE("B")->recno, 2u);
    // No key starts with BBC, so the seek lands on the next greater key.
    EXPECT_EQ(index->SeekGE("BBC")->key, "CCC");
    EXPECT_EQ(index->SeekGE("")->key, "AAA");
    EXPECT_EQ(index->SeekGE("BBBBBB")->recno, 2u);  // cut to the key width
    EXPECT_EQ(index->Next({"BBBBBB", 2})->recno, 5u);
    EXPECT_EQ(index->Prev({"BBBBBB", 5})->recno, 2u);
    EXPECT_FALSE(index->SeekGE("D").has_value());
    EXPECT_FALSE(index->Next({"CCC", 1}).has_value());
    EXPECT_FALSE(index->Prev({"AAA", 9}).has_value());
    EXPECT_TRUE(index->LastError().empty());

    auto empty = Make("empty.ntx", 3);
    EXPECT_FALSE(empty->First().has_value());
    EXPECT_FALSE(empty->Last().has_value());
    EXPECT_FALSE(empty->SeekGE("A").has_value());
    EXPECT_TRUE(empty->LastError().empty());
    ExpectValid(*empty);
}

TEST_F(NtxIndexTest, UniqueIndexKeepsTheFirstEntryOfEachKey) {
    auto index = Make("uniq.ntx", 3, {{"BBB", 5}, {"AAA", 9}, {"BBB", 2}}, true);
    ASSERT_NE(index, nullptr);
    EXPECT_TRUE(index->Unique());
    // Returns true although nothing is added, and record 9 stays even though 1 is lower. In the
    // build above it is the record number that decides: BBB keeps 2, not the 5 given before it.
    EXPECT_TRUE(index->Insert({"AAA", 1}));  // key present: left out
    EXPECT_TRUE(index->Insert({"CCC", 4}));
    EXPECT_TRUE(SameEntries(index->All(), {{"AAA", 9}, {"BBB", 2}, {"CCC", 4}}));
    ExpectValid(*index);
}

// An entry given twice (same key, same record) is held once, whether the
// entries come in record order or not.
TEST_F(NtxIndexTest, AnEntryGivenTwiceIsHeldOnce) {
    // Record numbers run 1, 2, 2, 3, 4 as listed and fall when reversed. The index is not unique,
    // so A keeps both records 2 and 4 and loses only the repeated pair.
    for (bool inOrder : {true, false}) {
        std::vector<Entry> entries = {{"B", 1}, {"A", 2}, {"A", 2}, {"C", 3}, {"A", 4}};
        if (!inOrder) std::reverse(entries.begin(), entries.end());
        auto index = Make("twice.ntx", 1, entries);
        ASSERT_NE(index, nullptr);
        EXPECT_TRUE(SameEntries(index->All(), {{"A", 2}, {"A", 4}, {"B", 1}, {"C", 3}})) << inOrder;
    }
}

TEST_F(NtxIndexTest, ReopenedIndexHoldsWhatWasWritten) {
    auto entries = RandomEntries(3000, 3000, 8, 5);
    {
        std::string error;
        // The inner block destroys this object before the file is opened again, so what follows is
        // read from the file.
        auto index = NtxIndex::Create(PathOf("ETCHCODE.NTX"), "ETCH_CDE", 8, 0, false, {}, &error);
        ASSERT_NE(index, nullptr) << error;
        for (const Entry& e : entries) ASSERT_TRUE(index->Insert(e));
    }
    std::string error;
    auto index = NtxIndex::Open(PathOf("ETCHCODE.NTX"), false, &error);
    ASSERT_NE(index, nullptr) << error;
    EXPECT_EQ(index->KeyExpressionText(), "ETCH_CDE");
    EXPECT_EQ(index->KeyLength(), 8);
    EXPECT_EQ(index->Path(), PathOf("ETCHCODE.NTX"));
    EXPECT_TRUE(SameEntries(index->All(), Sorted(entries)));
    auto hit = index->SeekGE(entries[100].key);
    ASSERT_TRUE(hit.has_value());
    // Compares the key only: keys may repeat, and the seek then gives the lowest record number,
    // which need not be that of entry 100.
    EXPECT_EQ(hit->key, entries[100].key);
}

TEST_F(NtxIndexTest, RebuildReplacesTheTreeAndReportsProgress) {
    auto index = Make("rebuild.ntx", 10, RandomEntries(500, 100, 10, 1));
    auto fresh = RandomEntries(20000, 20000, 10, 2);
    // Starting at -1 lets the first report be 0. Reports may repeat a count but not go back, and
    // the last one has to reach the full 20000.
    long lastDone = -1, total = 0;
    ASSERT_TRUE(index->Rebuild(fresh, [&](long done, long all) {
        EXPECT_GE(done, lastDone);
        lastDone = done;
        total = all;
    }));
    EXPECT_EQ(lastDone, 20000);
    EXPECT_EQ(total, 20000);
    EXPECT_TRUE(SameEntries(index->All(), Sorted(fresh)));
    ExpectValid(*index);
}

TEST_F(NtxIndexTest, HeaderValuesSurviveCreateAndOpen) {
    std::string error;
    ASSERT_NE(NtxIndex::Create(PathOf("amt.ntx"), "AMT_DUE", 8, 2, false, {}, &error), nullptr) << error;
    auto index = NtxIndex::Open(PathOf("amt.ntx"), true, &error);
    ASSERT_NE(index, nullptr) << error;
    EXPECT_EQ(index->KeyDecimals(), 2);
    EXPECT_FALSE(index->Unique());
}

TEST_F(NtxIndexTest, ReadOnlyIndexRefusesChanges) {
    Make("ro.ntx", 3, {{"AAA", 1}});
    std::string error;
    auto index = NtxIndex::Open(PathOf("ro.ntx"), true, &error);
    ASSERT_NE(index, nullptr) << error;
    // Each change returns false and leaves a message in LastError; the entry read at the end shows
    // the tree is untouched.
    EXPECT_FALSE(index->Insert({"BBB", 2}));
    EXPECT_FALSE(index->LastError().empty());
    EXPECT_FALSE(index->Remove({"AAA", 1}));
    EXPECT_FALSE(index->Rebuild({}));
    EXPECT_EQ(index->First()->key, "AAA");
}

TEST_F(NtxIndexTest, WrongKeyWidthsAreRefused) {
    auto index = Make("w.ntx", 3);
    EXPECT_FALSE(index->Insert({"TOOLONG", 1}));
    // A key shorter than the index's width is refused as well, not padded with blanks.
    EXPECT_FALSE(index->Rebuild({{"AB", 1}}));
    std::string error;
    EXPECT_EQ(NtxIndex::Create(PathOf("x.ntx"), "K", 3, 0, false, {{"AB", 1}}, &error), nullptr);
    // Made for width 4 against an index of width 3, so both Rebuild and Create turn the list down.
    const KeyList wide(4);
    EXPECT_FALSE(index->Rebuild(wide));
    EXPECT_EQ(NtxIndex::Create(PathOf("v.ntx"), "K", 3, 0, false, wide, &error), nullptr);
    EXPECT_EQ(NtxIndex::Create(PathOf("y.ntx"), "K", 257, 0, false, {}, &error), nullptr);
    EXPECT_EQ(NtxIndex::Create(PathOf("z.ntx"), "", 3, 0, false, {}, &error), nullptr);
    // The same string is passed to each Create, so this looks at the message of the last failure,
    // the empty key expression.
    EXPECT_NE(error.find("z.ntx"), std::string::npos) << error;
}

TEST_F(NtxIndexTest, FilesThatCannotBeOpenedAreNamedInTheError) {
    std::string error;
    EXPECT_EQ(NtxIndex::Open(PathOf("NONE.NTX"), false, &error), nullptr);
    EXPECT_EQ(error, "NONE.NTX not found");
    EXPECT_EQ(NtxIndex::Create(PathOf("nofolder/NEW.NTX"), "K", 3, 0, false, {}, &error), nullptr);
    // Messages carry the bare file name, without the folder it was sought in.
    EXPECT_EQ(error, "NEW.NTX cannot be created");
    // The path exists but is a folder, which must read differently from a file that is not there.
    std::filesystem::create_directory(PathOf("DIR.NTX"));
    EXPECT_EQ(NtxIndex::Open(PathOf("DIR.NTX"), true, &error), nullptr);
    EXPECT_EQ(error, "DIR.NTX cannot be opened");
}

}  // namespace
}  // namespace rdd::ntx::test
