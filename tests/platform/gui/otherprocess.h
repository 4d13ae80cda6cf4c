#pragma once
// Another workstation, for the library's tests: a change made in a forked
// process, whose saves the program's windows never hear of (only the row
// check finds them).
#include "../rdd/child_process.h"

#include <gtest/gtest.h>

#include <functional>

namespace guitest {

// Runs `change` in another process; true when it answered true there with
// no test failure.
inline bool InAnotherProcess(const std::function<bool()>& change) {
    rdd::testing::Child child([&change](int, int report) {
        const bool done = change();
        rdd::testing::Child::Tell(report, done && !::testing::Test::HasFailure() ? 1 : 0);
        return 0;
    });
    return child.Report() == 1 && child.Wait() == 0;
}

}  // namespace guitest
