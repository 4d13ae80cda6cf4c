#pragma once
// The mouse pointer shown over a window.
namespace gui {

class WINDOW;

constexpr int POINTERARROW = 0;      // the default pointer
constexpr int POINTERHOURGLASS = 5;  // the wait pointer

// Shows pointer `kind` over the window; any kind but the wait pointer gives
// the default pointer.
void Pointer(WINDOW& window, int kind);
// The kind shown over the window.
int Pointer(const WINDOW& window);

}  // namespace gui
