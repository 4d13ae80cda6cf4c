// Dealer look-ups by number and by etch account, the date stamp and the
// transfer file's name stem.
#include "frame_fixture.h"

#include "frame/dealers/datestamp.h"
#include "frame/dealers/lookups.h"

#include "rdd/filespec.h"

#include <cstdio>

namespace frametest {
namespace {

// Checks the look-ups that turn a dealer number into an etch account and an account into a dealer,
// then the date stamp and the file name built on it. The look-up tests share three dealers, two of
// them with the same account, and take the table away in two ways to see the not-found values come
// back. The stamp and file name tests need no dealers; the latter set today's date by hand and put
// it back afterwards.
class Lookups : public FrameTest {
protected:
    Lookups() {
        AddDealer(7, "ACME MOTORS", "45");
        AddDealer(12, "BAYSIDE AUTO", "AB123XYZ");
        AddDealer(3, "SECOND ACME", "45");
    }
};

TEST_F(Lookups, EtchAccountByDealerNumberAsStored) {
    // The account comes back padded to ten characters: "45" with eight blanks, "AB123XYZ" with
    // two.
    EXPECT_EQ(frame::ASSIGNETCH_ID(7), "45        ");
    EXPECT_EQ(frame::ASSIGNETCH_ID(12), "AB123XYZ  ");
    EXPECT_EQ(frame::ASSIGNETCH_ID(0), "Not a Recognized Dealer");
    EXPECT_EQ(frame::ASSIGNETCH_ID(99), "Not a Recognized Dealer");
}

TEST_F(Lookups, DealerByAccountMatchesTheAccountsBeginning) {
    // Two dealers share account 45: the first in account order is found.
    EXPECT_EQ(frame::DEALER_NAME("45"), "ACME MOTORS");
    // A five-character account of an etch row, blanks included.
    EXPECT_EQ(frame::DEALER_NAME("45   "), "ACME MOTORS");
    // "AB123" is only the start of the stored "AB123XYZ", and that is enough for a match.
    EXPECT_EQ(frame::DEALER_NAME("AB123"), "BAYSIDE AUTO");
    EXPECT_TRUE(frame::GOOD_DEALER("AB123"));
    EXPECT_EQ(frame::DEALER_NAME("ZZ"), "Not a Recognized Dealer");
    EXPECT_FALSE(frame::GOOD_DEALER("ZZ"));
}

TEST_F(Lookups, DealerTableThatCannotBeOpenedGivesTheNotFoundValues) {
    // The holder keeps NAME open without sharing it, so the look-ups cannot open it. They must
    // answer as for an unknown dealer and show no message box.
    Holder holder("NAME", false, [](rdd::DBSERVER&) { return true; });
    ASSERT_TRUE(holder.Holding());
    EXPECT_EQ(frame::ASSIGNETCH_ID(7), "Not a Recognized Dealer");
    EXPECT_EQ(frame::DEALER_NAME("45"), "Not a Recognized Dealer");
    EXPECT_FALSE(frame::GOOD_DEALER("45"));
    EXPECT_TRUE(boxes_.Shown().empty());
}

TEST_F(Lookups, MissingDealerTableGivesTheNotFoundValues) {
    std::remove(rdd::FILESPEC("Name.dbf").Resolve().c_str());
    EXPECT_EQ(frame::ASSIGNETCH_ID(7), "Not a Recognized Dealer");
    EXPECT_FALSE(frame::GOOD_DEALER("45"));
}

struct StampCase {
    int year, month, day;
    const char* stamp;
};

void PrintTo(const StampCase& c, std::ostream* os) { *os << c.stamp; }

class MonthYear : public ::testing::TestWithParam<StampCase> {};

TEST_P(MonthYear, RunsMonthDayAndYearTogether) {
    const StampCase& c = GetParam();
    // A year of 0 stands for the empty date, whose three parts are each written as 0, giving
    // "000".
    const rt::Date d = c.year ? rt::Date::FromYmd(c.year, c.month, c.day) : rt::Date();
    EXPECT_EQ(frame::MONTHYEAR(d), c.stamp);
}

// Month and day are not padded, so different days can share a stamp: January 11 and November 1 of
// 2006 both give "1112006".
INSTANTIATE_TEST_SUITE_P(Dates, MonthYear,
                         ::testing::Values(StampCase{2006, 3, 7, "372006"}, StampCase{2006, 12, 21, "12212006"},
                                           StampCase{2006, 1, 11, "1112006"}, StampCase{2006, 11, 1, "1112006"},
                                           StampCase{2006, 10, 25, "10252006"}, StampCase{0, 0, 0, "000"}),
                         [](const ::testing::TestParamInfo<StampCase>& info) {
                             // Named by day and month, not by stamp, because test names must be
                             // unique and two of the stamps are equal.
                             const StampCase& c = info.param;
                             return c.year ? "Day" + std::to_string(c.day) + "Month" + std::to_string(c.month)
                                           : std::string("EmptyDate");
                         });

class MakeFileName : public ::testing::Test {
protected:
    // The date set for testing outlives a single test, so it is reset here even when a check has
    // failed.
    ~MakeFileName() override { rt::SetTodayForTesting(rt::Date()); }
};

TEST_F(MakeFileName, TrimmedNameAndTodaysStamp) {
    rt::SetTodayForTesting(rt::Date::FromYmd(2006, 3, 7));
    EXPECT_EQ(frame::MAKEFILENAME("  12  "), "12_372006");
    EXPECT_EQ(frame::MAKEFILENAME("123"), "123_372006");
    rt::SetTodayForTesting(rt::Date::FromYmd(2006, 12, 21));
    EXPECT_EQ(frame::MAKEFILENAME("AB12      "), "AB12_12212006");
}

}  // namespace
}  // namespace frametest
