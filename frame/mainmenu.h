#pragma once
// The main menu, its accelerator tables, and the two item lists that the
// dealer selection switches.
#include "gui/accelerator.h"
#include "gui/menu.h"

#include <array>
#include <span>

namespace frame {

// Menu "MainMenu": every item registered under its id with its event name.
class MAINMENU : public gui::MENU {
public:
    explicit MAINMENU(gui::WINDOW* owner);
};

// Alt+E: "New Etch Policy -New AFI"; Alt+F4: "E&xit".
class MAINMENU_ACCELERATOR : public gui::ACCELERATOR {
public:
    MAINMENU_ACCELERATOR() : ACCELERATOR("MainMenu") {}
};

// Ctrl+D: command 22103 (delete the current row of a browse edit window).
class EDIT_ACCELERATOR : public gui::ACCELERATOR {
public:
    EDIT_ACCELERATOR() : ACCELERATOR("EDIT") {}
};

// One registration of the main menu: item id, event name, description,
// help context, and for submenus their parent (0: the bar) and position.
struct MenuRegistration {
    int id;
    const char* event;
    const char* description = "";
    const char* helpContext = "";
    int parent = 0;
    int position = -1;
};
std::span<const MenuRegistration> MainMenuRegistrations();
// Registers each item under its id with a hyperlabel of its event, caption
// (as the menu resource gives it), description and help context.
void RegisterItems(gui::MENU& menu, std::span<const MenuRegistration> items);

// Disabled when the dealer selection ends without a dealer.
inline constexpr std::array<int, 30> kNoDealerItems = {
    24857, 24859, 24860, 24861, 24862, 24864, 24866, 24872, 24873, 24874, 24875, 24877, 24879, 24881, 24886,
    24887, 24888, 24889, 24891, 24893, 24895, 24897, 24900, 24902, 24903, 24904, 24905, 24906, 24908, 24909};
// Enabled when a dealer is accepted.
inline constexpr std::array<int, 31> kDealerItems = {
    24857, 24859, 24860, 24861, 24862, 24864, 24865, 24866, 24872, 24873, 24874, 24875, 24877, 24878, 24879, 24881,
    24886, 24887, 24888, 24889, 24891, 24893, 24895, 24897, 24900, 24902, 24903, 24904, 24906, 24908, 24909};

void DisableNoDealerItems(gui::MENU& menu);
void EnableDealerItems(gui::MENU& menu);

}  // namespace frame
