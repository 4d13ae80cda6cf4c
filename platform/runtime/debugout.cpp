/*
 * Passes each line to one replaceable function kept in a function-local static, and drops it when
 * none is set.
 */
#include "debugout.h"

#include <utility>

namespace rt {
namespace {
std::function<void(std::string_view)>& Sink() {
    static std::function<void(std::string_view)> sink;
    return sink;
}
}  // namespace

void DebugOut(std::string_view line) {
    if (Sink()) Sink()(line);
}

void SetDebugSink(std::function<void(std::string_view)> sink) { Sink() = std::move(sink); }

}  // namespace rt
