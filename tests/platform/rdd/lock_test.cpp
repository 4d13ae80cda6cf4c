// Row and file locks between two objects of one process, and the locks that
// writes take by themselves.
#include "rdd_fixture.h"

#include "rdd/ntx/ntx_index.h"

namespace rdd::testing {
namespace {

class Locks : public TableDir {
protected:
    void SetUp() override {
        TableDir::SetUp();
        MakeEtch(3);
    }
};

TEST_F(Locks, ARowLockedByOneObjectCannotBeLockedOrWrittenByAnother) {
    DBSERVER a("ETCH"), b("ETCH");
    a.GoTo(2);
    b.GoTo(2);
    ASSERT_TRUE(a.RLock());
    EXPECT_FALSE(b.RLock());
    EXPECT_EQ(b.Status()->Description(), "Record 2 of ETCH.DBF is in use by another user");
    EXPECT_FALSE(b.FieldPut("LNAME", rt::Value("B")));
    EXPECT_FALSE(b.Delete());
    EXPECT_FALSE(b.FLock());
    EXPECT_FALSE(b.RLockVerify());
    b.GoTo(3);
    EXPECT_TRUE(b.RLock());  // other rows are free
    ASSERT_TRUE(a.Unlock(2));
    b.GoTo(2);
    EXPECT_TRUE(b.RLock());
}

TEST_F(Locks, RLockWithoutARowReleasesTheOthersAndWithARowAddsOne) {
    DBSERVER a("ETCH"), b("ETCH");
    ASSERT_TRUE(a.RLock(1));
    ASSERT_TRUE(a.RLock(2));
    a.GoTo(3);
    ASSERT_TRUE(a.RLock());  // lets go of 1 and 2
    EXPECT_TRUE(b.RLock(1));
    EXPECT_TRUE(b.RLock(2));
    EXPECT_FALSE(b.RLock(3));
    EXPECT_FALSE(b.RLock(4));  // no such row
}

TEST_F(Locks, FileLockExcludesRowLocksBothWays) {
    DBSERVER a("ETCH"), b("ETCH");
    ASSERT_TRUE(a.FLock());
    EXPECT_FALSE(b.RLock(1));
    EXPECT_FALSE(b.FLock());
    EXPECT_FALSE(b.Append());  // appending needs the new row, under the file lock
    EXPECT_EQ(b.RecCount(), 3);
    EXPECT_FALSE(b.RLock());   // the failed append left b on no row
    ASSERT_TRUE(a.FieldPut("LNAME", rt::Value("UNDER FILE LOCK")));
    ASSERT_TRUE(a.Unlock());
    EXPECT_TRUE(b.RLock(1));
    EXPECT_FALSE(a.FLock());
}

TEST_F(Locks, AWriteWithoutALockHoldsTheRowUntilItIsWritten) {
    DBSERVER a("ETCH"), b("ETCH");
    a.GoTo(1);
    b.GoTo(1);
    ASSERT_TRUE(a.FieldPut("LNAME", rt::Value("A")));  // takes the row lock itself
    EXPECT_FALSE(b.RLock());
    EXPECT_FALSE(b.FieldPut("LNAME", rt::Value("B")));
    a.SkipNext();  // written; the lock goes with it
    ASSERT_TRUE(b.RLockVerify());
    EXPECT_EQ(rt::Trim(b.FieldGet("LNAME").AsText()), "A");
}

TEST_F(Locks, ALockTakenRereadsTheRowSoOthersChangesSurvive) {
    // b has read row 1 before a changes it; b then locks the row (by writing,
    // by RLock of the current row or of its number, by FLock) and writes
    // another field.
    struct Case { const char* how; std::function<bool(DBSERVER&)> lock; };
    const Case cases[] = {
        {"write", [](DBSERVER&) { return true; }},
        {"RLock()", [](DBSERVER& t) { return t.RLock(); }},
        {"RLock(1)", [](DBSERVER& t) { return t.RLock(1); }},
        {"FLock()", [](DBSERVER& t) { return t.FLock(); }},
    };
    for (const Case& c : cases) {
        MakeEtch(3);
        {
            DBSERVER x("ETCH", false);
            ASSERT_TRUE(x.CreateIndex(FILESPEC("CODE.NTX"), "ETCH_CDE"));
        }
        DBSERVER a("ETCH"), b("ETCH");
        ASSERT_TRUE(a.SetIndex("CODE.NTX") && b.SetIndex("CODE.NTX"));
        a.GoTo(1);
        b.GoTo(1);
        ASSERT_TRUE(a.FieldPut("LNAME", rt::Value("A")));
        ASSERT_TRUE(a.Commit());
        a.Unlock();
        ASSERT_TRUE(c.lock(b)) << c.how;
        ASSERT_TRUE(b.FieldPut("ETCH_CDE", rt::Value("B")));
        ASSERT_TRUE(b.Commit());
        DBSERVER check("ETCH");
        EXPECT_EQ(rt::Trim(check.FieldGet("LNAME").AsText()), "A") << c.how;
        EXPECT_EQ(rt::Trim(check.FieldGet("ETCH_CDE").AsText()), "B") << c.how;
        // The index followed the row as the file held it: one entry a row.
        auto index = ntx::NtxIndex::Open("CODE.NTX", true, nullptr);
        ASSERT_NE(index, nullptr);
        std::vector<std::pair<std::string, uint32_t>> entries;
        for (const auto& e : index->All()) entries.emplace_back(rt::Trim(e.key), e.recno);
        EXPECT_EQ(entries, (std::vector<std::pair<std::string, uint32_t>>{{"B", 1}, {Code(2), 2}, {Code(3), 3}}))
            << c.how;
    }
}

TEST_F(Locks, CloseDropsEveryLock) {
    DBSERVER a("ETCH"), b("ETCH");
    ASSERT_TRUE(a.RLock(2));
    a.Close();
    EXPECT_TRUE(b.RLock(2));
    EXPECT_TRUE(b.Unlock());
    {
        DBSERVER c("ETCH");
        ASSERT_TRUE(c.FLock());
    }
    EXPECT_TRUE(b.FLock());
}

TEST_F(Locks, AppendsOfTwoObjectsTakeDifferentRowsAndBothSeeTheCount) {
    DBSERVER a("ETCH"), b("ETCH");
    ASSERT_TRUE(a.Append());
    ASSERT_TRUE(b.Append());
    EXPECT_EQ(a.RecNo(), 4);
    EXPECT_EQ(b.RecNo(), 5);
    EXPECT_EQ(a.RecCount(), 5);
    EXPECT_FALSE(a.RLock(5));  // b holds its new row
    a.GoBottom();
    EXPECT_EQ(a.RecNo(), 5);
}

}  // namespace
}  // namespace rdd::testing
