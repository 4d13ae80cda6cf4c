#pragma once
// The time of day as the runtime gives it: seconds since midnight with
// fractions, and the 24-hour text "hh:mm:ss".
#include <string>

namespace rt {

double Seconds();
// "hh:mm:ss" of the current time of day.
std::string Time();
// Test seam: a fixed time of day in seconds since midnight; a negative value
// goes back to the clock.
void SetSecondsForTesting(double seconds);

}  // namespace rt
