#pragma once
// Windows and messages: classes registered by name, windows created from
// them, messages sent synchronously to their procedures.
#include <cstdint>
#include <functional>
#include <string>

#include "win/handles.h"

namespace win {

using HWND = Handle;
using WndProc = std::function<intptr_t(HWND, uint32_t message, uintptr_t wParam, intptr_t lParam)>;

constexpr uint32_t WM_CLOSE = 0x0010;
constexpr uint32_t WM_INITDIALOG = 0x0110;
constexpr uint32_t WM_COMMAND = 0x0111;
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;

struct RECT {
  int32_t left, top, right, bottom;
};

bool RegisterWindowClass(const std::string& className, WndProc proc);
bool UnregisterWindowClass(const std::string& className);
HWND CreateWindow(const std::string& className, const std::string& title, HWND parent = 0);
bool DestroyWindow(HWND wnd);
bool IsWindow(HWND wnd);
// The first top-level window of the class (and title, when one is given).
HWND FindWindow(const char* className, const char* title);
intptr_t SendMessage(HWND wnd, uint32_t message, uintptr_t wParam, intptr_t lParam);
// Returns the previous position; 0 for an unknown window.
int SetScrollPos(HWND wnd, int bar, int pos, bool redraw);
int GetScrollPos(HWND wnd, int bar);
bool GetWindowRect(HWND wnd, RECT* rect);
bool MoveWindow(HWND wnd, int x, int y, int width, int height, bool repaint);
bool EnableWindow(HWND wnd, bool enable);
bool IsWindowEnabled(HWND wnd);
std::string GetWindowText(HWND wnd);

}  // namespace win
