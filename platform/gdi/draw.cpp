/*
 * Draws lines with the selected pen and fills rectangles with a brush, turning both into
 * whole-pixel cairo fills. LineTo takes its start from the position kept in DCState and leaves its
 * end there, so chained calls make a polyline. Both drawing calls check CanDraw, log the call if
 * logging is on, then call Prepare so that cairo has the current clip. Solid output goes through
 * FillPixels; hatch and pattern brushes become a repeating cairo pattern.
 */
#include "gdi/draw.h"

#include <cstdlib>
#include <span>

#include "gdi/dc_impl.h"
#include "gdi/objects_impl.h"

namespace gdi {
namespace {

// On and off run lengths of the dashed pen styles, in pixels.
constexpr int kDash[] = {18, 6};
constexpr int kDot[] = {3, 3};
constexpr int kDashDot[] = {9, 6, 3, 6};
constexpr int kDashDotDot[] = {9, 3, 3, 3, 3, 3};

// An empty result stands for an unbroken line, which is what styles without a dash table get.
std::span<const int> dashesOf(int style) {
  switch (style) {
    case PS_DASH: return kDash;
    case PS_DOT: return kDot;
    case PS_DASHDOT: return kDashDot;
    case PS_DASHDOTDOT: return kDashDotDot;
    default: return {};
  }
}

// Whether pixel number `i` of a line is drawn with the pen (true) or is a gap.
bool penOn(std::span<const int> dashes, int i) {
  if (dashes.empty()) return true;
  int period = 0;
  for (int d : dashes) period += d;
  // Runs alternate, with even ones drawn. For {18, 6} the period is 24: pixel 20 passes the run of
  // 18, leaving 2, which falls in the run of 6 and is a gap.
  i %= period;
  for (size_t k = 0; k < dashes.size(); ++k) {
    if (i < dashes[k]) return k % 2 == 0;
    i -= dashes[k];
  }
  return true;
}

void plot(DC& dc, int x, int y, int width, COLORREF colour) {
  // Centres the square on the pixel. Width 3 covers x - 1 to x + 1; width 2 covers x and x + 1,
  // the extra pixel of an even width going right and down.
  int lo = -(width - 1) / 2;
  FillPixels(dc, x + lo, y + lo, x + lo + width, y + lo + width, colour);
}

cairo_pattern_t* brushPattern(DC& dc, const Brush& b) {
  auto* img = cairo_image_surface_create(CAIRO_FORMAT_RGB24, b.width, b.height);
  cairo_surface_flush(img);
  auto* data = cairo_image_surface_get_data(img);
  int stride = cairo_image_surface_get_stride(img);
  auto argb = [](COLORREF c) { return 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); };
  for (int y = 0; y < b.height; ++y) {
    for (int x = 0; x < b.width; ++x) {
      bool fore;
      if (b.type == Brush::Pattern) {
        // In a monochrome pattern a 0 bit takes the text colour and a 1 bit the background colour.
        fore = b.ones[y * b.width + x] == 0;
      } else {
        // The back diagonal x + y == 7 joins opposite corners of an 8 by 8 tile, so repeated tiles
        // form continuous lines.
        bool h = y == 0, v = x == 0, f = x == y, bd = x + y == 7;
        switch (b.hatch) {
          case HS_HORIZONTAL: fore = h; break;
          case HS_VERTICAL: fore = v; break;
          case HS_FDIAGONAL: fore = f; break;
          case HS_BDIAGONAL: fore = bd; break;
          case HS_CROSS: fore = h || v; break;
          default: fore = f || bd; break;
        }
      }
      COLORREF fg = b.type == Brush::Pattern ? dc.st.text : b.colour;
      reinterpret_cast<uint32_t*>(data + y * stride)[x] = argb(fore ? fg : dc.st.background);
    }
  }
  // Cairo has to be told that the pixels were written behind its back.
  cairo_surface_mark_dirty(img);
  auto* pattern = cairo_pattern_create_for_surface(img);
  // The pattern holds its own reference to the image, so this one can go.
  cairo_surface_destroy(img);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
  return pattern;
}

}  // namespace

