#pragma once
// The timer field's count: a clock (style 0) or a stopwatch that adds up
// the runs between a start and a stop until it is reset, shown in whole
// seconds (1), whole minutes (2) or minutes with two decimals (3). Times
// are the time of day in seconds since midnight; a run that passes
// midnight counts on (a day is added to a negative difference).
#include "runtime/value.h"

#include <optional>
#include <string>

namespace controls {

class Stopwatch {
public:
    int NELAPSED = 0;         // whole seconds of the finished runs
    double FSTARTTIME = 0;    // time of day at which the current run started
    int NSTYLE = 1;
    bool running = false;

    void Start(double now);   // nothing when running
    void Stop(double now);    // nothing when stopped; adds the run
    void Reset();             // stopped, nothing counted
    // The value a refresh shows at `now` (`timeOfDay` for style 0); none
    // for a style outside 0-3.
    std::optional<rt::Value> Refresh(double now, const std::string& timeOfDay) const;
    // The current run's seconds at `now`.
    double RunSeconds(double now) const;
};

}  // namespace controls
