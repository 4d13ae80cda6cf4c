#pragma once
// A device context can log what is drawn on it, so that tests check
// positions and sizes without depending on rasterised glyphs.
#include <string>
#include <vector>

#include "gdi/types.h"

namespace gdi {

struct DrawCall {
  enum Op { Text, Line, Fill, Metafile } op;
  explicit DrawCall(Op o) : op(o) {}
  int x = 0, y = 0;          // text origin, line start
  int x2 = 0, y2 = 0;        // line end
  RECT rect{0, 0, 0, 0};     // fill or metafile rectangle, text clip
  bool clipped = false;      // text: rect is its clipping rectangle
  COLORREF colour = 0;       // text, pen or brush colour
  COLORREF background = 0;   // hatch and pattern background
  int style = 0;             // pen style, or brush kind for fills (0 solid, 1 hatch, 2 pattern)
  int hatch = 0;             // hatch style
  std::string text;
  int width = 0;             // text extent
  std::string face;          // text: face name asked for
  int height = 0;            // text: font height in the font record
  int weight = 0;
  bool italic = false, underline = false, strikeOut = false;
  uint32_t align = 0;        // text alignment
};

void EnableCallLog(HDC dc, bool on);
const std::vector<DrawCall>& CallLog(HDC dc);
void ClearCallLog(HDC dc);

}  // namespace gdi
