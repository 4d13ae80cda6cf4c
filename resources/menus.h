#pragma once
// Item ids of the menu resource "MainMenu" that code refers to.
namespace resources {

constexpr int IDM_MAINMENU_FILE = 24856;
constexpr int IDM_MAINMENU_NEW_ETCH = 24857;
constexpr int IDM_MAINMENU_EXIT = 24870;
constexpr int IDM_MAINMENU_WINDOW = 24910;
constexpr int IDM_MAINMENU_HELP_ABOUT = 24917;

// The command of Ctrl+D in the accelerator table "EDIT".
constexpr int IDC_EDIT_DELETEROW = 22103;

}  // namespace resources
