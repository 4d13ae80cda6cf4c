#pragma once
// Pens, brushes, regions, bitmaps and palettes, and their selection into
// device contexts. An object selected into a device context cannot be
// deleted; stock objects are never deleted.
#include "gdi/types.h"

namespace gdi {

HPEN CreatePen(int style, int width, COLORREF colour);
HBRUSH CreateSolidBrush(COLORREF colour);
// 0 for a style that is not one of the six hatch styles.
HBRUSH CreateHatchBrush(int style, COLORREF colour);
// From a monochrome bitmap: 0 bits draw in the text colour, 1 bits in the
// background colour of the device context.
HBRUSH CreatePatternBrush(HBITMAP bitmap);
// Rows of `bits` are padded to 16 bits.
HBITMAP CreateBitmap(int width, int height, int planes, int bitsPerPixel, const void* bits);
HRGN CreateRectRgn(int left, int top, int right, int bottom);
bool GetRgnBox(HRGN region, RECT* box);
HPALETTE CreatePalette(int entries);
HPALETTE SelectPalette(HDC dc, HPALETTE palette, bool background);
int RealizePalette(HDC dc);

HGDIOBJ GetStockObject(int index);
// Selects a font, pen, brush or bitmap (or a region, as the clipping) and
// answers the object it replaced.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
bool DeleteObject(HGDIOBJ object);
HGDIOBJ GetCurrentObject(HDC dc, int type);
int GetObjectType(HGDIOBJ object);

}  // namespace gdi
