/*
 * Maps class names, in upper case, to the factories that make their windows.
 */
#include "gui/registry.h"

#include "runtime/value.h"

#include <map>

namespace gui {
namespace {
// Built at the first call, as registrations run while other files' statics are still being set up,
// in no fixed order.
std::map<std::string, WindowFactory>& Classes() {
    static std::map<std::string, WindowFactory> m;
    return m;
}
}  // namespace

void RegisterWindowClass(std::string name, WindowFactory factory) {
    // A second registration under the same name replaces the first.
    Classes()[rt::Upper(name)] = std::move(factory);
}

WindowFactory FindWindowClass(std::string_view name) {
    auto it = Classes().find(rt::Upper(name));
    return it == Classes().end() ? WindowFactory{} : it->second;
}

}  // namespace gui
