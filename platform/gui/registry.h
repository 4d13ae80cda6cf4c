#pragma once
// Window classes by name: the menu dispatch creates a window of the class
// named like a menu item's event. Each window class registers itself in its
// own source file with a static ClassRegistration.
#include <functional>
#include <string>
#include <string_view>

namespace gui {

class WINDOW;

using WindowFactory = std::function<WINDOW*(WINDOW* owner)>;

void RegisterWindowClass(std::string name, WindowFactory factory);
// Empty function when no class has that name (letter case aside).
WindowFactory FindWindowClass(std::string_view name);

template <class T>
struct ClassRegistration {
    explicit ClassRegistration(std::string name) {
        RegisterWindowClass(std::move(name), [](WINDOW* owner) -> WINDOW* { return new T(owner); });
    }
};

}  // namespace gui
