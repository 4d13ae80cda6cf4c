/*
 * Exercises the numbered text cache behind SETLITERAL and the exact array search ASCANEXACT. The
 * cache keeps its texts between calls, so the LiteralCache fixture reloads it before and after
 * each test; within a test the calls build on one another, since a set returns the text it
 * replaces and later reads see the new one. The search is driven from a table of ScanCase rows and
 * from two callables.
 */
#include "controls/engine/literal_cache.h"

#include "runtime/nation.h"
#include "runtime/settings.h"

#include <gtest/gtest.h>

#include <ostream>

#include <vector>

namespace {

using controls::ASCANEXACT;
using controls::INITLITERALCACHE;
using controls::SETLITERAL;

class LiteralCache : public ::testing::Test {
protected:
    void SetUp() override { INITLITERALCACHE(); }
    void TearDown() override { INITLITERALCACHE(); }
    // As a member it is destroyed after TearDown has run, so a nation chosen by a test is still in
    // force during the closing INITLITERALCACHE.
    rt::SettingsGuard guard_;
};

TEST_F(LiteralCache, SlotsHoldTheNationMessages) {
    EXPECT_EQ(SETLITERAL(0x2001), "T");
    EXPECT_EQ(SETLITERAL(0x2003), "TRUE");
    EXPECT_EQ(SETLITERAL(0x2008), "NO");
    EXPECT_EQ(SETLITERAL(0x2009), "");  // slot 9 is empty until set
    EXPECT_EQ(SETLITERAL(0x2009, "NINE"), "");
    EXPECT_EQ(SETLITERAL(0x2009), "NINE");
}

TEST_F(LiteralCache, SetReturnsThePreviousTextAndForceEmpties) {
    EXPECT_EQ(SETLITERAL(0x2001, "V"), "T");
    EXPECT_EQ(SETLITERAL(0x2001), "V");
    EXPECT_EQ(SETLITERAL(0x2001, std::nullopt, rt::Value(true)), "V");
    EXPECT_EQ(SETLITERAL(0x2001), "");
    EXPECT_EQ(SETLITERAL(0x200A, "TEN", rt::Value("yes")), "");  // a force that is no logic counts as false
    EXPECT_EQ(SETLITERAL(0x200A, std::nullopt, rt::Value(1)), "TEN");
    EXPECT_EQ(SETLITERAL(0x200A), "TEN");
}

TEST_F(LiteralCache, BadNumbersGiveEmptyAndChangeNothing) {
    EXPECT_EQ(SETLITERAL(rt::Value("0x2001"), "X"), "");
    EXPECT_EQ(SETLITERAL(0x2000, "X"), "");
    EXPECT_EQ(SETLITERAL(0x200B, "X"), "");
    // 8193.5 lies between two slots and is refused rather than cut down to 0x2001, whose text the
    // last line finds unchanged.
    EXPECT_EQ(SETLITERAL(rt::Value(0x2001 + 0.5, 1), "X"), "");
    EXPECT_EQ(SETLITERAL(0x2001), "T");
}

TEST_F(LiteralCache, ReloadsWhenTheNationModuleChanges) {
    // The eight texts fill slots 1 to 8 in order, so W is read at 0x2001 and JA, the seventh, at
    // 0x2007.
    rt::RegisterNation({"Deutsch", {}, {}, {"W", "F", "WAHR", "FALSCH", "J", "N", "JA", "NEIN"}});
    SETLITERAL(0x2001, "V");
    SETLITERAL(0x2009, "NINE");
    rt::settings().nation = "Deutsch";
    EXPECT_EQ(SETLITERAL(0x2001), "W");  // what was set is lost
    EXPECT_EQ(SETLITERAL(0x2009), "");
    EXPECT_EQ(SETLITERAL(0x2007), "JA");
}

struct ScanCase {
    std::vector<rt::Value> array;
    rt::Value value;
    std::optional<int> start, count;
    int expected;
};

void PrintTo(const ScanCase& c, std::ostream* os) {
    const auto opt = [](std::optional<int> n) { return n ? std::to_string(*n) : std::string("-"); };
    *os << "'" << c.value.ToString() << "' from " << opt(c.start) << " over " << opt(c.count) << " in " << c.array.size();
}

class AScanExact : public ::testing::TestWithParam<ScanCase> {};

TEST_P(AScanExact, FirstExactMatch) {
    const ScanCase& c = GetParam();
    EXPECT_EQ(ASCANEXACT(c.array, c.value, c.start, c.count), c.expected);
}

// T stands at positions 2 and 4, so a result tells which end the search came from.
const std::vector<rt::Value> kWords{"TRUE", "T", "YES", "T", rt::Value(5)};

// A negative count searches backwards: -5 visits positions 5 and 4 and stops at the T there, while
// -3 visits 5, 4 and 3 and so misses TRUE at 1.
INSTANTIATE_TEST_SUITE_P(Table, AScanExact, ::testing::Values(
    ScanCase{kWords, "T", {}, {}, 2},
    ScanCase{kWords, "TR", {}, {}, 0},          // no partial match
    ScanCase{kWords, "TRUE ", {}, {}, 0},       // no match with trailing blanks
    ScanCase{kWords, "T", 3, {}, 4},
    ScanCase{kWords, "T", {}, -5, 4},           // backwards from the last element
    ScanCase{kWords, "TRUE", {}, -3, 0},        // ... over three elements only
    ScanCase{kWords, "YES", 1, 2, 0},           // count used up
    ScanCase{kWords, rt::Value(5.0, 2), {}, {}, 5},
    ScanCase{kWords, "5", {}, {}, 0},
    ScanCase{kWords, "T", 6, {}, 0},            // start past the end
    ScanCase{kWords, "T", 0, {}, 0},            // start below 1
    ScanCase{{}, "T", {}, {}, 0}));

TEST(AScanExactBlock, TestInPlaceOfValue) {
    EXPECT_EQ(ASCANEXACT(kWords, [](const rt::Value& v) { return v.IsNumber(); }), 5);
    EXPECT_EQ(ASCANEXACT(kWords, [](const rt::Value& v) { return v.AsText().size() == 3; }), 3);
}

}  // namespace
