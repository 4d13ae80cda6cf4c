// The timer field over a fake clock: each style refreshed by the field's
// timer, stop and start adding up, reset, a run across midnight, and the
// interval taking effect at the next start.
#include "fixture.h"

#include "controls/timersle.h"

#include "gui/cp1252.h"
#include "runtime/clock.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>

namespace controlstest {
namespace {

using controls::TIMERSLE;

class TimerField : public WidgetTest {
protected:
    ~TimerField() override { rt::SetSecondsForTesting(-1); }
    TIMERSLE* Field(int style) {
        auto* f = Make<TIMERSLE>(10, 50);
        f->STYLE(style);
        return f;
    }
    // The clock stands at `seconds` when the timer next fires.
    void At(double seconds) {
        rt::SetSecondsForTesting(seconds);
        Settle();
    }
    std::string Shown(TIMERSLE* f) { return rt::Trim(gui::FromQt(f->Edit()->text())); }
    gui::testing::FastClock clock{0};
};

TEST_F(TimerField, EachStyleShowsTheRunAtTheNextRefresh) {
    struct Case {
        int style;
        const char* shown;  // 90 seconds into the run
    } cases[] = {{0, "10:01:30"}, {1, "90"}, {2, "1"}, {3, "1.50"}, {7, "unchanged"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.style);
        TIMERSLE* f = Field(k.style);
        f->Edit()->setText("unchanged");
        rt::SetSecondsForTesting(36000);  // 10:00:00
        f->START();
        EXPECT_EQ(Shown(f), "unchanged");  // nothing before the first timer message
        At(36090);
        EXPECT_EQ(Shown(f), k.shown);
        f->STOP();
        At(36200);
        EXPECT_EQ(Shown(f), k.shown);  // stays as last refreshed
        f->RESET();
        EXPECT_EQ(Shown(f), "0");
    }
}

TEST_F(TimerField, RunsAddUpAcrossAPauseAndAcrossMidnight) {
    TIMERSLE* f = Field(1);
    rt::SetSecondsForTesting(1000);
    f->START();
    At(1030);
    f->STOP();
    EXPECT_EQ(f->Count().NELAPSED, 30);
    f->STOP();  // stopped: nothing
    rt::SetSecondsForTesting(86400 - 20);  // 23:59:40
    f->START();
    f->START();  // running: not restarted
    At(25);      // 00:00:25 the next day
    EXPECT_EQ(Shown(f), "75");
    f->STOP();
    EXPECT_EQ(f->Count().NELAPSED, 75);
}

TEST_F(TimerField, ANewIntervalTakesEffectAtTheNextStart) {
    TIMERSLE* f = Field(1);
    f->START();
    f->INTERVAL(200);
    f->START();
    f->STOP();
    f->START();
    EXPECT_EQ(clock.Timers(), (std::vector<int>{500, 200}));
    f->RESET();
    EXPECT_EQ(f->NTIMERID, 0);
}

TEST_F(TimerField, AfterDestroyStartStopAndTheFieldsEndTouchNoTimer) {
    TIMERSLE* f = Field(1);
    QPointer<QLineEdit> edit = f->Edit();
    f->START();
    f->DESTROY();
    EXPECT_EQ(f->NTIMERID, 0);  // stopped with the field's window
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(edit.isNull());
    f->STOP();
    f->START();
    f->STOP();
    At(5);
    host.reset();  // the field itself goes with its owner
}

}  // namespace
}  // namespace controlstest
