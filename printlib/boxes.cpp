// Boxes and line segments: borders drawn inside the box as one-pixel
// strokes, then the fill of what is left.
#include <cstring>

#include "gdi/dc.h"
#include "gdi/draw.h"
#include "gdi/objects.h"
#include "printlib/playback.h"
#include "printlib/units.h"
#include "win/system.h"

namespace tresk {
namespace {

// Marks an absent colour. The top byte is set, which a plain RGB value never has, so black (0)
// remains usable as a real fill.
constexpr gdi::COLORREF kNoColour = 0xFF000000;
// Turns the record into a single line instead of a box. The low bits of the same field choose
// sides: 1 left, 2 right, 4 top, 8 bottom.
constexpr uint16_t kSingleLine = 0x80;

struct BoxStyle {
  uint16_t pattern, borders, lineWidth, penStyle, lineAlign;
  gdi::COLORREF line, patternColour, fill, patternBackground;
};

// Rows of the four 8 x 8 fill patterns, each padded to 16 bits.
const uint8_t kPatterns[4][16] = {
    {0xEE, 0, 0xBB, 0, 0x77, 0, 0xDD, 0, 0xEE, 0, 0xBB, 0, 0x77, 0, 0xDD, 0},
    {0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0},
    {0x22, 0, 0x88, 0, 0x11, 0, 0x44, 0, 0x22, 0, 0x88, 0, 0x11, 0, 0x44, 0},
    {0x02, 0, 0x20, 0, 0x04, 0, 0x40, 0, 0x01, 0, 0x10, 0, 0x08, 0, 0x80, 0},
};

// Copies through memcpy, so the record need not be aligned for T.
template <class T>
T field(const uint8_t* r, size_t offset) {
  T v;
  std::memcpy(&v, r + offset, sizeof v);
  return v;
}

// LineTo leaves out its end point, so callers pass one past the last pixel: x to x + w covers w
// pixels.
void stroke(gdi::HDC dc, int x0, int y0, int x1, int y1) {
  gdi::MoveToEx(dc, x0, y0, nullptr);
  gdi::LineTo(dc, x1, y1);
}

void fill(gdi::HDC dc, const BoxStyle& s, const gdi::RECT& r) {
  gdi::HBRUSH brush = 0;
  gdi::COLORREF background = s.fill != kNoColour ? s.fill : s.patternBackground;
  gdi::COLORREF oldBackground = gdi::GetBkColor(dc), oldText = gdi::GetTextColor(dc);
  // 255 is a solid fill, codes below 100 are hatch styles, and 100 to 103 pick a row of kPatterns,
  // so 102 uses row 2.
  if (s.pattern == 255) {
    if (s.fill != kNoColour) brush = gdi::CreateSolidBrush(s.fill);
  } else if (s.pattern < 100) {
    brush = gdi::CreateHatchBrush(s.pattern, s.patternColour);
    gdi::SetBkColor(dc, background);
  } else if (s.pattern <= 103) {
    // A monochrome pattern brush has no colours of its own: it takes the context's text and
    // background colours when it paints. Both are therefore set before FillRect and put back at
    // the end.
    gdi::HBITMAP bits = gdi::CreateBitmap(8, 8, 1, 1, kPatterns[s.pattern - 100]);
    brush = gdi::CreatePatternBrush(bits);
    gdi::DeleteObject(bits);
    gdi::SetBkColor(dc, background);
    gdi::SetTextColor(dc, s.patternColour);
  }
  // Other pattern codes fill nothing.
  if (brush) {
    gdi::FillRect(dc, &r, brush);
    gdi::DeleteObject(brush);
  }
  gdi::SetBkColor(dc, oldBackground);
  gdi::SetTextColor(dc, oldText);
}

// Bit 1 of passes strokes the borders and bit 2 fills. Each stroked side shrinks x, y, w and h for
// the sides after it and for the fill: a 10 x 10 box with four sides of width 2 leaves 6 x 6 at (x
// + 2, y + 2). Without bit 1 nothing is shrunk, and the fill covers the whole rectangle.
void paintBox(gdi::HDC dc, const BoxStyle& s, int x, int y, int w, int h, int passes) {
  int lw = s.lineWidth;
  gdi::HBRUSH solid = gdi::CreateSolidBrush(s.line);
  gdi::HGDIOBJ oldBrush = solid ? gdi::SelectObject(dc, solid) : 0;
  int oldRop = gdi::SetROP2(dc, gdi::R2_COPYPEN);
  int oldMode = gdi::SetBkMode(dc, gdi::TRANSPARENT);
  gdi::HPEN pen = gdi::CreatePen(s.penStyle, 1, s.line);
  gdi::HGDIOBJ oldPen = pen ? gdi::SelectObject(dc, pen) : 0;
  bool single = s.borders & kSingleLine;
  if (single) {
    // The longer side gives the direction. A horizontal line thickens upwards from y: width 3
    // paints rows y - 2, y - 1 and y.
    if (w > h) {
      for (int i = 0; i < lw; ++i) stroke(dc, x, y + 1 - lw + i, x + w, y + 1 - lw + i);
    } else {
      // For width 3, alignment 48 paints columns x - 2 to x, 32 paints x - 1 to x + 1, and other
      // values paint x to x + 2.
      int first = s.lineAlign == 48 ? x + 1 - lw : s.lineAlign == 32 ? x - lw / 2 : x;
      for (int i = 0; i < lw; ++i) stroke(dc, first + i, y, first + i, y + h);
    }
  } else if (passes & 1) {
    if (s.borders & 4) {
      for (int i = 0; i < lw; ++i) stroke(dc, x, y + i, x + w, y + i);
      y += lw;
      h -= lw;
    }
    if (s.borders & 1) {
      for (int i = 0; i < lw; ++i) stroke(dc, x + i, y, x + i, y + h);
      x += lw;
      w -= lw;
    }
    if (s.borders & 2) {
      for (int i = 0; i < lw; ++i) stroke(dc, x + w - lw + i, y, x + w - lw + i, y + h);
      w -= lw;
    }
    if (s.borders & 8) {
      for (int i = 0; i < lw; ++i) stroke(dc, x, y + h - lw + i, x + w, y + h - lw + i);
      h -= lw;
    }
  }
  if (solid) {
    // The brush has to leave the context before it is deleted, and the same holds for the pen
    // below.
    gdi::SelectObject(dc, oldBrush);
    gdi::DeleteObject(solid);
  }
  if (!single && (passes & 2)) fill(dc, s, gdi::RECT{x, y, x + w, y + h});
  if (pen) {
    gdi::SelectObject(dc, oldPen);
    gdi::DeleteObject(pen);
  }
  gdi::SetROP2(dc, oldRop);
  gdi::SetBkMode(dc, oldMode);
}

}  // namespace

void DrawBoxRecord(Ctx ctx, const uint8_t* r, int passes) {
  bool preview = ctx.preview();
  size_t colours = preview ? 28 : 16;
  BoxStyle s{field<uint16_t>(r, 10), field<uint16_t>(r, 12), field<uint16_t>(r, 8), field<uint16_t>(r, 14),
             field<uint16_t>(r, 40), field<uint32_t>(r, colours), field<uint32_t>(r, colours + 4),
             field<uint32_t>(r, colours + 8), gdi::RGB(255, 255, 255)};
  int left = field<uint16_t>(r, 0), right = field<uint16_t>(r, 2), top = field<uint16_t>(r, 4),
      bottom = field<uint16_t>(r, 6);
  if (!preview) {
    // Recorded edges are inclusive, hence the + 1: left 10 and right 19 make a width of 10. Passes
    // 3 draws borders and fill in one call.
    paintBox(ctx.GetU(kPrinterDC), s, ctx.Get(kPrintOffsetX) + left, top, right - left + 1, bottom - top + 1, 3);
    return;
  }
  if (s.fill != kNoColour)
    s.patternBackground = s.fill;
  else if (ctx.Get(kSystemColours))
    s.patternBackground = win::GetSysColor(win::COLOR_WINDOW);
  // Edges are converted rather than widths, so two boxes that share an edge in dots also share it
  // in preview pixels.
  int cl = DotsToPreviewX(ctx, left), cr = DotsToPreviewX(ctx, right);
  int ct = DotsToPreviewY(ctx, top), cb = DotsToPreviewY(ctx, bottom);
  // At least one pixel, so that a thin line stays visible when scaling rounds it down to 0.
  s.lineWidth = uint16_t(std::max(1, DotsToPreviewX(ctx, s.lineWidth)));
  int x = ctx.Get(kPreviewOriginX) - ScrollX(ctx) + cl;
  int y = PreviewRect(ctx).top - ScrollY(ctx) + ct;
  paintBox(ctx.GetU(kPreviewDC), s, x, y, cr - cl + 1, cb - ct + 1, passes);
}

}  // namespace tresk
