#pragma once
// Lines and fills, pixel-exact: a line covers the pixels from its start up
// to, not including, its end point; a fill covers left to right - 1 and top
// to bottom - 1.
#include "gdi/types.h"

namespace gdi {

bool MoveToEx(HDC dc, int x, int y, POINT* old);
// Draws with the selected pen from the current position; the end point
// becomes the current position.
bool LineTo(HDC dc, int x, int y);
// Fills with `brush`; hatch and pattern brushes paint their background
// pixels in the background colour.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);

}  // namespace gdi
