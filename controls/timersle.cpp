#include "controls/timersle.h"

#include "gui/seams.h"

#include "runtime/clock.h"

#include <QLineEdit>
#include <QTimer>

namespace controls {

TIMERSLE::TIMERSLE(gui::WINDOW* owner, const gui::TemplateItem& item) : RIGHTSLE(owner, item) { Setup(); }

TIMERSLE::TIMERSLE(gui::WINDOW* owner, int id, gui::POINT at, gui::DIMENSION size) : RIGHTSLE(owner, id, at, size) {
    Setup();
}

TIMERSLE::~TIMERSLE() {
    if (timer_) timer_->stop();
}

void TIMERSLE::Setup() {
    // The timer lives with the field's window and reaches the field as
    // its timer message.
    timer_ = new QTimer(Edit());
    QObject::connect(timer_, &QTimer::timeout, Edit(), [this] {
        if (gui::MessageTranslator* m = Messages()) m->Send(gui::Event{WM_TIMER, 1, 0, this});
    });
}

void TIMERSLE::START() {
    if (NTIMERID != 0) return;
    // A negative interval counts as none: the field refreshes as often as it can.
    if (!timer_) return;
    timer_->start(gui::seams::TimerInterval(std::max(NINTERVAL, 0)));
    NTIMERID = 1;
    count_.Start(rt::Seconds());
}

void TIMERSLE::STOP() {
    if (NTIMERID == 0) return;
    if (timer_) timer_->stop();
    NTIMERID = 0;
    count_.Stop(rt::Seconds());
}

void TIMERSLE::RESET() {
    STOP();
    count_.Reset();
    Value(rt::Value(0));
}

void TIMERSLE::SLETIMER() {
    if (const auto v = count_.Refresh(rt::Seconds(), rt::Time())) Value(*v);
}

void TIMERSLE::DESTROY() {
    STOP();
    RIGHTSLE::DESTROY();
}

long TIMERSLE::DISPATCH(const gui::Event& e) {
    if (e.message == WM_TIMER) {
        // A timer message still queued after STOP changes nothing.
        if (NTIMERID != 0) SLETIMER();
        return 1;
    }
    return RIGHTSLE::DISPATCH(e);
}

}  // namespace controls