bool MoveToEx(HDC h, int x, int y, POINT* old) {
  DC* dc = DCOf(h);
  if (!dc) return false;
  if (old) *old = dc->st.pos;
  dc->st.pos = {x, y};
  return true;
}

bool LineTo(HDC h, int x1, int y1) {
  DC* dc = DCOf(h);
  if (!dc) return false;
  POINT from = dc->st.pos;
  // The position moves even when nothing is drawn, as with a null pen or a printer without an open
  // page.
  dc->st.pos = {x1, y1};
  Pen* pen = ObjectOf<Pen>(dc->st.pen);
  if (!pen || pen->style == PS_NULL || !CanDraw(*dc)) return true;
  if (dc->logging) {
    DrawCall c{DrawCall::Line};
    c.x = from.x;
    c.y = from.y;
    c.x2 = x1;
    c.y2 = y1;
    c.colour = pen->colour;
    c.style = pen->style;
    dc->log.push_back(c);
  }
  Prepare(*dc);
  auto dashes = dashesOf(pen->style);
  // Gaps are painted in the background colour only in OPAQUE mode; otherwise they leave the
  // surface as it was.
  bool opaque = dc->st.bkMode == OPAQUE && !dashes.empty();
  int dx = std::abs(x1 - from.x), dy = -std::abs(y1 - from.y);
  int sx = from.x < x1 ? 1 : -1, sy = from.y < y1 ? 1 : -1;
  if (dashes.empty() && pen->width == 1 && (dx == 0 || dy == 0)) {
    // Straight solid lines are one rectangle.
    int xa = std::min(from.x, x1 - (dx ? sx : 0) * 1), xb = std::max(from.x, x1 - (dx ? sx : 0));
    // Stepping back one pixel from the end excludes it in either direction: from 10 to 20 fills 10
    // to 19, and from 20 to 10 fills 11 to 20.
    int ya = std::min(from.y, y1 - (dy ? sy : 0)), yb = std::max(from.y, y1 - (dy ? sy : 0));
    // Without this test a line of no length would fill one pixel.
    if (dx == 0 && dy == 0) return true;
    FillPixels(*dc, xa, ya, xb + 1, yb + 1, pen->colour);
    return true;
  }
  // Bresenham, stopping before the end point.
  int err = dx + dy, x = from.x, y = from.y;
  for (int i = 0; x != x1 || y != y1; ++i) {
    if (penOn(dashes, i))
      plot(*dc, x, y, pen->width, pen->colour);
    else if (opaque)
      plot(*dc, x, y, pen->width, dc->st.background);
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
  return true;
}

int FillRect(HDC h, const RECT* r, HBRUSH brush) {
  DC* dc = DCOf(h);
  Brush* b = ObjectOf<Brush>(brush);
  if (!dc || !r || !b) return 0;
  // A null brush or a closed printer page counts as success but leaves no log entry. An empty
  // rectangle is logged, then paints nothing.
  if (b->type == Brush::Null || !CanDraw(*dc)) return 1;
  if (dc->logging) {
    DrawCall c{DrawCall::Fill};
    c.rect = *r;
    c.style = b->type == Brush::Solid ? 0 : b->type == Brush::Hatch ? 1 : 2;
    c.hatch = b->hatch;
    c.colour = b->type == Brush::Pattern ? dc->st.text : b->colour;
    c.background = dc->st.background;
    dc->log.push_back(c);
  }
  if (r->right <= r->left || r->bottom <= r->top) return 1;
  Prepare(*dc);
  if (b->type == Brush::Solid) {
    FillPixels(*dc, r->left, r->top, r->right, r->bottom, b->colour);
    return 1;
  }
  // Built anew for each fill, because its pixels depend on the text and background colours of the
  // moment. The tile is anchored at the context's origin, so neighbouring fills line up.
  cairo_pattern_t* p = brushPattern(*dc, *b);
  cairo_set_source(dc->cr, p);
  cairo_rectangle(dc->cr, r->left, r->top, r->right - r->left, r->bottom - r->top);
  cairo_fill(dc->cr);
  cairo_pattern_destroy(p);
  return 1;
}

}  // namespace gdi
