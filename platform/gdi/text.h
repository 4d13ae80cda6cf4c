#pragma once
// Fonts and text. Fonts come from fontconfig and FreeType; their metrics are
// computed from the font tables the way the report fonts expect (cell height
// from the OS/2 Windows ascent and descent, whole-pixel advance widths).
#include "gdi/types.h"

namespace gdi {

// 0 when no face can be found.
HFONT CreateFontIndirectA(const LOGFONTA* logFont);
bool GetTextMetricsA(HDC dc, TEXTMETRICA* metrics);
bool GetTextExtentPoint32A(HDC dc, const char* text, int length, SIZE* size);
// Text in the device context's text colour, aligned by its text alignment;
// an opaque background mode paints the text cell in the background colour.
bool TextOutA(HDC dc, int x, int y, const char* text, int length);
// ETO_CLIPPED clips to `rect`, ETO_OPAQUE paints `rect` in the background colour.
bool ExtTextOutA(HDC dc, int x, int y, uint32_t options, const RECT* rect, const char* text, int length);

}  // namespace gdi
