#pragma once
// TIMERSLE: a picture edit field that shows the time of day (style 0) or,
// as a stopwatch, the time elapsed while it runs, in whole seconds (1, the
// default), whole minutes (2) or minutes with two decimals (3). A timer of
// the field refreshes it every INTERVAL milliseconds (500) while it runs;
// the owner starts, stops and resets it. Runs between a start and a stop
// add up until the reset.
#include "controls/engine/stopwatch.h"
#include "controls/rightsle.h"

#include <QPointer>
#include <QTimer>

namespace controls {

constexpr unsigned WM_TIMER = 0x0113;

class TIMERSLE : public RIGHTSLE {
public:
    TIMERSLE(gui::WINDOW* owner, const gui::TemplateItem& item);
    TIMERSLE(gui::WINDOW* owner, int id, gui::POINT at, gui::DIMENSION size);
    ~TIMERSLE() override;

    void START();
    void STOP();
    void RESET();
    void SLETIMER();  // one refresh
    void STYLE(int style) { count_.NSTYLE = style; }
    void INTERVAL(int ms) { NINTERVAL = ms; }  // from the next start on

    long DISPATCH(const gui::Event& e) override;
    // Stops the timer before the field's window (and the timer with it) goes.
    void DESTROY() override;

    int NTIMERID = 0;  // 1 while running
    int NINTERVAL = 500;
    const Stopwatch& Count() const { return count_; }

private:
    void Setup();
    Stopwatch count_;
    // Owned by the field's window; gone with it after DESTROY.
    QPointer<QTimer> timer_;
};

}  // namespace controls
