/*
 * Keeps one atomic count for the process and reads a monotonic clock, which setting the system
 * time does not move. Relaxed order suffices for counting but orders no other memory.
 */
#include "rdd/io/local_changes.h"

#include <atomic>
#include <ctime>

namespace rdd {
namespace {
std::atomic<uint64_t> g_changes{1};
}  // namespace

void NoteLocalChange() { g_changes.fetch_add(1, std::memory_order_relaxed); }

uint64_t LocalChanges() { return g_changes.load(std::memory_order_relaxed); }

int64_t CoarseNowMs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
    return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

}  // namespace rdd
