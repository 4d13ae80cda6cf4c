/*
 * Creates, selects and deletes the pens, brushes, fonts, bitmaps, regions and palettes that device
 * contexts draw with. Objects live in the handle table and are reached by handle and kind.
 * Selecting stores the handle in the context's DCState and moves the selection counts through
 * Reselect; DeleteObject refuses an object while its count is above zero. Stock objects are made
 * at first use and shared from then on.
 */
#include "gdi/objects.h"

#include <map>

#include "gdi/dc_impl.h"
#include "gdi/objects_impl.h"
#include "gdi/text.h"

namespace gdi {
namespace {

template <class T>
Handle add(win::Kind kind, std::unique_ptr<T> object) {
  return win::AddHandle(kind, std::move(object));
}

constexpr win::Kind kObjectKinds[] = {win::Kind::Font, win::Kind::Pen, win::Kind::Brush, win::Kind::Region,
                                      win::Kind::Bitmap, win::Kind::Palette};

}  // namespace

template <>
Pen* ObjectOf<Pen>(Handle h) { return win::Find<Pen>(h, win::Kind::Pen); }
template <>
Brush* ObjectOf<Brush>(Handle h) { return win::Find<Brush>(h, win::Kind::Brush); }
template <>
Region* ObjectOf<Region>(Handle h) { return win::Find<Region>(h, win::Kind::Region); }
template <>
Bitmap* ObjectOf<Bitmap>(Handle h) { return win::Find<Bitmap>(h, win::Kind::Bitmap); }
template <>
Palette* ObjectOf<Palette>(Handle h) { return win::Find<Palette>(h, win::Kind::Palette); }
template <>
Font* ObjectOf<Font>(Handle h) { return win::Find<Font>(h, win::Kind::Font); }

// Accepts only the kinds listed in kObjectKinds, so a device context or metafile handle gives null
// and DeleteObject refuses it.
GdiObject* AnyObject(Handle h) {
  win::Kind k = win::KindOf(h);
  for (win::Kind candidate : kObjectKinds)
    if (k == candidate) return static_cast<GdiObject*>(win::FindHandle(h, k));
  return nullptr;
}

HPEN CreatePen(int style, int width, COLORREF colour) {
  if (style < PS_SOLID || style > PS_INSIDEFRAME) return 0;
  auto p = std::make_unique<Pen>();
  p->style = style;
  // Width 0 or less means the thinnest pen, one pixel.
  p->width = width < 1 ? 1 : width;
  p->colour = colour;
  return add(win::Kind::Pen, std::move(p));
}

HBRUSH CreateSolidBrush(COLORREF colour) {
  auto b = std::make_unique<Brush>();
  b->colour = colour;
  return add(win::Kind::Brush, std::move(b));
}

HBRUSH CreateHatchBrush(int style, COLORREF colour) {
  if (style < HS_HORIZONTAL || style > HS_DIAGCROSS) return 0;
  auto b = std::make_unique<Brush>();
  b->type = Brush::Hatch;
  b->hatch = style;
  b->colour = colour;
  return add(win::Kind::Brush, std::move(b));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
  Bitmap* bm = ObjectOf<Bitmap>(bitmap);
  // Only monochrome bitmaps qualify. Their pixels are copied into the brush, so the bitmap can be
  // deleted afterwards.
  if (!bm || bm->bitsPerPixel != 1 || bm->width <= 0 || bm->height <= 0) return 0;
  auto b = std::make_unique<Brush>();
  b->type = Brush::Pattern;
  b->width = bm->width;
  b->height = bm->height;
  // Rows are padded to 16 bits: width 10 takes 2 bytes, width 17 takes 4.
  int stride = (bm->width + 15) / 16 * 2;
  // The leftmost pixel is the highest bit of its byte: x = 10 is read from byte 1, shifted right
  // by 5.
  for (int y = 0; y < bm->height; ++y)
    for (int x = 0; x < bm->width; ++x) b->ones.push_back((bm->bits[y * stride + x / 8] >> (7 - x % 8)) & 1);
  return add(win::Kind::Brush, std::move(b));
}

HBITMAP CreateBitmap(int width, int height, int planes, int bitsPerPixel, const void* bits) {
  if (width <= 0 || height <= 0 || planes != 1 || bitsPerPixel != 1) return 0;
  auto bm = std::make_unique<Bitmap>();
  bm->width = width;
  bm->height = height;
  // The caller's buffer must hold this many bytes, row padding included: 17 by 3 pixels need 12.
  // Without a buffer the bitmap is all zero bits.
  size_t size = size_t((width + 15) / 16 * 2) * height;
  bm->bits.assign(size, 0);
  if (bits) std::copy_n(static_cast<const uint8_t*>(bits), size, bm->bits.begin());
  return add(win::Kind::Bitmap, std::move(bm));
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  auto r = std::make_unique<Region>();
  r->box = {left, top, right, bottom};
  return add(win::Kind::Region, std::move(r));
}

bool GetRgnBox(HRGN region, RECT* box) {
  Region* r = ObjectOf<Region>(region);
  if (!r || !box) return false;
  *box = r->box;
  return true;
}

HPALETTE CreatePalette(int entries) {
  if (entries <= 0) return 0;
  auto p = std::make_unique<Palette>();
  p->entries = entries;
  return add(win::Kind::Palette, std::move(p));
}

HPALETTE SelectPalette(HDC h, HPALETTE palette, bool) {
  DC* dc = DCOf(h);
  if (!dc || !ObjectOf<Palette>(palette)) return 0;
  // Reselect compares two whole states, so the change is made in a copy before the context itself
  // is updated.
  DCState next = dc->st;
  next.palette = palette;
  Reselect(dc->st, next);
  HPALETTE old = dc->st.palette;
  dc->st.palette = palette;
  return old;
}

int RealizePalette(HDC h) {
  DC* dc = DCOf(h);
  Palette* p = dc ? ObjectOf<Palette>(dc->st.palette) : nullptr;
  // Reports the palette's full entry count, or -1 when the context or its palette is not found.
  return p ? p->entries : -1;
}

HGDIOBJ GetStockObject(int index) {
  // Later requests return the same handle. An unknown index gives 0 and is not remembered.
  static std::map<int, HGDIOBJ> stock;
  auto it = stock.find(index);
  if (it != stock.end()) return it->second;
  HGDIOBJ h = 0;
  switch (index) {
    case WHITE_BRUSH: h = CreateSolidBrush(RGB(255, 255, 255)); break;
    case BLACK_BRUSH: h = CreateSolidBrush(0); break;
    case NULL_BRUSH: {
      // Built by hand, since none of the brush creation functions makes a null brush.
      auto b = std::make_unique<Brush>();
      b->type = Brush::Null;
      h = add(win::Kind::Brush, std::move(b));
      break;
    }
    case WHITE_PEN: h = CreatePen(PS_SOLID, 1, RGB(255, 255, 255)); break;
    case BLACK_PEN: h = CreatePen(PS_SOLID, 1, 0); break;
    case NULL_PEN: h = CreatePen(PS_NULL, 1, 0); break;
    case SYSTEM_FONT: {
      LOGFONTA lf{};
      lf.lfHeight = 16;
      lf.lfWeight = FW_BOLD;
      lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
      h = CreateFontIndirectA(&lf);
      break;
    }
    case DEFAULT_PALETTE: h = CreatePalette(20); break;
    default: return 0;
  }
  // The mark makes DeleteObject leave the object alone, so the cached handle stays valid.
  if (GdiObject* o = AnyObject(h)) o->stock = true;
  stock[index] = h;
  return h;
}

HGDIOBJ SelectObject(HDC h, HGDIOBJ object) {
  DC* dc = DCOf(h);
  if (!dc) return 0;
  DCState next = dc->st;
  // Points into the copy, so the context is untouched until the counts have been moved.
  HGDIOBJ* slot = nullptr;
  switch (win::KindOf(object)) {
    case win::Kind::Font: slot = &next.font; break;
    case win::Kind::Pen: slot = &next.pen; break;
    case win::Kind::Brush: slot = &next.brush; break;
    case win::Kind::Bitmap: slot = &next.bitmap; break;
    // Regions are not held as selected objects: their box is copied as clipping, and the result is
    // a status, not an earlier handle.
    case win::Kind::Region: return SelectClipRgn(h, object);
    // Palettes end up here as well; they are selected with SelectPalette.
    default: return 0;
  }
  HGDIOBJ old = *slot;
  *slot = object;
  Reselect(dc->st, next);
  dc->st = next;
  return old;
}

bool DeleteObject(HGDIOBJ object) {
  GdiObject* o = AnyObject(object);
  if (!o) return false;
  // Deleting a stock object reports success without removing it, so callers need not tell stock
  // objects from their own.
  if (o->stock) return true;
  // Counts cover current selections, not states stored by SaveDC. RestoreDC therefore replaces
  // handles whose objects have gone.
  if (o->selected > 0) return false;
  return win::RemoveHandle(object);
}

HGDIOBJ GetCurrentObject(HDC h, int type) {
  DC* dc = DCOf(h);
  if (!dc) return 0;
  switch (type) {
    case OBJ_FONT: return dc->st.font;
    case OBJ_PEN: return dc->st.pen;
    case OBJ_BRUSH: return dc->st.brush;
    case OBJ_BITMAP: return dc->st.bitmap;
    case OBJ_PAL: return dc->st.palette;
    default: return 0;
  }
}

// Unlike AnyObject, this also recognises device contexts and metafiles. A handle of no known kind
// gives 0.
int GetObjectType(HGDIOBJ object) {
  switch (win::KindOf(object)) {
    case win::Kind::Font: return OBJ_FONT;
    case win::Kind::Pen: return OBJ_PEN;
    case win::Kind::Brush: return OBJ_BRUSH;
    case win::Kind::Region: return OBJ_REGION;
    case win::Kind::Bitmap: return OBJ_BITMAP;
    case win::Kind::Palette: return OBJ_PAL;
    case win::Kind::DeviceContext: return OBJ_DC;
    case win::Kind::Metafile: return OBJ_ENHMETAFILE;
    default: return 0;
  }
}

}  // namespace gdi
