#pragma once
// The window record shared by the window and dialog modules.
#include <string>
#include <vector>

#include "win/dialog.h"
#include "win/window.h"

namespace win {

struct Window : Object {
  std::string className;
  std::string title;
  HWND parent = 0;
  WndProc proc;
  RECT rect{0, 0, 0, 0};
  bool enabled = true;
  int scroll[2] = {0, 0};
  // Dialog controls and dialog state.
  int controlId = 0;
  ControlKind controlKind = ControlKind::Static;
  bool checked = false;
  std::vector<HWND> children;
  DialogProc dialogProc;
  bool ended = false;
  intptr_t result = 0;
};

Window* WindowOf(HWND wnd);

}  // namespace win
