// Appending delimited text files, trusted or not.
#include "rdd_fixture.h"

#include <filesystem>

namespace rdd::testing {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Imports delimited text into a table and compares the rows that result. Most cases use three text
// fields of width 10, so that only the splitting of lines and values is tested; others cover typed
// fields, failures, locking and the upkeep of indexes. The text is written to disk first, appended
// through an open table, and then read back through the same table or a newly opened one.
struct ImportCase {
    const char* name;
    std::string text;
    Rows rows;  // DTE, NAME, AMOUNT of each new row, trailing blanks trimmed
};

void PrintTo(const ImportCase& c, std::ostream* os) { *os << c.name; }

class Import : public TableDir {
protected:
    // The base class must set up first, since the table is made in the directory it provides.
    void SetUp() override {
        TableDir::SetUp();
        Make("RFILE.DBF", {{"DTE", 'C', 10, 0}, {"NAME", 'C', 10, 0}, {"AMOUNT", 'C', 10, 0}});
    }
    Rows Read() {
        DBSERVER t("RFILE", true, true);
        Rows rows;
        for (t.GoTop(); !t.Eof(); t.SkipNext()) {
            rows.push_back({});
            // Fields come back padded to their full width, so the blanks are trimmed to let the
            // cases list bare values. Blanks in front stay and are compared.
            for (int i = 1; i <= 3; ++i) rows.back().push_back(rt::RTrim(t.FieldGet(i).AsText()));
        }
        return rows;
    }
};

class ImportText : public Import, public ::testing::WithParamInterface<ImportCase> {};

TEST_P(ImportText, OneRowPerLineCutToTheFields) {
    WriteBytes("in.csv", GetParam().text);
    DBSERVER t("RFILE");
    ASSERT_TRUE(t.AppendDelimited("in.csv", ","));
    EXPECT_EQ(t.Status(), nullptr);
    // Closed first, so that Read sees what reached the file through a table object of its own.
    t.Close();
    EXPECT_EQ(Read(), GetParam().rows);
}

// A quote left open ends with its line, so the next line is still a row. Blanks before an opening
// quote are dropped, but those before a plain value are kept, as in " b". Only a 0x1A that is the
// file's last byte is an end mark: of the two closing the longer case, one remains as a value. The
// NUL case passes its length, 8, because a string built from the bare literal would stop at the
// NUL. Literals are split after some hex escapes, which would otherwise take in a following letter
// such as "b" as another digit.
INSTANTIATE_TEST_SUITE_P(Files, ImportText, ::testing::Values(
    ImportCase{"Plain", "01/02/2024,SMITH,100.00\n01/03/2024,JONES,5\n",
               {{"01/02/2024", "SMITH", "100.00"}, {"01/03/2024", "JONES", "5"}}},
    ImportCase{"CrLfAndNoFinalNewline", "a,b,c\r\nd,e,f", {{"a", "b", "c"}, {"d", "e", "f"}}},
    ImportCase{"EmptyLinesSkipped", "\n\na,b,c\n\r\n  \n", {{"a", "b", "c"}}},
    ImportCase{"Quotes", "\"x,y\",\"say \"\"hi\"\"\",\"\"\n", {{"x,y", "say \"hi\"", ""}}},
    ImportCase{"UnclosedQuote", "\"abc,def\nnext,1,2\n", {{"abc,def", "", ""}, {"next", "1", "2"}}},
    ImportCase{"ValuesCut", "12345678901234,b,c,EXTRA,MORE\n", {{"1234567890", "b", "c"}}},
    ImportCase{"FewerValues", "only\n", {{"only", "", ""}}},
    ImportCase{"NulBytes", std::string("a\0b,c,d\n", 8), {{"a b", "c", "d"}}},
    ImportCase{"EndOfFileMark", "a,b,c\n\x1A", {{"a", "b", "c"}}},
    ImportCase{"EndOfFileMarkElsewhereKept", "a\x1A" "b,\x1A,c\x1A\n\x1A\x1A",
               {{"a\x1A" "b", "\x1A", "c\x1A"}, {"\x1A", "", ""}}},
    ImportCase{"ByteOrderMarkAtTheStartSkipped", "\xEF\xBB\xBF" "01/02/2024,A,1\n\xEF\xBB\xBF" "x,y,z\n",
               {{"01/02/2024", "A", "1"}, {"\xEF\xBB\xBF" "x", "y", "z"}}},
    ImportCase{"ByteOrderMarkOnly", "\xEF\xBB\xBF", {}},
    ImportCase{"ShortFileLikeAMark", "\xEF\xBB", {{"\xEF\xBB", "", ""}}},
    ImportCase{"BlanksBeforeAnOpeningQuote", "a, \"SMITH, JR\",\t \"x,y\"\n b , \"\"\"q\"\"\"\n",
               {{"a", "SMITH, JR", "x,y"}, {" b", "\"q\"", ""}}},
    ImportCase{"VeryLongLine", std::string(3'000'000, 'x') + ",b\nc\n",
               {{"xxxxxxxxxx", "b", ""}, {"c", "", ""}}},
    ImportCase{"Windows1252", "Jos\xE9,M\xFCller,\x80" "5\n", {{"Jos\xE9", "M\xFCller", "\x80" "5"}}},
    ImportCase{"Empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Import, ImportingTwiceDoublesTheRows) {
    WriteBytes("in.csv", "a,b,c\nd,e,f\n");
    DBSERVER t("RFILE");
    ASSERT_TRUE(t.AppendDelimited("in.csv"));
    // The name differs from the file's in letter case and must still find it. Nothing is checked
    // for duplicates: two rows twice make four.
    ASSERT_TRUE(t.AppendDelimited("IN.CSV"));
    EXPECT_EQ(t.RecCount(), 4);
}

TEST_F(Import, TypedFieldsParseTheirValues) {
    Make("TYPED.DBF", {{"N", 'N', 8, 2}, {"D", 'D', 8, 0}, {"L", 'L', 1, 0}, {"C", 'C', 3, 0}});
    // A value that does not fit its field leaves that field blank and the import goes on: 1e9
    // needs more than eight characters, yet its row is added. Dates are taken both as 20240131 and
    // as 01/31/2024, and blanks around a number are ignored.
    WriteBytes("in.csv", "12.5,20240131,T,abc\n1e9,not a date,x,\n -3 ,01/31/2024,y,z\n");
    DBSERVER t("TYPED", false);
    ASSERT_TRUE(t.AppendDelimited("in.csv"));
    t.GoTop();
    EXPECT_EQ(t.FieldGet("N"), rt::Value::Decimal(12.5, 2));
    EXPECT_EQ(t.FieldGet("D").AsDate(), rt::Date::FromYmd(2024, 1, 31));
    EXPECT_TRUE(t.FieldGet("L").AsLogic());
    t.SkipNext();
    EXPECT_EQ(t.FieldGet("N"), rt::Value::Decimal(0, 2));  // too wide: left blank
    EXPECT_TRUE(t.FieldGet("D").AsDate().IsEmpty());
    EXPECT_FALSE(t.FieldGet("L").AsLogic());
    t.SkipNext();
    EXPECT_EQ(t.FieldGet("N"), rt::Value::Decimal(-3, 2));
    EXPECT_EQ(t.FieldGet("D").AsDate(), rt::Date::FromYmd(2024, 1, 31));
}

TEST_F(Import, UnreadableFilesAnswerFalseWithAStatus) {
    DBSERVER t("RFILE");
    EXPECT_FALSE(t.AppendDelimited("missing.csv"));
    EXPECT_EQ(t.Status()->Description(), "missing.csv not found");
    std::filesystem::create_directory("folder.csv");
    EXPECT_FALSE(t.AppendDelimited("folder.csv"));
    EXPECT_EQ(t.Status()->Description(), "folder.csv cannot be read");
    // Neither failure may leave a row behind.
    EXPECT_EQ(t.RecCount(), 0);
}

TEST_F(Import, RefusedWhileAnotherObjectHoldsTheFileLock) {
    WriteBytes("in.csv", "a,b,c\n");
    // Two table objects in one process: the lock belongs to the object, so the second is refused
    // as another user would be.
    DBSERVER holder("RFILE"), t("RFILE");
    ASSERT_TRUE(holder.FLock());
    EXPECT_FALSE(t.AppendDelimited("in.csv"));
    EXPECT_EQ(t.Status()->Description(), "RFILE.DBF is in use by another user");
    holder.Unlock();
    EXPECT_TRUE(t.AppendDelimited("in.csv"));
    // The holder was open before the import and must count the row the other object added.
    EXPECT_EQ(holder.RecCount(), 1);
}

TEST_F(Import, ImportedRowsEnterTheOrders) {
    WriteBytes("in.csv", "3,c\n1,a\n2,b\n");
    {
        DBSERVER t("RFILE", false);
        ASSERT_TRUE(t.CreateIndex(FILESPEC("NAME.NTX"), "NAME"));
        // The index is already open here, so the import itself has to add the keys. The table is
        // opened again below to look them up in the file.
        ASSERT_TRUE(t.AppendDelimited("in.csv"));
    }
    DBSERVER t("RFILE");
    t.SetIndex("NAME.NTX");
    t.SetOrder(1);
    ASSERT_TRUE(t.Seek(rt::Value("b")));
    // Rows are numbered in file order, c, a, b, so "b" is row 3 although its key sorts second.
    EXPECT_EQ(t.RecNo(), 3);
}

// A unique order gives a key to the first imported row that holds it, taking
// it over from a row marked deleted; the rows after it of the same key get
// no entry, whether in the same batch or not.
TEST_F(Import, AUniqueOrderGivesAKeyToTheFirstLiveRowThatHoldsIt) {
    WriteBytes("in.csv", "1,a\n");
    WriteBytes("again.csv", "2,a\n3,a\n");
    {
        DBSERVER t("RFILE", false);
        // Row 1 is marked deleted before the unique index is built. The two imports then add rows
        // 2 and 3, and 4 and 5, all with key "a", and only row 2 may hold the entry.
        ASSERT_TRUE(t.AppendDelimited("in.csv") && t.GoTo(1) && t.Delete() && t.Commit());
        ASSERT_TRUE(t.CreateIndex(FILESPEC("NAME.NTX"), "NAME", true));
        ASSERT_TRUE(t.AppendDelimited("again.csv") && t.AppendDelimited("again.csv"));
    }
    // With the filter off, a leftover entry of deleted row 1 would show up in the walk; with it
    // on, row 2 must still be found.
    for (bool filter : {false, true}) {
        rt::settings().deleted = filter;
        DBSERVER t("RFILE");
        ASSERT_TRUE(t.SetIndex("NAME.NTX") && t.SetOrder(1));
        EXPECT_TRUE(t.Seek(rt::Value("a")) && t.RecNo() == 2) << "filter " << filter << ": row " << t.RecNo();
        EXPECT_EQ(Forward(t), std::vector<long>{2}) << "filter " << filter;
    }
}

}  // namespace
}  // namespace rdd::testing
