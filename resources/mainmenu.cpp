// Menu resource "MainMenu" and the accelerator tables "MainMenu" and "EDIT".
#include "resources/menus.h"

#include "gui/resource.h"

namespace {

using gui::MenuItemResource;
using gui::MenuSeparator;

// A function pointer that keeps the rows below short. It compiles only while gui::MenuItem is a
// single function, since auto can't choose among overloads, and default arguments don't work
// through it.
constexpr auto* Item = &gui::MenuItem;
// The same for popups: id, caption and a braced list of children, which may hold further popups,
// as "Old Report Forms" inside "&Reports" does.
constexpr auto* Sub = &gui::MenuPopup;

// Ids rise in menu order, and a separator leaves its number unused: 24869 before Exit, 24882
// before "Select Dealer for Session". The ids are literals here and are repeated by hand in
// menus.h, so renumbering an item such as 24870 needs the same change there; the compiler won't
// notice a mismatch. Captions don't identify a command: "Pro Certified" is 24878 under Edit and
// 24902 under Reports. The text after "\t" only names a shortcut; the key itself comes from the
// accelerator table below.
const gui::Registration mainMenu(gui::MenuResource{
    "MainMenu",
    {
        Sub(24856, "&File",
            {
                Item(24857, "New Etch Policy -New AFI\tAlt+E"),
                Sub(24858, "New Credit Life",
                    {
                        Item(24859, "Contracts"),
                        Item(24860, "Cancellations"),
                    }),
                Item(24861, "New Gap Policy"),
                Item(24862, "New AUL Contracts"),
                Item(24863, "New Multi-Shield"),
                Item(24864, "New Tire and Wheel Protection"),
                Item(24865, "New Pro Certified"),
                Item(24866, "New Xzilon Policy"),
                Item(24867, "New Xzilon FIT"),
                Item(24868, "New Dealer"),
                MenuSeparator(),
                Item(24870, "E&xit\tAlt+F4"),
            }),
        Sub(24871, "&Edit",
            {
                Item(24872, "Etch Policy -New AFI"),
                Item(24873, "Credit Life"),
                Item(24874, "Gap Policy"),
                Item(24875, "AUL Contracts"),
                Item(24876, "Multi-Shield"),
                Item(24877, "Tire and Wheel Protection"),
                Item(24878, "Pro Certified"),
                Item(24879, "Xzilon Policies"),
                Item(24880, "Xzilon FIT"),
                Item(24881, "Dealer"),
                MenuSeparator(),
                Item(24883, "Select Dealer for Session"),
            }),
        Sub(24884, "&Reports",
            {
                Sub(24885, "Credit Life",
                    {
                        Item(24886, "American Heritage Life"),
                        Item(24887, "Arkansas Bankers Life"),
                        Item(24888, "Central States Life"),
                        Item(24889, "Guarantee Trust Life"),
                    }),
                Sub(24890, "Gap",
                    {
                        Item(24891, "CNA Gap"),
                        Item(24892, "IAS Gap (Used Gap I)"),
                    }),
                Item(24893, "AFI Etch"),
                Item(24894, "AUL Contracts"),
                Item(24895, "Xzilon"),
                Item(24896, "Xzilon FIT"),
                Item(24897, "CNA Tire and Wheel"),
                Item(24898, "Multi-Shield"),
                Sub(24899, "Old Report Forms",
                    {
                        Item(24900, "Safe Guard"),
                        Item(24901, "CoolSource"),
                        Item(24902, "Pro Certified"),
                        Item(24903, "USW Gap"),
                        Item(24904, "USW Gap Alt"),
                        Item(24905, "US Etch Alt"),
                        Item(24906, "US Maintenance"),
                        Item(24907, "Deversified GAP"),
                        Item(24908, "Tire and Wheel"),
                        Item(24909, "Auto Gap"),
                    }),
            }),
        Sub(24910, "&Window",
            {
                Item(24911, "&Cascade"),
                Item(24912, "&Tile"),
            }),
        Sub(24913, "&Tools",
            {
                Item(24914, "Create Transfer File"),
                Item(24915, "Report (TP)"),
            }),
        Sub(24916, "&Help",
            {
                Item(24917, "&About..."),
            }),
    }});

// Carries the same name as the menu and has one row for each caption above that shows a shortcut:
// Alt+E gives 24857 and Alt+F4 gives 24870. Change a key here and the text after "\t" in the menu
// has to follow.
const gui::Registration mainAccelerators(gui::AcceleratorResource{
    "MainMenu",
    {
        {'E', gui::AccelFlag::Alt, resources::IDM_MAINMENU_NEW_ETCH},
        {gui::VK_F4, gui::AccelFlag::Alt, resources::IDM_MAINMENU_EXIT},
    }});

// Ctrl+D sends 22103, an id that no item of the menu above has, so disabling or removing menu
// items has no bearing on this command.
const gui::Registration editAccelerators(gui::AcceleratorResource{
    "EDIT",
    {
        {'D', gui::AccelFlag::Control, resources::IDC_EDIT_DELETEROW},
    }});

}  // namespace
