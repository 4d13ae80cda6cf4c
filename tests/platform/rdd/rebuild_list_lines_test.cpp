// Lists of texts a pack of this engine never writes, laid beside C.DBF whose
// every index file no longer matches its rows: lines run together, two
// names on a line, a name inside another, a line past 64 KiB, one CRLF line
// naming a hundred index files. Each index file is attached in an open of
// its own, exclusive and shared. Whatever the list may name is rebuilt
// before it is attached, never attached as it is; an index file stays named
// until it has been rebuilt; and a second round of opens rebuilds nothing
// (the folders: rebuild_list_fixture.h).
#include "rebuild_list_fixture.h"

#include "rdd/rebuild_list.h"
#include "rdd/same_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <random>
#include <tuple>

namespace rdd::testing {
namespace {

using namespace listed;

// I0.NTX to I99.NTX on one line, as `separator` joins them.
std::string HundredNames(const std::string& separator) {
    std::string line;
    for (int i = 0; i < 100; ++i) line += (i ? separator : "") + "I" + std::to_string(i) + ".NTX";
    return line;
}

std::vector<std::string> HundredFiles() {
    std::vector<std::string> files;
    for (int i = 0; i < 100; ++i) files.push_back("I" + std::to_string(i) + ".NTX");
    return files;
}

// A list's text and C.DBF's index files in "data", each attached in an open
// of its own in the order given (shuffled when `shuffle`). `linkTo`, when
// set, makes LINK.NTX a link to that file. `sound`: the list is as this
// engine writes it and names I1.NTX alone, so that I2.NTX is attached as it
// is.
struct Lines {
    const char* name;
    std::string text;
    std::vector<std::string> indexes;
    bool shuffle = false;
    const char* linkTo = nullptr;
    bool sound = false;
};

void PrintTo(const Lines& l, std::ostream* os) { *os << l.name; }

const std::string kLong(100000 - 6, 'X');

const Lines kLines[] = {
    {"AsWritten", "I1.NTX\n", {"I1.NTX", "I2.NTX"}, false, nullptr, true},
    {"NewlineLost", "NAME.NTX\nOLD.NTXCODE.NTX\n", {"CODE.NTX", "OLD.NTX", "NAME.NTX"}},
    {"TwoNamesAndABlank", "I1.NTX I2.NTX\n", {"I1.NTX", "I2.NTX"}},
    {"TwoNamesCrLf", "I1.NTX;I2.NTX\r\n", {"I1.NTX", "I2.NTX"}},
    {"TwoNamesTheOtherWayCrLf", "I2.NTX,I1.NTX\r\n", {"I1.NTX", "I2.NTX"}},
    {"ANameInsideAnotherCrLf", "AI1.NTX\r\nI1.NTX\r\n", {"I1.NTX", "AI1.NTX"}},
    {"ALinkRunIntoItsFile", "LINK.NTXI1.NTX\n", {"I1.NTX", "LINK.NTX", "I2.NTX"}, false, "I1.NTX"},
    {"ALongLine", "I1.NTX\n" + kLong + "I2.NTX\n", {"I1.NTX", "I2.NTX"}},
    {"ALongLineCrLf", "I1.NTX\r\n" + kLong + "I2.NTX\r\n", {"I2.NTX", "I1.NTX"}},
    {"ABlankLine", "I1.NTX\n\n", {"I1.NTX", "I2.NTX"}},
    {"ABlankAtTheEnd", "I1.NTX\nI2.NTX \n", {"I1.NTX", "I2.NTX"}},
    {"ATab", "I1.NTX\n\tI2.NTX\n", {"I1.NTX", "I2.NTX"}},
    {"ANul", std::string("I1.NTX\nI2\0.NTX\n", 15), {"I1.NTX", "I2.NTX"}},
    {"AFolderUpAndBack", "I1.NTX\n../data/I2.NTX\n", {"I1.NTX", "I2.NTX"}},
    {"ANameLeadingNowhere", "I1.NTX\nGONE.NTX\n", {"I1.NTX", "I2.NTX"}},
    {"TheLastLineUnended", "I1.NTX\nI2.NTX", {"I1.NTX", "I2.NTX"}},
    {"Empty", "", {"I1.NTX", "I2.NTX"}},
    {"AHundredNamesOnACrLfLine", HundredNames(" ") + "\r\n", HundredFiles(), true},
    {"AHundredNamesRunTogether", HundredNames("") + "\n", HundredFiles(), true},
};

class ListText : public RebuildList, public ::testing::WithParamInterface<std::tuple<Lines, bool>> {
protected:
    // Makes each index file (CODE.NTX and NAME.NTX are there already),
    // keyed in turn on CODE and on NAME; then gives every row other keys, so
    // that none of them matches the rows.
    void MakeStale(const Lines& lines) {
        {
            DBSERVER t("data/C", false);
            ASSERT_FALSE(t.Status());
            for (size_t i = 0; i < lines.indexes.size(); ++i) {
                const std::string path = "data/" + lines.indexes[i];
                if (lines.linkTo && lines.indexes[i] == "LINK.NTX") continue;
                if (!fs::exists(path)) {
                    ASSERT_TRUE(t.CreateIndex(FILESPEC(path), i % 2 ? "NAME" : "CODE")) << path;
                }
            }
        }
        if (lines.linkTo) fs::create_symlink(lines.linkTo, "data/LINK.NTX");
        DBSERVER t("data/C", false);
        for (long r = 1; r <= t.RecCount(); ++r) {
            ASSERT_TRUE(t.GoTo(r));
            t.FieldPut("CODE", rt::Value("K" + std::to_string(1000 - r)));
            t.FieldPut("NAME", rt::Value("M" + std::to_string(500 + r * 3)));
        }
        ASSERT_TRUE(t.Close());
    }

