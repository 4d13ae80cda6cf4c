#pragma once
// Settings by which a test that drives the program on a desktop follows it,
// read from the environment at start-up; without them the program does
// nothing of this.
//   QGUI_FOCUS_REPORT  a file: each time a control gets the keyboard focus,
//                      one line with the control's name is appended to it.
//   QGUI_ACTIVE_REPORT a file: each time the keyboard focus goes into
//                      another child window of the shell, one line with
//                      that window's title is appended to it.
//   QGUI_BUSY_PRESS_MS a number: a push button's press by key or mouse keeps
//                      the program busy that many milliseconds, as a button
//                      whose press reads a table would, so that a test can
//                      type ahead while the program is busy.
//   QGUI_PLACE_REPORT  a file: where child windows and entry tips were
//                      placed (see gui/placereport.h).
namespace gui {

// Installs what the settings ask for (once per application object).
void InstallDesktopTesting();

}  // namespace gui
