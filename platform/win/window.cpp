/*
 * Keeps windows as handle-table objects and delivers messages to them by direct call. A class must
 * be registered before CreateWindow can use its name, and windows without a parent also enter a
 * list in creation order, which is what FindWindow searches. Calls that act on an existing window
 * resolve its handle through WindowOf, and a handle that does not resolve gives zero, false or an
 * empty string.
 */
#include "win/window.h"

#include <map>

#include "win/window_impl.h"

namespace win {
namespace {
std::map<std::string, WndProc>& classes() {
  static std::map<std::string, WndProc> c;
  return c;
}
std::vector<HWND>& topLevel() {
  static std::vector<HWND> w;
  return w;
}
}  // namespace

Window* WindowOf(HWND wnd) { return Find<Window>(wnd, Kind::Window); }

bool RegisterWindowClass(const std::string& className, WndProc proc) {
  // emplace leaves an existing entry alone, so registering a name twice returns false and keeps
  // the first procedure.
  return classes().emplace(className, std::move(proc)).second;
}

bool UnregisterWindowClass(const std::string& className) { return classes().erase(className) > 0; }

HWND CreateWindow(const std::string& className, const std::string& title, HWND parent) {
  auto it = classes().find(className);
  if (it == classes().end()) return 0;
  auto w = std::make_unique<Window>();
  w->className = className;
  w->title = title;
  w->parent = parent;
  // The window holds its own copy of the procedure, so unregistering the class later does not
  // affect it.
  w->proc = it->second;
  HWND h = AddHandle(Kind::Window, std::move(w));
  if (h && !parent) topLevel().push_back(h);
  return h;
}

bool DestroyWindow(HWND wnd) {
  Window* w = WindowOf(wnd);
  if (!w) return false;
  // Children go first, walked through a copy so that the loop does not depend on the record's own
  // vector while handles are being removed.
  for (HWND child : std::vector<HWND>(w->children)) DestroyWindow(child);
  std::erase(topLevel(), wnd);
  return RemoveHandle(wnd);
}

bool IsWindow(HWND wnd) { return WindowOf(wnd) != nullptr; }

HWND FindWindow(const char* className, const char* title) {
  for (HWND h : topLevel()) {
    Window* w = WindowOf(h);
    if (!w) continue;
    if (className && w->className != className) continue;
    if (title && w->title != title) continue;
    return h;
  }
  return 0;
}

intptr_t SendMessage(HWND wnd, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  Window* w = WindowOf(wnd);
  if (!w) return 0;
  // A dialog procedure, when set, takes the message and the class procedure is not consulted.
  if (w->dialogProc) return w->dialogProc(wnd, message, wParam, lParam);
  // Copy the procedure: it may destroy its own window.
  WndProc proc = w->proc;
  return proc ? proc(wnd, message, wParam, lParam) : 0;
}

int SetScrollPos(HWND wnd, int bar, int pos, bool) {
  Window* w = WindowOf(wnd);
  if (!w || bar < 0 || bar > 1) return 0;
  int old = w->scroll[bar];
  w->scroll[bar] = pos;
  return old;
}

int GetScrollPos(HWND wnd, int bar) {
  Window* w = WindowOf(wnd);
  return w && bar >= 0 && bar <= 1 ? w->scroll[bar] : 0;
}

bool GetWindowRect(HWND wnd, RECT* rect) {
  Window* w = WindowOf(wnd);
  if (!w || !rect) return false;
  *rect = w->rect;
  return true;
}

bool MoveWindow(HWND wnd, int x, int y, int width, int height, bool) {
  Window* w = WindowOf(wnd);
  if (!w) return false;
  w->rect = {x, y, x + width, y + height};
  return true;
}

bool EnableWindow(HWND wnd, bool enable) {
  Window* w = WindowOf(wnd);
  if (!w) return false;
  // The result is the former state, not success: true means the window was disabled before this
  // call.
  bool wasDisabled = !w->enabled;
  w->enabled = enable;
  return wasDisabled;
}

bool IsWindowEnabled(HWND wnd) {
  Window* w = WindowOf(wnd);
  return w && w->enabled;
}

std::string GetWindowText(HWND wnd) {
  Window* w = WindowOf(wnd);
  return w ? w->title : std::string();
}

}  // namespace win
