#pragma once
// The runtime's debug output: trace lines meant for a debugger. Nothing is
// shown unless a sink is installed (a test, or a debugging session).
#include <functional>
#include <string_view>

namespace rt {

void DebugOut(std::string_view line);
// Installs the sink that receives every line; an empty function removes it.
void SetDebugSink(std::function<void(std::string_view)> sink);

}  // namespace rt