    // Whether the list still says `index` may be named.
    static bool StillNamed(const std::string& index) {
        struct stat table;
        if (stat("data/C.DBF", &table) != 0) return false;
        return rebuild::Of(kList, rebuild::Index(kList, table, "data/" + index)) != rebuild::Says::Nothing;
    }
};

// The key of index file `path`, read from its header.
std::string KeyOf(const std::string& path) {
    auto index = ntx::NtxIndex::Open(path, true, nullptr);
    return index ? index->KeyExpressionText() : std::string();
}

// Index file `path` holds one entry per row of C.DBF, of that row's key.
void ExpectMatchesRows(const std::string& path) {
    SCOPED_TRACE(path);
    DBSERVER t("data/C", true, true);
    ASSERT_FALSE(t.Status());
    const std::string key = KeyOf(path);
    auto index = ntx::NtxIndex::Open(path, true, nullptr);
    ASSERT_NE(index, nullptr);
    std::multiset<std::pair<std::string, uint32_t>> entries, wanted;
    for (const ntx::Entry& e : index->All()) entries.insert({rt::RTrim(e.key), e.recno});
    for (long r = 1; r <= t.RecCount(); ++r) {
        ASSERT_TRUE(t.GoTo(r));
        wanted.insert({rt::RTrim(t.FieldGet(key).AsText()), uint32_t(r)});
    }
    EXPECT_EQ(entries, wanted) << "attached not matching the rows";
}

TEST_P(ListText, NothingTheListMayNameIsAttachedStaleAndNoNameGoesBeforeItsRebuild) {
    const auto [lines, shared] = GetParam();
    MakeStale(lines);
    WriteBytes(kList, lines.text);
    std::vector<std::string> order = lines.indexes;
    if (lines.shuffle) std::shuffle(order.begin(), order.end(), std::mt19937(11));
    const std::string untouched = lines.sound ? ReadBytes("data/I2.NTX") : "";
    for (size_t at = 0; at < order.size(); ++at) {
        const std::string path = "data/" + order[at];
        {
            DBSERVER t("data/C", shared);
            ASSERT_FALSE(t.Status());
            ASSERT_TRUE(t.SetIndex(path)) << t.Status()->Description();
        }
        if (lines.sound && order[at] == "I2.NTX") {
            EXPECT_EQ(ReadBytes(path), untouched) << "rebuilt, yet the list does not name it";
        } else {
            ExpectMatchesRows(path);
        }
        for (size_t later = at + 1; later < order.size(); ++later) {
            if (lines.sound && order[later] == "I2.NTX") continue;
            // The same file by another name (a link to it) was rebuilt.
            if (SameFile("data/" + order[later], path)) continue;
            EXPECT_TRUE(StillNamed(order[later])) << order[later] << " went off the list before its rebuild";
        }
    }
    // Paid once: each is rebuilt once, and what is left of the list is no
    // longer the text laid there.
    std::vector<std::string> rebuilt;
    for (const std::string& index : order) rebuilt.push_back(ReadBytes("data/" + index));
    for (const std::string& index : order) {
        DBSERVER t("data/C", shared);
        EXPECT_TRUE(t.SetIndex("data/" + index)) << t.Status()->Description();
    }
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(ReadBytes("data/" + order[i]), rebuilt[i]) << order[i] << " rebuilt again";
    if (fs::exists(kList)) {
        EXPECT_LT(fs::file_size(kList), 4096u) << ReadBytes(kList).substr(0, 200);
    }
    EXPECT_TRUE(Other() == other_);
}

INSTANTIATE_TEST_SUITE_P(RebuildList, ListText, ::testing::Combine(::testing::ValuesIn(kLines), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "Shared" : "Exclusive");
                         });

}  // namespace
}  // namespace rdd::testing
