// Lock retries against a row or file held by another table object.
#include "programfolder.h"

#include "frame/locks.h"

#include "rdd/dbserver.h"

namespace {

class LocksTest : public frametest::ProgramFolder {
protected:
    void SetUp() override {
        AddContract("TIRE", 1);
        AddContract("TIRE", 2);
    }
};

TEST_F(LocksTest, LocksTakeTheFirstFreeAttempt) {
    rdd::DBSERVER table("TIRE");
    EXPECT_TRUE(frame::RECORDLOCK(table));
    table.Unlock();
    EXPECT_TRUE(frame::RECORDLOCKVERIFY(table, 3));
    table.Unlock();
    EXPECT_TRUE(frame::FILELOCK(table, 3));
}

TEST_F(LocksTest, ALockHeldElsewhereFailsEveryAttempt) {
    rdd::DBSERVER mine("TIRE"), theirs("TIRE");
    ASSERT_TRUE(theirs.RLock(1));
    EXPECT_FALSE(frame::RECORDLOCK(mine, 3));
    EXPECT_FALSE(frame::RECORDLOCKVERIFY(mine, 3));
    EXPECT_FALSE(frame::FILELOCK(mine, 3));  // a row lock elsewhere keeps the file lock away
    mine.SkipNext();
    EXPECT_TRUE(frame::RECORDLOCK(mine, 3));  // another row is free
}

TEST_F(LocksTest, NoAttemptsNoLock) {
    rdd::DBSERVER table("TIRE"), other("TIRE");
    EXPECT_FALSE(frame::RECORDLOCK(table, 0));
    EXPECT_FALSE(frame::FILELOCK(table, -1));
    EXPECT_TRUE(other.RLock(1));  // nothing was taken
}

}  // namespace
