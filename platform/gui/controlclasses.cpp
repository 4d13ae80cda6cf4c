/*
 * Keeps a table of control makers under their names in capitals, so that letter case does not
 * matter; registration fills it and creation looks it up.
 */
#include "gui/controlclasses.h"

#include "runtime/value.h"

#include <map>

namespace gui {
namespace {
std::map<std::string, ControlClass, std::less<>>& Classes() {
    // Built on first use, so a class registered during static initialization finds it ready,
    // whatever the order.
    static std::map<std::string, ControlClass, std::less<>> classes;
    return classes;
}
}  // namespace

void RegisterControlClass(std::string name, ControlClass kind) { Classes()[rt::Upper(name)] = std::move(kind); }

ControlClass FindControlClass(std::string_view name) {
    auto it = Classes().find(rt::Upper(name));
    return it == Classes().end() ? ControlClass{} : it->second;
}

CONTROL* CreateControl(std::string_view className, WINDOW* owner, int id, POINT at, DIMENSION size) {
    ControlClass kind = FindControlClass(className);
    return kind.fromCode ? kind.fromCode(owner, id, at, size) : nullptr;
}

}  // namespace gui
