/*
 * Computes the local time of day from the system clock, or from one process-wide override. Time
 * builds on Seconds, so the override fixes both.
 */
#include "clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace rt {
namespace {

// Negative means read the clock; 0 is midnight and a valid fixed time.
double g_seconds = -1;

}  // namespace

double Seconds() {
    if (g_seconds >= 0) return g_seconds;
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    const double fraction = duration<double>(now.time_since_epoch()).count() - static_cast<double>(t);
    return tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec + fraction;
}

std::string Time() {
    const long s = static_cast<long>(Seconds());
    char text[16];
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", (s / 3600) % 24, (s / 60) % 60, s % 60);
    return text;
}

void SetSecondsForTesting(double seconds) { g_seconds = seconds; }

}  // namespace rt
