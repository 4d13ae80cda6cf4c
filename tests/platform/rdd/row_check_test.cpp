// The row check: a row read through one table object is written later only
// while it still holds what was read, every byte of it. Another object
// changes, deletes or packs away the row in between, or packs a twin into
// its number that differs from it in one field only.
#include "rdd_fixture.h"

#include <functional>

namespace rdd::testing {
namespace {

class RowCheck : public TableDir {
protected:
    void SetUp() override {
        TableDir::SetUp();
        MakeEtch(3);
        DBSERVER t("ETCH", false);
        ASSERT_TRUE(t.CreateIndex(FILESPEC("ETCHNAME.NTX"), "LNAME"));
    }
    // A table object in the order of the last names.
    static std::unique_ptr<DBSERVER> Open() {
        auto t = std::make_unique<DBSERVER>("ETCH");
        EXPECT_TRUE(t->SetIndex(FILESPEC("ETCHNAME.NTX")) && t->SetOrder(1));
        return t;
    }
    // Row `recno` changed through another object, committed and let go.
    static void Change(long recno, const std::function<void(DBSERVER&)>& change) {
        auto b = Open();
        ASSERT_TRUE(b->GoTo(recno));
        change(*b);
        ASSERT_TRUE(b->Commit());
        ASSERT_TRUE(b->Unlock());
    }
};

struct HoldsCase {
    const char* name;
    long row;  // the row imaged
    std::function<void(DBSERVER&)> change;  // of the row imaged, through another object
    bool holds;                             // the image still holds
};
void PrintTo(const HoldsCase& c, std::ostream* os) { *os << c.name; }

void Put(DBSERVER& t, const char* field, const char* value) { ASSERT_TRUE(t.FieldPut(field, rt::Value(value))); }
void DeleteAndPack(DBSERVER& t, long recno) {
    ASSERT_TRUE(t.GoTo(recno) && t.Delete() && t.Commit() && t.FLock() && t.Pack() && t.Unlock());
}
// Row 3 made row 2's twin, the same in every field but FNAME (the same
// name, key and amount, another contract), then row 2 packed away: number
// 2 holds the twin.
void PackTwinIntoTwo(DBSERVER& t) {
    ASSERT_TRUE(t.GoTo(2));
    std::vector<rt::Value> values;
    for (int pos = 1; pos <= t.FCount(); ++pos) values.push_back(t.FieldGet(pos));
    ASSERT_TRUE(t.GoTo(3));
    for (int pos = 1; pos <= t.FCount(); ++pos) ASSERT_TRUE(t.FieldPut(t.FieldName(pos), values[size_t(pos - 1)]));
    Put(t, "FNAME", "TWIN");
    DeleteAndPack(t, 2);
}

const HoldsCase kHolds[] = {
    {"Unchanged", 2, [](DBSERVER&) {}, true},
    {"SameValueWrittenAgain", 2, [](DBSERVER& t) { Put(t, "ETCH_CDE", "CODE00002"); }, true},
    {"FieldWritten", 2, [](DBSERVER& t) { Put(t, "ETCH_CDE", "OTHER"); }, false},
    // Any field: neither the key nor one a window might show.
    {"OtherFieldWritten", 2, [](DBSERVER& t) { Put(t, "FNAME", "ANN"); }, false},
    {"KeyWritten", 2, [](DBSERVER& t) { Put(t, "LNAME", "AAA"); }, false},
    {"Deleted", 2, [](DBSERVER& t) { ASSERT_TRUE(t.Delete()); }, false},
    // Row 1 packed away: number 2 now holds row 3.
    {"NumberHoldsAnotherRow", 2, [](DBSERVER& t) { DeleteAndPack(t, 1); }, false},
    {"NumberHoldsATwin", 2, PackTwinIntoTwo, false},
    {"NumberPastTheEnd", 3, [](DBSERVER& t) { DeleteAndPack(t, 1); }, false},
};

class RowCheckHolds : public RowCheck, public ::testing::WithParamInterface<HoldsCase> {};

TEST_P(RowCheckHolds, ARowStillHoldsItsImageOnlyAsItWasRead) {
    const HoldsCase& c = GetParam();
    auto a = Open();
    ASSERT_TRUE(a->GoTo(c.row));
    const RowImage image = a->Image();
    ASSERT_EQ(image.recno, c.row);
    Change(c.row, c.change);
    EXPECT_EQ(a->StillHolds(image), c.holds);
    // The object stands on the row as read again, or past the end.
    EXPECT_EQ(a->Eof(), c.row > a->RecCount());
    if (!a->Eof()) {
        EXPECT_EQ(a->RecNo(), c.row);
    }
    // The same check under the lock, which only a held image keeps.
    EXPECT_EQ(a->LockUnchanged(image), c.holds ? DBSERVER::RowCheck::Held : DBSERVER::RowCheck::Changed);
    auto other = Open();
    EXPECT_EQ(other->RLock(c.row), a->RecCount() >= c.row && !c.holds);
}

INSTANTIATE_TEST_SUITE_P(Cases, RowCheckHolds, ::testing::ValuesIn(kHolds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RowCheck, AChangedRowIsNotLockedAndSaysSoAndALockHeldBeforeStays) {
    auto a = Open();
    ASSERT_TRUE(a->GoTo(2));
    const RowImage image = a->Image();
    Change(2, [](DBSERVER& t) { Put(t, "ETCH_CDE", "OTHER"); });
    ASSERT_EQ(a->LockUnchanged(image), DBSERVER::RowCheck::Changed);
    ASSERT_NE(a->Status(), nullptr);
    EXPECT_EQ(a->Status()->Description(), "Row 2 of ETCH.DBF was changed or deleted elsewhere since it was read");
    EXPECT_EQ(rt::RTrim(a->FieldGet("ETCH_CDE").AsText()), "OTHER");  // read again
    // Locked before the check, the row stays locked after it.
    ASSERT_TRUE(a->RLock(2));
    EXPECT_EQ(a->LockUnchanged(image), DBSERVER::RowCheck::Changed);
    EXPECT_FALSE(Open()->RLock(2));
}

TEST_F(RowCheck, ARowLockedElsewhereIsRefusedAndAnImageOfNoRowIsNeverHeld) {
    auto a = Open();
    ASSERT_TRUE(a->GoTo(2));
    const RowImage image = a->Image();
    auto b = Open();
    ASSERT_TRUE(b->RLock(2));
    EXPECT_EQ(a->LockUnchanged(image), DBSERVER::RowCheck::Refused);
    EXPECT_EQ(a->Status()->Description(), "Record 2 of ETCH.DBF is in use by another user");
    ASSERT_TRUE(b->Unlock());
    EXPECT_EQ(a->LockUnchanged(image), DBSERVER::RowCheck::Held);
    // Written under the lock the check took.
    ASSERT_TRUE(a->FieldPut("ETCH_CDE", rt::Value("MINE")) && a->Commit() && a->Unlock());
    ASSERT_TRUE(b->GoTo(2));
    EXPECT_EQ(rt::RTrim(b->FieldGet("ETCH_CDE").AsText()), "MINE");

    ASSERT_TRUE(a->GoBottom() && a->SkipNext() && a->Eof());
    const RowImage none = a->Image();
    EXPECT_EQ(none.recno, 0);
    EXPECT_FALSE(a->StillHolds(none));
    EXPECT_EQ(a->LockUnchanged(none), DBSERVER::RowCheck::Refused);
}

}  // namespace
}  // namespace rdd::testing
