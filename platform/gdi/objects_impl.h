#pragma once
// The records behind drawing-object handles.
#include <string>
#include <vector>

#include "gdi/types.h"

namespace gdi {

struct FontFace;

struct GdiObject : win::Object {
  int selected = 0;  // device contexts that hold it
  bool stock = false;
};

struct Pen : GdiObject {
  int style = PS_SOLID;
  int width = 1;
  COLORREF colour = 0;
};

struct Brush : GdiObject {
  enum Type { Solid, Hatch, Pattern, Null } type = Solid;
  COLORREF colour = 0;
  int hatch = 0;
  int width = 8, height = 8;
  std::vector<uint8_t> ones;  // pattern brushes: 1 where the bit is set, row by row
};

struct Region : GdiObject {
  RECT box{0, 0, 0, 0};
};

struct Bitmap : GdiObject {
  int width = 0, height = 0, bitsPerPixel = 1;
  std::vector<uint8_t> bits;  // rows padded to 16 bits
};

struct Palette : GdiObject {
  int entries = 0;
};

struct Font : GdiObject {
  LOGFONTA lf{};
  const FontFace* face = nullptr;
  int ppem = 0;
  TEXTMETRICA tm{};
  int16_t widths[256]{};
  uint32_t glyphs[256]{};
  int underlinePos = 0, underlineThickness = 1, strikePos = 0;
};

template <class T>
T* ObjectOf(Handle h);
template <>
Pen* ObjectOf<Pen>(Handle h);
template <>
Brush* ObjectOf<Brush>(Handle h);
template <>
Region* ObjectOf<Region>(Handle h);
template <>
Bitmap* ObjectOf<Bitmap>(Handle h);
template <>
Palette* ObjectOf<Palette>(Handle h);
template <>
Font* ObjectOf<Font>(Handle h);

GdiObject* AnyObject(Handle h);

}  // namespace gdi
