/*
 * Scales positions with MulDiv, which keeps a 64-bit product and rounds to the nearest whole
 * number. Record units become printer dots through the resolution, and dots become preview pixels
 * through the ratio of the shown page to the full page. While zoomed, the zoom record supplies the
 * page size and scroll offsets in place of the preview rectangle's size and zero.
 */
#include "printlib/units.h"

#include <cstring>

#include "printlib/exports.h"
#include "printlib/host_data.h"
#include "win/system.h"

namespace tresk {

int32_t RecordToDotsX(Ctx ctx, int32_t v) { return win::MulDiv(ctx.Get(kDpiX), v, ctx.Get(kUnitsPerInchX)); }
int32_t RecordToDotsY(Ctx ctx, int32_t v) { return win::MulDiv(ctx.Get(kDpiY), v, ctx.Get(kUnitsPerInchY)); }

gdi::RECT PreviewRect(Ctx ctx) {
  gdi::RECT r;
  std::memcpy(&r, ctx.At(kPreviewRect), sizeof r);
  return r;
}

namespace {
// The zoom record while zoomed, else null.
const int32_t* zoomed(Ctx ctx) { return ctx.Get(kZoomMode) != 0 ? ZoomInfo(ctx) : nullptr; }
}  // namespace

int32_t DotsToPreviewX(Ctx ctx, int32_t d) {
  const int32_t* z = zoomed(ctx);
  gdi::RECT r = PreviewRect(ctx);
  return win::MulDiv(d, z ? z[1] : r.right - r.left, ctx.Get(kPageWidthDots));
}

int32_t DotsToPreviewY(Ctx ctx, int32_t d) {
  const int32_t* z = zoomed(ctx);
  gdi::RECT r = PreviewRect(ctx);
  return win::MulDiv(d, z ? z[0] : r.bottom - r.top, ctx.Get(kPageHeightDots));
}

// At 600 dots per inch a position of 360 gives 300.
int32_t VposToDots(Ctx ctx, int32_t p) { return win::MulDiv(p, ctx.Get(kDpiY), 720); }

int32_t ScrollX(Ctx ctx) {
  const int32_t* z = zoomed(ctx);
  return z ? z[2] : 0;
}

int32_t ScrollY(Ctx ctx) {
  const int32_t* z = zoomed(ctx);
  return z ? z[3] : 0;
}

bool Meets(const gdi::RECT& r, const void* visible) {
  if (!visible) return true;
  const auto* v = static_cast<const TRESK_RECT*>(visible);
  // Rectangles that only share an edge count as meeting.
  return !(r.left > v->right || r.right < v->left || r.top > v->bottom || r.bottom < v->top);
}

}  // namespace tresk
