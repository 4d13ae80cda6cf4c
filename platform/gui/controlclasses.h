#pragma once
// Control classes by name: a control family registers its classes when the
// program starts, and forms create them by name, from code (an id, a point
// counted from the bottom of the window and a size in pixels) or from a
// template item whose controlClass names them.
#include "gui/graphics.h"

#include <functional>
#include <string>
#include <string_view>

namespace gui {

class CONTROL;
class WINDOW;
struct TemplateItem;

struct ControlClass {
    std::function<CONTROL*(WINDOW* owner, int id, POINT at, DIMENSION size)> fromCode;
    std::function<CONTROL*(WINDOW* owner, const TemplateItem& item)> fromItem;
    explicit operator bool() const { return fromCode || fromItem; }
};

void RegisterControlClass(std::string name, ControlClass kind);
// An empty class when none has that name (letter case aside).
ControlClass FindControlClass(std::string_view name);
// A control of the named class on the window; nullptr when there is no such class.
CONTROL* CreateControl(std::string_view className, WINDOW* owner, int id, POINT at, DIMENSION size);

template <class T>
struct ControlClassRegistration {
    explicit ControlClassRegistration(std::string name) {
        RegisterControlClass(std::move(name),
                             ControlClass{[](WINDOW* owner, int id, POINT at, DIMENSION size) -> CONTROL* {
                                              return new T(owner, id, at, size);
                                          },
                                          [](WINDOW* owner, const TemplateItem& item) -> CONTROL* {
                                              return new T(owner, item);
                                          }});
    }
};

}  // namespace gui
