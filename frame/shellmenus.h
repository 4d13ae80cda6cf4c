#pragma once
// The two general menus of a shell, EMPTYSHELLMENU and STANDARDSHELLMENU,
// each with its accelerator table and tool bar. No code of the program
// installs the first; the general browse window (STDDATAWINDOW) installs
// the second.
#include "frame/mainmenu.h"

#include "gui/toolbar.h"

#include <span>

namespace frame {

// One button of a menu's tool bar: stock image, command, tip text
// (image 0 without a command: a separator).
struct ToolBarEntry {
    int image;
    int command;
    const char* tip;
};

class EMPTYSHELLMENU : public gui::MENU {
public:
    explicit EMPTYSHELLMENU(gui::WINDOW* owner);
};

class STANDARDSHELLMENU : public gui::MENU {
public:
    explicit STANDARDSHELLMENU(gui::WINDOW* owner);
};

class EMPTYSHELLMENU_ACCELERATOR : public gui::ACCELERATOR {
public:
    EMPTYSHELLMENU_ACCELERATOR() : ACCELERATOR("EmptyShellMenu") {}
};

class STANDARDSHELLMENU_ACCELERATOR : public gui::ACCELERATOR {
public:
    STANDARDSHELLMENU_ACCELERATOR() : ACCELERATOR("StandardShellMenu") {}
};

std::span<const MenuRegistration> EmptyShellMenuRegistrations();
std::span<const MenuRegistration> StandardShellMenuRegistrations();
std::span<const ToolBarEntry> EmptyShellToolBar();
std::span<const ToolBarEntry> StandardShellToolBar();

// Commands of STANDARDSHELLMENU that the browse window uses.
constexpr int IDM_STANDARDSHELLMENU_CLOSE = 17687;
constexpr int IDM_STANDARDSHELLMENU_VIEWFORM = 17708;
constexpr int IDM_STANDARDSHELLMENU_VIEWTABLE = 17709;

}  // namespace frame
