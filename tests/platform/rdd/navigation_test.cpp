// Moving in record order, with and without the deleted filter.
#include "rdd_fixture.h"

namespace rdd::testing {
namespace {

class Navigation : public TableDir {
protected:
    // Rows 1..6; rows in `deleted` are marked deleted.
    void MakeRows(std::initializer_list<int> deleted) {
        MakeEtch(6);
        // Opened unshared and only for the marking; the object is gone when the helper returns,
        // before the test opens its own.
        DBSERVER t("ETCH", false);
        for (int n : deleted) {
            t.GoTo(n);
            ASSERT_TRUE(t.Delete());
        }
    }
};

TEST_F(Navigation, DeletedFilterHidesRowsBothWays) {
    MakeRows({1, 3, 6});
    DBSERVER t("ETCH");
    // The setting changes while t stays open, so each walk has to go by its value at that time and
    // not by the one at the open.
    rt::settings().deleted = false;
    EXPECT_EQ(Forward(t), (std::vector<long>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Backward(t), (std::vector<long>{6, 5, 4, 3, 2, 1}));
    rt::settings().deleted = true;
    EXPECT_EQ(Forward(t), (std::vector<long>{2, 4, 5}));
    EXPECT_EQ(Backward(t), (std::vector<long>{5, 4, 2}));
}

TEST_F(Navigation, EofAndBofFollowTheConventions) {
    MakeRows({});
    DBSERVER t("ETCH");
    t.GoBottom();
    EXPECT_EQ(t.RecNo(), 6);
    t.SkipNext();
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(t.RecNo(), 7);  // one past the last row, blank fields
    EXPECT_EQ(t.FieldGet("LNAME"), rt::Value(std::string(25, ' ')));
    EXPECT_EQ(t.FieldGet("DLR_ID"), rt::Value(0));
    // A further skip at the end must not move on past row 7, or the step back below would miss row
    // 6.
    t.SkipNext();
    EXPECT_TRUE(t.Eof());
    t.SkipPrevious();  // from the end back onto the last row
    EXPECT_FALSE(t.Eof());
    EXPECT_EQ(t.RecNo(), 6);
    t.GoTop();
    t.SkipPrevious();  // before the first row: stays on it
    EXPECT_TRUE(t.Bof());
    EXPECT_EQ(t.RecNo(), 1);
    EXPECT_EQ(t.FieldGet("DLR_ID"), rt::Value(1));
    // From row 1 three on is 4, and two back is 2; a hundred on passes row 6 and stops at the end.
    t.Skip(3);
    EXPECT_EQ(t.RecNo(), 4);
    t.Skip(-2);
    EXPECT_EQ(t.RecNo(), 2);
    t.Skip(100);
    EXPECT_TRUE(t.Eof());
}

TEST_F(Navigation, GoToReachesDeletedRowsAndOutOfRangeGoesOffTheEnd) {
    MakeRows({3});
    rt::settings().deleted = true;
    DBSERVER t("ETCH");
    t.GoTo(3);
    EXPECT_EQ(t.RecNo(), 3);
    EXPECT_TRUE(t.Deleted());
    EXPECT_EQ(t.FieldGet("DLR_ID"), rt::Value(3));
    // GoTo ignores the filter, but skipping from the hidden row obeys it and finds the next
    // visible one.
    t.SkipNext();
    EXPECT_EQ(t.RecNo(), 4);
    // Zero, one past the last row, a negative number and one too big for 32 bits all end on 6 + 1
    // = 7.
    for (long n : {0L, 7L, -1L, 1L << 40}) {
        t.GoTo(n);
        EXPECT_TRUE(t.Eof()) << n;
        EXPECT_EQ(t.RecNo(), 7) << n;
    }
}

TEST_F(Navigation, EveryRowDeletedOrNoneAtAllLeavesEofAndBof) {
    MakeRows({1, 2, 3, 4, 5, 6});
    rt::settings().deleted = true;
    DBSERVER t("ETCH");
    // With no visible row, a move to either end has nowhere to stop, so both flags must be set
    // whichever way it came.
    for (auto move : {&DBSERVER::GoTop, &DBSERVER::GoBottom}) {
        (t.*move)();
        EXPECT_TRUE(t.Eof());
        EXPECT_TRUE(t.Bof());
    }
    EXPECT_EQ(t.RecCount(), 6);  // deleted rows still count
    Make("EMPTY.DBF", EtchFields());
    DBSERVER e("EMPTY");
    EXPECT_TRUE(e.Eof());
    EXPECT_TRUE(e.Bof());
    // The same rule as in a filled table: one past the count, here 0 + 1.
    EXPECT_EQ(e.RecNo(), 1);
    EXPECT_EQ(e.RecCount(), 0);
}

TEST_F(Navigation, ChangesReachTheFileWhenTheObjectMoves) {
    MakeRows({});
    DBSERVER writer("ETCH", true), reader("ETCH", true);
    writer.GoTo(2);
    ASSERT_TRUE(writer.RLock());
    ASSERT_TRUE(writer.FieldPut("LNAME", rt::Value("CHANGED")));
    reader.GoTo(2);
    EXPECT_EQ(rt::Trim(reader.FieldGet("LNAME").AsText()), "NAME2");  // not yet written
    // Leaving the row is what writes it. The reader then goes to row 2 again to fetch it anew.
    writer.SkipNext();
    reader.GoTo(2);
    EXPECT_EQ(rt::Trim(reader.FieldGet("LNAME").AsText()), "CHANGED");
}

TEST_F(Navigation, ASharedScanSeesWhatOtherObjectsOfTheProcessWrote) {
    MakeRows({});
    DBSERVER scanner("ETCH", true), writer("ETCH", true);
    scanner.GoTop();
    scanner.SkipNext();  // rows ahead may now be read in one block
    writer.GoTo(4);
    ASSERT_TRUE(writer.FieldPut("LNAME", rt::Value("WRITTEN")));
    ASSERT_TRUE(writer.Delete());
    // Moves the writer off row 4 so that its changes are in the file before the scan gets there.
    // The scanner stands on row 2, and two skips bring it to row 4, which it may have read ahead
    // before the change.
    writer.GoTop();
    scanner.SkipNext();
    scanner.SkipNext();
    EXPECT_EQ(scanner.RecNo(), 4);
    EXPECT_EQ(rt::Trim(scanner.FieldGet("LNAME").AsText()), "WRITTEN");
    EXPECT_TRUE(scanner.Deleted());
}

}  // namespace
}  // namespace rdd::testing
