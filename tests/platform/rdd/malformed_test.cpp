// Table files from other writers that must open, and damaged ones that must
// fail with a clear status rather than crash or read out of bounds.
#include "rdd_fixture.h"

#include <functional>
#include <random>

namespace rdd::testing {
namespace {

// T.DBF: fields A C4 and B N3, two rows; header 97 bytes, rows 8 bytes.
constexpr size_t kHeader = 32 + 2 * 32 + 1;
// One byte for the deleted mark, then 4 for A and 3 for B.
constexpr size_t kRow = 8;

// `patch` changes the bytes of a sound T.DBF in place. `name` also becomes part of the test's
// name, so it has to be unique in its list and made of letters and digits.
struct FileCase {
    const char* name;
    std::function<void(std::string&)> patch;
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

// Low byte first, as the table header stores its numbers: 60000 is 0xEA60 and goes in as 60 EA.
void Put16(std::string& b, size_t at, unsigned v) { b[at] = char(v & 0xFF); b[at + 1] = char(v >> 8); }
void Put32(std::string& b, size_t at, unsigned v) {
    for (int i = 0; i < 4; ++i) b[at + i] = char((v >> (8 * i)) & 0xFF);
}

// Serves both TEST_P and TEST_F. Tests of the second kind have no parameter, so they may call
// MakeT but not MakePatchedT, which uses GetParam.
class TableFiles : public TableDir, public ::testing::WithParamInterface<FileCase> {
protected:
    void MakeT() {
        Make("T.DBF", {{"A", 'C', 4, 0}, {"B", 'N', 3, 0}}, 2, [](DBSERVER& t, int i) {
            t.FieldPut("A", rt::Value("ROW" + std::to_string(i)));
            t.FieldPut("B", rt::Value(i));
        });
    }
    // T.DBF with the case's patch applied.
    void MakePatchedT() {
        MakeT();
        std::string bytes = ReadBytes("T.DBF");
        GetParam().patch(bytes);
        WriteBytes("T.DBF", bytes);
    }
};

class DamagedFiles : public TableFiles {};

TEST_P(DamagedFiles, FailToOpenWithAClearStatus) {
    MakePatchedT();
    DBSERVER t("T");
    ASSERT_NE(t.Status(), nullptr);
    EXPECT_EQ(t.Status()->Description(), "T.DBF is not a valid table");
    EXPECT_FALSE(t.Used());
}

// Patches address the header by offset: version at 0, row count at 4, header length at 8, row
// length at 10, and field descriptors of 32 bytes from 32 on. The sound file has 97 + 2 * 8 + 1 =
// 114 bytes. A count of 3 would need 97 + 24 = 121, and RowsCut leaves 108, which ends inside row
// 2.
INSTANTIATE_TEST_SUITE_P(Files, DamagedFiles, ::testing::Values(
    FileCase{"Empty", [](std::string& b) { b.clear(); }},
    FileCase{"ShorterThanAHeader", [](std::string& b) { b.resize(20); }},
    FileCase{"CutInsideTheDescriptors", [](std::string& b) { b.resize(50); }},
    FileCase{"UnknownVersion", [](std::string& b) { b[0] = 0x02; }},
    FileCase{"HeaderLengthTooSmall", [](std::string& b) { Put16(b, 8, 40); }},
    FileCase{"HeaderLengthPastTheFile", [](std::string& b) { Put16(b, 8, 60000); }},
    FileCase{"RecordLengthNotTheFields", [](std::string& b) { Put16(b, 10, 9); }},
    FileCase{"RecordLengthZero", [](std::string& b) { Put16(b, 10, 0); }},
    FileCase{"CountPastTheEnd", [](std::string& b) { Put32(b, 4, 3); }},
    FileCase{"HugeCount", [](std::string& b) { Put32(b, 4, 0xFFFFFFFF); }},
    FileCase{"FieldOfLengthZero", [](std::string& b) { b[32 + 16] = 0; }},
    FileCase{"NoFieldName", [](std::string& b) { std::fill_n(b.begin() + 32, 11, '\0'); }},
    FileCase{"NoFieldsAtAll", [](std::string& b) { b[32] = 0x0D; }},
    FileCase{"RowsCut", [](std::string& b) { b.resize(kHeader + kRow + 3); }}),
    [](const auto& info) { return std::string(info.param.name); });

class ForeignFiles : public TableFiles {};

TEST_P(ForeignFiles, OpenAndReadEveryRow) {
    MakePatchedT();
    DBSERVER t("T");
    ASSERT_EQ(t.Status(), nullptr) << t.Status()->Description();
    EXPECT_EQ(t.RecCount(), 2);
    EXPECT_EQ(t.FieldGet("A"), rt::Value("ROW1"));
    t.SkipNext();
    EXPECT_EQ(t.FieldGet("B"), rt::Value(2));
    // Opening is not enough: the file must also take a new row, which is then read back padded to
    // the four characters of A.
    ASSERT_TRUE(t.Append());
    ASSERT_TRUE(t.FieldPut("A", rt::Value("NEW")));
    ASSERT_TRUE(t.Commit());
    t.GoTo(3);
    EXPECT_EQ(t.FieldGet("A"), rt::Value("NEW "));
}

INSTANTIATE_TEST_SUITE_P(Files, ForeignFiles, ::testing::Values(
    FileCase{"AnyHeaderDate", [](std::string& b) { b[1] = char(0xFF); b[2] = 13; b[3] = 0; }},
    FileCase{"BytesInTheReservedAreas", [](std::string& b) {
        for (size_t at : {12u, 20u, 28u}) b[at] = 'r';
        for (size_t d : {32u, 64u}) for (size_t i = 12; i < 16; ++i) b[d + i] = char(0xEE);
        // Starts at 18 to leave the length at 16 and the decimals at 17 as they are.
        for (size_t d : {32u, 64u}) for (size_t i = 18; i < 32; ++i) b[d + i] = char(0x5A);
    }},
    FileCase{"BytesAfterTheNameEnd", [](std::string& b) { b[32 + 2] = 'Q'; }},
    FileCase{"NoEndOfFileMark", [](std::string& b) { b.pop_back(); }},
    FileCase{"MemoVersionByte", [](std::string& b) { b[0] = char(0x83); }},
    FileCase{"LowerCaseTypeLetters", [](std::string& b) { b[32 + 11] = 'c'; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableFiles, WideTextFieldsKeepTheirLengthInTheDecimalsByte) {
    // Character fields wider than 255 as other DBFNTX writers store them.
    Make("W.DBF", {{"A", 'C', 44, 0}});
    std::string bytes = ReadBytes("W.DBF");
    // 300 is 1 * 256 + 44, so 44 goes into the length byte and 1 into the decimals byte. The row
    // length becomes 301 with the deleted mark. The table has no rows yet, so no data has to be
    // laid out anew.
    bytes[32 + 16] = char(300 & 0xFF);
    bytes[32 + 17] = char(300 >> 8);
    Put16(bytes, 10, 301);
    WriteBytes("W.DBF", bytes);
    DBSERVER t("W", false);
    ASSERT_EQ(t.Status(), nullptr);
    ASSERT_EQ(t.Fields().size(), 1u);
    EXPECT_EQ(t.Fields()[0].length, 300);
    ASSERT_TRUE(t.Append());
    ASSERT_TRUE(t.FieldPut("A", rt::Value(std::string(400, 'x'))));
    EXPECT_EQ(t.FieldGet("A").AsText().size(), 300u);
}

TEST_F(TableFiles, RandomDamageNeverCrashesOrReadsPastTheFile) {
    MakeT();
    const std::string good = ReadBytes("T.DBF");
    // A fixed seed gives the same damage in every run, so a failing round can be repeated.
    std::mt19937 rng(3);
    int opened = 0;
    for (int round = 0; round < 400; ++round) {
        std::string bytes = good;
        // One to four bytes, all within the header and descriptors. Every fifth round also cuts
        // the file to a random shorter length, possibly to nothing.
        for (int n = 1 + rng() % 4; n > 0; --n) bytes[rng() % kHeader] = char(rng());
        if (round % 5 == 0) bytes.resize(rng() % bytes.size());
        WriteBytes("T.DBF", bytes);
        DBSERVER t("T", false);
        if (t.Status()) {
            EXPECT_EQ(t.Status()->Description(), "T.DBF is not a valid table");
            continue;
        }
        // Counted so that the test cannot pass by refusing every file, which would leave the reads
        // and writes below untried.
        ++opened;
        for (t.GoTop(); !t.Eof(); t.SkipNext())
            for (int f = 1; f <= t.FCount(); ++f) t.FieldGet(f);
        // The results are ignored: a damaged table may refuse the row or the value, and what
        // counts is that neither call crashes.
        t.Append();
        t.FieldPut(1, rt::Value("x"));
    }
    EXPECT_GT(opened, 0);
}

}  // namespace
}  // namespace rdd::testing
