// Appending, deleting, emptying and packing.
#include "rdd_fixture.h"

namespace rdd::testing {
namespace {

// Changes tables through DBSERVER, then checks both what the server answers and the bytes left in
// the file. Expected sizes are built from the layout: a 32-byte header, 32 bytes for each field,
// one closing byte, the rows and one end mark. ETCH has 11 fields and rows of 101 bytes, so its
// first row starts at 385. Files are read only after Commit, Close or the end of the server's
// scope, because rows may be held in memory until then. On shared opens a row is locked before its
// fields are written.
class Change : public TableDir {};

TEST_F(Change, AppendAddsABlankRowThatCommitPutsOnDisk) {
    MakeEtch(2);
    DBSERVER t("ETCH", true);
    ASSERT_TRUE(t.Append());
    EXPECT_EQ(t.RecNo(), 3);
    EXPECT_EQ(t.FieldGet("LNAME"), rt::Value(std::string(25, ' ')));
    EXPECT_EQ(t.FieldGet("AMT_DUE"), rt::Value::Decimal(0, 2));
    EXPECT_EQ(t.FieldGet("COMM_PD"), rt::Value(false));
    ASSERT_TRUE(t.RLock());
    ASSERT_TRUE(t.FieldPut("LNAME", rt::Value("SMITH")));
    ASSERT_TRUE(t.FieldPut("AMT_DUE", rt::Value::Decimal(125.5, 1)));
    ASSERT_TRUE(t.Commit());
    ASSERT_TRUE(t.Close());
    DBSERVER again("ETCH");
    EXPECT_EQ(again.RecCount(), 3);
    again.GoBottom();
    EXPECT_EQ(rt::Trim(again.FieldGet("LNAME").AsText()), "SMITH");
    // Stored with one decimal, read back with the field's two.
    EXPECT_EQ(again.FieldGet("AMT_DUE"), rt::Value::Decimal(125.5, 2));
    std::string bytes = ReadBytes("ETCH.DBF");
    EXPECT_EQ(bytes.back(), '\x1A');
    // Three rows: 385 + 303 + 1 = 689 bytes.
    EXPECT_EQ(bytes.size(), 32u + 11 * 32 + 1 + 3 * 101 + 1);
}

TEST_F(Change, NoRowNoChange) {
    MakeEtch(2);
    // Opened exclusively, so the refusals below come from the missing row and not from a missing
    // lock.
    DBSERVER t("ETCH", false);
    t.GoBottom();
    t.SkipNext();
    ASSERT_TRUE(t.Eof());
    EXPECT_FALSE(t.FieldPut("LNAME", rt::Value("GHOST")));
    EXPECT_EQ(t.Status()->Description(), "ETCH.DBF has no current record");
    EXPECT_FALSE(t.Delete());
    EXPECT_FALSE(t.RLock());
    EXPECT_EQ(t.RecCount(), 2);
    t.Close();
    // Still two rows, 588 bytes: the refused changes added nothing.
    EXPECT_EQ(ReadBytes("ETCH.DBF").size(), 32u + 11 * 32 + 1 + 2 * 101 + 1);
}

TEST_F(Change, DeleteAndRecallMarkTheRow) {
    MakeEtch(3);
    {
        DBSERVER t("ETCH", true);
        t.GoTo(2);
        ASSERT_TRUE(t.Delete());  // takes the row lock it needs
        EXPECT_TRUE(t.Deleted());
        t.GoTo(3);
        ASSERT_TRUE(t.Delete());
        ASSERT_TRUE(t.Recall());
    }
    std::string bytes = ReadBytes("ETCH.DBF");
    size_t header = 32 + 11 * 32 + 1;
    // The first byte of a row is its mark, a star for deleted and a space for live. Rows 1 to 3
    // start at 385, 486 and 587.
    EXPECT_EQ(bytes[header], ' ');
    EXPECT_EQ(bytes[header + 101], '*');
    EXPECT_EQ(bytes[header + 2 * 101], ' ');
}

TEST_F(Change, ZapOnlyOnAnExclusiveOpen) {
    MakeEtch(3);
    {
        DBSERVER shared("ETCH", true);
        // Even a lock on the whole file does not permit Zap, though it is enough for Pack.
        ASSERT_TRUE(shared.FLock());
        EXPECT_FALSE(shared.Zap());
        EXPECT_EQ(shared.Status()->Description(), "ETCH.DBF is not open exclusively");
        EXPECT_EQ(shared.RecCount(), 3);
    }
    DBSERVER t("ETCH", false);
    ASSERT_TRUE(t.Zap());
    EXPECT_EQ(t.RecCount(), 0);
    // An empty table is at both ends at once.
    EXPECT_TRUE(t.Eof() && t.Bof());
    ASSERT_TRUE(t.Append());
    EXPECT_EQ(t.RecNo(), 1);
    t.Close();
    EXPECT_EQ(ReadBytes("ETCH.DBF").size(), 32u + 11 * 32 + 1 + 101 + 1);
}

TEST_F(Change, PackDropsDeletedRowsInOrder) {
    MakeEtch(6);
    {
        DBSERVER shared("ETCH", true);
        for (int n : {1, 4, 5}) {
            shared.GoTo(n);
            ASSERT_TRUE(shared.Delete());
        }
        EXPECT_FALSE(shared.Pack());  // neither exclusive nor locked
        EXPECT_EQ(shared.Status()->Description(), "ETCH.DBF is neither open exclusively nor locked");
        ASSERT_TRUE(shared.FLock());
        std::vector<std::pair<long, long>> progress;
        // Pack reports through the callback set here; the test asks only that it is called, not
        // how often.
        shared.SetOrderCondition([&](long n, long total) { progress.emplace_back(n, total); });
        ASSERT_TRUE(shared.Pack());
        EXPECT_FALSE(progress.empty());
        EXPECT_EQ(shared.RecCount(), 3);
    }
    DBSERVER t("ETCH", false);
    std::vector<int> ids;
    for (t.GoTop(); !t.Eof(); t.SkipNext()) {
        EXPECT_FALSE(t.Deleted());
        ids.push_back(int(t.FieldGet("DLR_ID").AsInt()));
    }
    // DLR_ID matches the original row number, so 2, 3, 6 shows that the survivors kept their order
    // after 1, 4 and 5 went.
    EXPECT_EQ(ids, (std::vector<int>{2, 3, 6}));
    EXPECT_EQ(ReadBytes("ETCH.DBF").size(), 32u + 11 * 32 + 1 + 3 * 101 + 1);
}

TEST_F(Change, ExclusiveAppendsCollectAndReachTheFileOnCommit) {
    Make("T.DBF", {{"N", 'N', 6, 0}});
    DBSERVER t("T", false);
    for (int i = 1; i <= 20000; ++i) {
        ASSERT_TRUE(t.Append());
        ASSERT_TRUE(t.FieldPut("N", rt::Value(i)));
    }
    EXPECT_EQ(t.RecCount(), 20000);
    // Read before Commit, so a row must be readable even while it is still collected in memory.
    t.GoTo(12345);
    EXPECT_EQ(t.FieldGet("N"), rt::Value(12345));
    ASSERT_TRUE(t.Commit());
    std::string bytes = ReadBytes("T.DBF");
    EXPECT_EQ(bytes.size(), 32u + 32 + 1 + 20000 * 7 + 1);
    // A row is 7 bytes, the mark and six digits' width. The last starts at 65 + 19999 * 7 =
    // 140058: one space is the mark, the other pads the number.
    EXPECT_EQ(bytes.substr(32 + 32 + 1 + 19999 * 7, 7), "  20000");
}

TEST_F(Change, ALongerFileThanItsCountIsReadAndAppendedOver) {
    // What a writer killed between a row and the header's count leaves.
    MakeEtch(2);
    std::string bytes = ReadBytes("ETCH.DBF");
    bytes.pop_back();
    // A whole extra row goes in before a new end mark, while the header still counts two.
    bytes += std::string(101, 'Z') + "\x1A";
    WriteBytes("ETCH.DBF", bytes);
    DBSERVER t("ETCH", true);
    ASSERT_EQ(t.Status(), nullptr);
    EXPECT_EQ(t.RecCount(), 2);
    ASSERT_TRUE(t.Append());
    // The header's count decides, so the new row takes the place of the stray one, and its blanks
    // must replace every Z.
    EXPECT_EQ(t.RecNo(), 3);
    EXPECT_EQ(t.FieldGet("LNAME"), rt::Value(std::string(25, ' ')));
}

}  // namespace
}  // namespace rdd::testing
