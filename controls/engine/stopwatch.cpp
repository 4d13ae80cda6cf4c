/*
 * Counts time from the clock readings its caller passes in: finished runs are kept in NELAPSED,
 * and Refresh adds the open run without changing any state.
 */
#include "stopwatch.h"

#include <cmath>

namespace controls {
namespace {

constexpr double kDay = 24 * 3600.0;

}  // namespace

double Stopwatch::RunSeconds(double now) const {
    const double s = now - FSTARTTIME;
    // A start at 86390 read at 20 gives -86370, which becomes 30 seconds.
    return s < 0 ? s + kDay : s;
}

void Stopwatch::Start(double now) {
    if (running) return;
    running = true;
    FSTARTTIME = now;
}

void Stopwatch::Stop(double now) {
    if (!running) return;
    running = false;
    // The run's fraction is dropped, so two runs of 1.9 seconds add 2.
    NELAPSED += static_cast<int>(RunSeconds(now));
}

void Stopwatch::Reset() {
    running = false;
    FSTARTTIME = 0;
    NELAPSED = 0;
}

std::optional<rt::Value> Stopwatch::Refresh(double now, const std::string& timeOfDay) const {
    const double run = running ? RunSeconds(now) : 0;
    const int seconds = NELAPSED + static_cast<int>(run);
    switch (NSTYLE) {
    case 0: return rt::Value(timeOfDay);
    case 1: return rt::Value(seconds);
    case 2: return rt::Value(seconds / 60);
    case 3: return rt::Value::Decimal(std::round((NELAPSED + run) / 60 * 100) / 100, 2);
    default: return std::nullopt;
    }
}

}  // namespace controls
