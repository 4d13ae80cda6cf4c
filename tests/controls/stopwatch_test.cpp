// The timer field's count: each style, runs added up across a pause, and a
// run across midnight.
#include "controls/engine/stopwatch.h"

#include <gtest/gtest.h>

namespace {

using controls::Stopwatch;

// Passes a fixed clock text, which style 0 shows as it is. When Refresh returns nothing, the
// marker "(unchanged)" keeps that apart from any real text.
std::string Shown(const Stopwatch& w, double now) {
    const auto v = w.Refresh(now, "12:34:56");
    return v ? v->ToString() : "(unchanged)";
}

TEST(Stopwatch, ARunShownInEachStyle) {
    struct Case {
        int style;
        double seconds;
        const char* shown;
    } cases[] = {
        {0, 90, "12:34:56"},   {1, 90, "90"},  {2, 90, "1"},    {3, 90, "1.50"},
        {1, 59.9, "59"},       {2, 59.9, "0"}, {3, 59.9, "1.00"}, {3, 61, "1.02"},
        {4, 90, "(unchanged)"}, {-1, 90, "(unchanged)"},
    };
    // Styles 1 and 2 cut off fractions, so 59.9 seconds show "59" and "0". Style 3 shows minutes
    // rounded to two decimals: 61 / 60 gives "1.02" and 59.9 / 60 gives "1.00".
    for (const Case& k : cases) {
        SCOPED_TRACE("style " + std::to_string(k.style) + " after " + std::to_string(k.seconds));
        Stopwatch w;
        w.NSTYLE = k.style;
        w.Start(1000);
        EXPECT_EQ(Shown(w, 1000 + k.seconds), k.shown);
    }
}

TEST(Stopwatch, RunsAddUpAndThePauseIsNotCounted) {
    Stopwatch w;
    w.Start(100);
    w.Start(110);  // running: not restarted
    w.Stop(130);
    // 130 - 100; a restart at 110 would have left 20.
    EXPECT_EQ(w.NELAPSED, 30);
    w.Stop(500);  // stopped: nothing
    EXPECT_EQ(w.NELAPSED, 30);
    w.Start(1000);
    // 30 from the first run plus 1045 - 1000.
    EXPECT_EQ(Shown(w, 1045), "75");
    w.Reset();
    EXPECT_FALSE(w.running);
    EXPECT_EQ(w.NELAPSED, 0);
    EXPECT_EQ(w.FSTARTTIME, 0);
}

TEST(Stopwatch, ARunAcrossMidnightCountsOn) {
    Stopwatch w;
    // The clock restarts at 0 at midnight, so the later reading is smaller than the start: 30
    // seconds before midnight plus 15 after it make 45.
    w.Start(86400 - 30);  // 23:59:30
    EXPECT_EQ(Shown(w, 15), "45");
    w.Stop(20);
    EXPECT_EQ(w.NELAPSED, 50);
}

}  // namespace
