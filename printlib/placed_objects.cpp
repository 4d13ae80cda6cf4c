// Images, embedded objects and charts: placed by their left edge, width
// and height in record units and their bottom edge in printer dots.
#include <algorithm>
#include <cstring>

#include "gdi/dc.h"
#include "gdi/metafile.h"
#include "gdi/objects.h"
#include "gdi/ole_item.h"
#include "printlib/image_table.h"
#include "printlib/playback.h"
#include "printlib/units.h"
#include "win/system.h"

namespace tresk {
namespace {

template <class T>
T field(const uint8_t* r, size_t offset) {
  // Copied bytewise because record fields may lie at offsets such as 14 and 22, which are not
  // aligned for 32-bit reads.
  T v;
  std::memcpy(&v, r + offset, sizeof v);
  return v;
}

struct Placement {
  int32_t x, width, height, bottom;
};

// X, W and H in printer dots, H no more than the bottom edge.
Placement placementOf(Ctx ctx, const uint8_t* r) {
  Placement p{RecordToDotsX(ctx, field<uint16_t>(r, 4)), RecordToDotsX(ctx, field<uint16_t>(r, 8)),
              RecordToDotsY(ctx, field<uint16_t>(r, 10)), field<uint16_t>(r, 6)};
  // Keeps the top edge from going negative: a height of 500 above a bottom edge of 300 becomes
  // 300, with the top at 0.
  p.height = std::min(p.height, p.bottom);
  return p;
}

// A value at the image resolution: dots divided by dpi / image dpi, a
// divisor of 0 (an image resolution above the printer's) taken as 1.
int32_t atImageResolution(int32_t dots, int32_t dpi, int32_t imageDpi) {
  // The integer division drops fractions: 600 over 300 halves the value, while 600 over 400 gives
  // 1 and leaves it unchanged.
  int32_t divisor = imageDpi ? dpi / imageDpi : 0;
  return dots / (divisor ? divisor : 1);
}

// The printed placement when the image resolution is switched on.
Placement imagePlacement(Ctx ctx, const uint8_t* r) {
  for (auto [image, dpi] : {std::pair{kImageDpiX, kDpiX}, std::pair{kImageDpiY, kDpiY}})
    if (ctx.Get(image) < 1 || ctx.Get(image) > 1200) ctx.Set(image, ctx.Get(dpi));
  int32_t dx = ctx.Get(kDpiX), dy = ctx.Get(kDpiY), ix = ctx.Get(kImageDpiX), iy = ctx.Get(kImageDpiY);
  return {atImageResolution(RecordToDotsX(ctx, field<uint16_t>(r, 4)), dx, ix),
          atImageResolution(RecordToDotsX(ctx, field<uint16_t>(r, 8)), dx, ix),
          atImageResolution(RecordToDotsY(ctx, field<uint16_t>(r, 10)), dy, iy), field<uint16_t>(r, 6)};
}

// The object's rectangle in the preview window.
gdi::RECT previewBox(Ctx ctx, const Placement& p) {
  int32_t ox = ctx.Get(kPreviewOriginX) - ScrollX(ctx), oy = PreviewRect(ctx).top - ScrollY(ctx);
  // Both edges are converted from page positions, not the width alone, so objects that share an
  // edge in dots also meet in the preview.
  return {ox + DotsToPreviewX(ctx, p.x), oy + DotsToPreviewY(ctx, p.bottom - p.height),
          ox + DotsToPreviewX(ctx, p.x + p.width), oy + DotsToPreviewY(ctx, p.bottom)};
}

gdi::RECT printBox(Ctx ctx, const Placement& p) {
  int32_t left = ctx.Get(kPrintOffsetX) + p.x;
  return {left, p.bottom - p.height, left + p.width, p.bottom};
}

void drawPreviewImage(uint32_t index, gdi::HDC dc, const gdi::RECT& box, const int32_t* source) {
  PreviewImageFn draw = PreviewImage();
  void* descriptor = ImageDescriptor(index);
  // Checked before a palette is made, so this early return has nothing to release.
  if (!draw || !descriptor) return;
  ImagePaletteFn paletteOf = ImagePalette();
  gdi::HPALETTE palette = paletteOf ? paletteOf(dc, descriptor) : 0;
  gdi::HPALETTE old = 0;
  if (palette) {
    old = gdi::SelectPalette(dc, palette, false);
    gdi::RealizePalette(dc);
  }
  // The callback takes inclusive edges: a box from 10 to 110 is passed as 10 to 109.
  gdi::RECT dest{box.left, box.top, box.right - 1, box.bottom - 1};
  draw(dc, descriptor, source, 0, &dest, 0, gdi::SRCCOPY);
  if (palette) {
    // The palette belongs to this function and must be out of the device context before it is
    // deleted.
    if (old) gdi::SelectPalette(dc, old, false);
    gdi::DeleteObject(palette);
  }
}

}  // namespace

void DrawImageRecord(Ctx ctx, const uint8_t* r, const TRESK_RECT* visible) {
  uint32_t index = field<uint32_t>(r, 0);
  if (ctx.preview()) {
    gdi::RECT box = previewBox(ctx, placementOf(ctx, r));
    if (!Meets(box, visible)) return;
    // The source rectangle is read in place from the last 16 bytes of the 36-byte record, so the
    // record's block must stay locked during the call.
    drawPreviewImage(index, ctx.GetU(kPreviewDC), box, reinterpret_cast<const int32_t*>(r + 20));
    return;
  }
  // The image resolution applies to printing only; the preview above places the image from plain
  // printer dots.
  Placement p = ctx.Get(kImageDpiY) ? imagePlacement(ctx, r) : placementOf(ctx, r);
  PrintImageFn print = PrintImage(ctx.Get(kImagePrintMode) != 0);
  void* descriptor = ImageDescriptor(index);
  if (print && descriptor)
    print(ctx.GetU(kPrinterDC), descriptor, ctx.Get(kPrintOffsetX) + p.x, p.bottom - p.height, p.width, p.height, 0);
}

void DrawOleRecord(Ctx ctx, const uint8_t* r, const TRESK_RECT* visible) {
  ole::ClientItem* item = ole::ItemOf(field<uint32_t>(r, 0));
  bool preview = ctx.preview();
  // Here the box is the visible frame of the object, while the rectangle to draw may differ from
  // it in size.
  gdi::RECT box = preview ? previewBox(ctx, placementOf(ctx, r))
                          : printBox(ctx, ctx.Get(kImageDpiY) ? imagePlacement(ctx, r) : placementOf(ctx, r));
  bool scaled = field<uint16_t>(r, 12) == 1;
  gdi::RECT draw = box;
  if (scaled) {
    // Scales by a fraction held in the record, with the top left corner fixed: a width of 200 with
    // 3 over 2 draws 300 wide, and the clip below cuts it back to the box.
    draw.right = box.left + win::MulDiv(box.right - box.left, field<int32_t>(r, 14), field<int32_t>(r, 22));
    draw.bottom = box.top + win::MulDiv(box.bottom - box.top, field<int32_t>(r, 18), field<int32_t>(r, 26));
  }
  // Tests the scaled rectangle, since that is where the item draws.
  if (preview && !Meets(draw, visible)) return;
  // An item the runtime did not register is skipped.
  if (!item) return;
  gdi::HDC dc = ctx.GetU(preview ? kPreviewDC : kPrinterDC);
  if (scaled) gdi::IntersectClipRect(dc, box.left, box.top, box.right, box.bottom);
  item->Draw(dc, draw, field<int16_t>(r, 30));
  // A null region removes clipping altogether and does not bring back an earlier clip; playback
  // saves the device context before the objects and restores it after them.
  if (scaled) gdi::SelectClipRgn(dc, 0);
}

void DrawChartRecord(Ctx ctx, const uint8_t* r, const TRESK_RECT* visible) {
  // The metafile handle fills the last 4 bytes of the 32-byte record. It is only played here and
  // not deleted, so the same page can be drawn again.
  gdi::HENHMETAFILE metafile = field<uint32_t>(r, 28);
  Placement p = placementOf(ctx, r);
  if (ctx.preview()) {
    gdi::RECT box = previewBox(ctx, p);
    if (Meets(box, visible) && metafile) gdi::PlayEnhMetaFile(ctx.GetU(kPreviewDC), metafile, &box);
    return;
  }
  // Charts print from plain printer dots even when an image resolution is set, unlike images and
  // embedded objects.
  gdi::RECT box = printBox(ctx, p);
  if (metafile) gdi::PlayEnhMetaFile(ctx.GetU(kPrinterDC), metafile, &box);
}

}  // namespace tresk
