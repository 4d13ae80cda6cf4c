/*
 * Creates printer and image device contexts over cairo and keeps their drawing state, save stack
 * and page progress. Functions taking a handle resolve it through DCOf and mostly change DCState
 * alone. Clipping reaches cairo late: clip changes set clipDirty, and Prepare applies them just
 * before drawing. Whoever replaces object handles in the state calls Reselect first, because
 * DeleteObject relies on those counts. A printer goes through StartDoc, StartPage, drawing,
 * EndPage and EndDoc, and CanDraw is false for it outside an open page.
 */
#include "gdi/dc.h"

#include <cairo-pdf.h>

#include <algorithm>

#include "gdi/dc_impl.h"
#include "gdi/objects.h"
#include "gdi/objects_impl.h"

namespace gdi {

DC::~DC() {
  // Moving to an empty state gives back the selection counts, so the objects used here can be
  // deleted afterwards.
  Reselect(st, DCState{});
  if (cr) cairo_destroy(cr);
  if (surface) {
    // A printer's document is complete once its device context goes; a
    // recording lives on in its metafile.
    if (type == Printer) cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
  }
}

DC* DCOf(HDC dc) { return win::Find<DC>(dc, win::Kind::DeviceContext); }

namespace {

void addSelection(Handle h, int delta) {
  // Handles that name no drawing object, such as an empty slot, are skipped.
  if (GdiObject* o = AnyObject(h)) o->selected += delta;
}

// Stock objects go in without being counted. Their counts do not matter, since DeleteObject
// answers for stock objects before it looks at the count.
HDC adopt(std::unique_ptr<DC> dc) {
  cairo_set_antialias(dc->cr, CAIRO_ANTIALIAS_NONE);
  dc->st.font = GetStockObject(SYSTEM_FONT);
  dc->st.pen = GetStockObject(BLACK_PEN);
  dc->st.brush = GetStockObject(WHITE_BRUSH);
  dc->st.palette = GetStockObject(DEFAULT_PALETTE);
  return win::AddHandle(win::Kind::DeviceContext, std::move(dc));
}

}  // namespace

// A slot whose handle stays the same is skipped. Changing just the pen lowers the old pen's count,
// raises the new one's and leaves the other four slots alone.
void Reselect(const DCState& from, const DCState& to) {
  for (auto member : {&DCState::font, &DCState::pen, &DCState::brush, &DCState::bitmap, &DCState::palette}) {
    if (from.*member == to.*member) continue;
    addSelection(from.*member, -1);
    addSelection(to.*member, +1);
  }
}

HDC CreatePrinterDC(const std::string& pdfPath, int widthDots, int heightDots, int dpiX, int dpiY) {
  if (widthDots <= 0 || heightDots <= 0 || dpiX <= 0 || dpiY <= 0) return 0;
  auto dc = std::make_unique<DC>();
  dc->type = DC::Printer;
  dc->width = widthDots;
  dc->height = heightDots;
  dc->dpiX = dpiX;
  dc->dpiY = dpiY;
  // Cairo measures PDF pages in points, 72 to the inch: 2550 dots at 300 dpi become 612 points, or
  // 8.5 inches.
  dc->surface = cairo_pdf_surface_create(pdfPath.empty() ? nullptr : pdfPath.c_str(), widthDots * 72.0 / dpiX,
                                         heightDots * 72.0 / dpiY);
  if (cairo_surface_status(dc->surface) != CAIRO_STATUS_SUCCESS) return 0;
  dc->cr = cairo_create(dc->surface);
  // With this scale the drawing code can keep passing printer dots as coordinates.
  cairo_scale(dc->cr, 72.0 / dpiX, 72.0 / dpiY);
  return adopt(std::move(dc));
}

HDC CreateImageDC(int width, int height, int dpi) {
  if (width <= 0 || height <= 0) return 0;
  auto dc = std::make_unique<DC>();
  dc->type = DC::Image;
  dc->width = width;
  dc->height = height;
  dc->dpiX = dc->dpiY = dpi;
  dc->surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  if (cairo_surface_status(dc->surface) != CAIRO_STATUS_SUCCESS) return 0;
  dc->cr = cairo_create(dc->surface);
  cairo_set_source_rgb(dc->cr, 1, 1, 1);
  cairo_paint(dc->cr);
  // An image has no document to start, so its page counts as open from the beginning.
  dc->docStarted = dc->pageOpen = true;
  return adopt(std::move(dc));
}

bool DeleteDC(HDC dc) { return DCOf(dc) && win::RemoveHandle(dc); }

int StartDoc(HDC h, const std::string&) {
  DC* dc = DCOf(h);
  if (!dc || dc->type != DC::Printer || dc->docStarted) return 0;
  dc->docStarted = true;
  return 1;
}

int StartPage(HDC h) {
  DC* dc = DCOf(h);
  if (!dc || !dc->docStarted) return 0;
  dc->pageOpen = true;
  return 1;
}

int EndPage(HDC h) {
  DC* dc = DCOf(h);
  if (!dc || !dc->pageOpen) return 0;
  // Only a printer emits a page and closes it. Other contexts keep their page open, so EndPage can
  // succeed on them repeatedly.
  if (dc->type == DC::Printer) {
    cairo_show_page(dc->cr);
    dc->pageOpen = false;
  }
  return 1;
}

namespace {
uint32_t documentsEnded = 0;
}

uint32_t DocumentsEnded() { return documentsEnded; }

int EndDoc(HDC h) {
  DC* dc = DCOf(h);
  if (!dc || dc->type != DC::Printer || !dc->docStarted) return 0;
  // A page still open is emitted first, so its content gets into the document before the surface
  // is finished.
  if (dc->pageOpen) EndPage(h);
  cairo_surface_finish(dc->surface);
  dc->docStarted = false;
  ++documentsEnded;
  return 1;
}

int GetDeviceCaps(HDC h, int index) {
  DC* dc = DCOf(h);
  if (!dc) return 0;
  switch (index) {
    case HORZRES: return dc->width;
    case VERTRES: return dc->height;
    case LOGPIXELSX: return dc->dpiX;
    case LOGPIXELSY: return dc->dpiY;
    default: return 0;
  }
}

// The result is the new depth of the stack, which is also the level that brings this state back.
// Saved copies do not raise selection counts, so an object held only by a saved state can be
// deleted.
int SaveDC(HDC h) {
  DC* dc = DCOf(h);
  if (!dc) return 0;
  dc->saved.push_back(dc->st);
  return int(dc->saved.size());
}

bool RestoreDC(HDC h, int level) {
  DC* dc = DCOf(h);
  if (!dc) return false;
  int n = int(dc->saved.size());
  // Negative levels count back from the newest: with three saved states, -1 becomes 3 and -3
  // becomes 1. Level 0 is refused.
  if (level < 0) level = n + 1 + level;
  if (level < 1 || level > n) return false;
  DCState restored = dc->saved[level - 1];
  // Objects deleted since the state was saved fall back to the stock ones.
  if (!AnyObject(restored.font)) restored.font = GetStockObject(SYSTEM_FONT);
  if (!AnyObject(restored.pen)) restored.pen = GetStockObject(BLACK_PEN);
  if (!AnyObject(restored.brush)) restored.brush = GetStockObject(WHITE_BRUSH);
  if (!AnyObject(restored.palette)) restored.palette = GetStockObject(DEFAULT_PALETTE);
  // There is no stock bitmap to fall back to, so the slot becomes empty.
  if (!AnyObject(restored.bitmap)) restored.bitmap = 0;
  Reselect(dc->st, restored);
  dc->st = restored;
  // The restored state and those saved after it leave the stack, so each level can be restored
  // once.
  dc->saved.resize(level - 1);
  dc->clipDirty = true;
  return true;
}

// Each setter returns the previous value, which lets callers put it back. An unknown context gives
// 0 from both functions.
#define GDI_STATE_ACCESSORS(Set, Get, Type, field)  \
  Type Set(HDC h, Type value) {                     \
    DC* dc = DCOf(h);                               \
    if (!dc) return 0;                              \
    Type old = dc->st.field;                        \
    dc->st.field = value;                           \
    return old;                                     \
  }                                                 \
  Type Get(HDC h) {                                 \
    DC* dc = DCOf(h);                               \
    return dc ? dc->st.field : 0;                   \
  }
GDI_STATE_ACCESSORS(SetMapMode, GetMapMode, int, mapMode)
GDI_STATE_ACCESSORS(SetTextAlign, GetTextAlign, uint32_t, align)
GDI_STATE_ACCESSORS(SetBkMode, GetBkMode, int, bkMode)
GDI_STATE_ACCESSORS(SetTextColor, GetTextColor, COLORREF, text)
GDI_STATE_ACCESSORS(SetBkColor, GetBkColor, COLORREF, background)
GDI_STATE_ACCESSORS(SetROP2, GetROP2, int, rop2)
#undef GDI_STATE_ACCESSORS

int SelectClipRgn(HDC h, HRGN region) {
  DC* dc = DCOf(h);
  if (!dc) return 0;
  dc->clipDirty = true;
  if (!region) {
    dc->st.hasClip = false;
    return 1;
  }
  Region* r = ObjectOf<Region>(region);
  if (!r) return 0;
  dc->st.hasClip = true;
  // The box is copied, so later changes to the region, or its deletion, do not affect the
  // clipping.
  dc->st.clip = r->box;
  return 1;
}

int IntersectClipRect(HDC h, int left, int top, int right, int bottom) {
  DC* dc = DCOf(h);
  if (!dc) return 0;
  // Without clipping, the intersection starts from the whole surface.
  RECT c = dc->st.hasClip ? dc->st.clip : RECT{0, 0, dc->width, dc->height};
  c = {std::max(c.left, left), std::max(c.top, top), std::min(c.right, right), std::min(c.bottom, bottom)};
  // Rectangles that do not meet collapse to an empty one: clipping 0 to 100 with 150 to 200 gives
  // left 150 and right 100, and right is raised to 150. The clip stays on and lets nothing
  // through.
  if (c.right < c.left) c.right = c.left;
  if (c.bottom < c.top) c.bottom = c.top;
  dc->st.hasClip = true;
  dc->st.clip = c;
  dc->clipDirty = true;
  return 1;
}

// Returns -1 for a bad handle. When there is no clipping the region keeps its old box.
int GetClipRgn(HDC h, HRGN region) {
  DC* dc = DCOf(h);
  Region* r = ObjectOf<Region>(region);
  if (!dc || !r) return -1;
  if (!dc->st.hasClip) return 0;
  r->box = dc->st.clip;
  return 1;
}

void Prepare(DC& dc) {
  if (!dc.clipDirty) return;
  // cairo_clip can only narrow the current clip, so the old one must be reset before a larger
  // rectangle can take effect.
  cairo_reset_clip(dc.cr);
  if (dc.st.hasClip) {
    const RECT& c = dc.st.clip;
    cairo_rectangle(dc.cr, c.left, c.top, std::max(0, c.right - c.left), std::max(0, c.bottom - c.top));
    cairo_clip(dc.cr);
  }
  dc.clipDirty = false;
}

bool CanDraw(const DC& dc) { return dc.type != DC::Printer || dc.pageOpen; }

void SetSource(DC& dc, COLORREF c) {
  cairo_set_source_rgb(dc.cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

void FillPixels(DC& dc, int x0, int y0, int x1, int y1, COLORREF colour) {
  // The right and bottom edges are exclusive, so equal or reversed edges cover no pixel.
  if (x1 <= x0 || y1 <= y0) return;
  SetSource(dc, colour);
  cairo_rectangle(dc.cr, x0, y0, x1 - x0, y1 - y0);
  cairo_fill(dc.cr);
}

COLORREF GetPixel(HDC h, int x, int y) {
  DC* dc = DCOf(h);
  if (!dc || dc->type != DC::Image || x < 0 || y < 0 || x >= dc->width || y >= dc->height) return CLR_INVALID;
  // Cairo may hold back drawing; the flush makes the pixel memory current before it is read
  // directly.
  cairo_surface_flush(dc->surface);
  const unsigned char* data = cairo_image_surface_get_data(dc->surface);
  int stride = cairo_image_surface_get_stride(dc->surface);
  uint32_t px = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
  // RGB24 keeps red in bits 16 to 23 while COLORREF has it in the low byte, so the channels are
  // taken apart and rebuilt: 0x00FF8000 gives red 255, green 128, blue 0.
  return RGB((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF);
}

bool SavePng(HDC h, const std::string& path) {
  DC* dc = DCOf(h);
  if (!dc || dc->type != DC::Image) return false;
  return cairo_surface_write_to_png(dc->surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

void EnableCallLog(HDC h, bool on) {
  if (DC* dc = DCOf(h)) dc->logging = on;
}

const std::vector<DrawCall>& CallLog(HDC h) {
  // Gives unknown handles a lasting empty log to refer to. For a real context the reference points
  // into the context and ends with it.
  static const std::vector<DrawCall> none;
  DC* dc = DCOf(h);
  return dc ? dc->log : none;
}

void ClearCallLog(HDC h) {
  if (DC* dc = DCOf(h)) dc->log.clear();
}

}  // namespace gdi
