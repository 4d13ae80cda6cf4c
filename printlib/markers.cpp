/*
 * Fills margin bars with one brush per row of a table of kind ranges, plus one for kinds that no
 * row covers. The brushes are static and shared by all drawing, so CreateMarkerBrushes must run
 * first; a zero brush makes DrawMarginMarker return without drawing. Delete them before creating
 * them again, or the old handles are lost.
 */
#include "printlib/markers.h"

#include "gdi/draw.h"
#include "gdi/objects.h"

namespace tresk {
namespace {

struct MarkerColour {
  int first, last;
  gdi::COLORREF colour;
};

constexpr MarkerColour kColours[] = {
    {5, 5, gdi::RGB(255, 176, 176)},    {10, 10, gdi::RGB(208, 128, 128)}, {20, 20, gdi::RGB(255, 176, 128)},
    {21, 21, gdi::RGB(208, 208, 0)},    {22, 28, gdi::RGB(255, 255, 0)},   {60, 60, gdi::RGB(224, 240, 208)},
    {70, 70, gdi::RGB(128, 160, 128)},  {71, 71, gdi::RGB(128, 208, 128)}, {72, 78, gdi::RGB(208, 255, 208)},
    {110, 110, gdi::RGB(255, 208, 255)}, {120, 120, gdi::RGB(208, 208, 255)},
};
// Must stay one more than the rows of kColours, since the loops index both arrays together.
constexpr int kBrushes = 12;  // the kinds above and one for every other kind
constexpr gdi::COLORREF kOtherColour = gdi::RGB(192, 192, 192);

gdi::HBRUSH brushes[kBrushes] = {};

gdi::HBRUSH brushOf(int32_t kind) {
  // Kind 25 falls in the row 22 to 28 and gets brush 4; kind 30 fits no row and gets the last.
  for (int i = 0; i < kBrushes - 1; ++i)
    if (kind >= kColours[i].first && kind <= kColours[i].last) return brushes[i];
  return brushes[kBrushes - 1];
}

}  // namespace

void CreateMarkerBrushes() {
  for (int i = 0; i < kBrushes; ++i) brushes[i] = gdi::CreateSolidBrush(i < kBrushes - 1 ? kColours[i].colour : kOtherColour);
}

void ClearMarkerBrushes() {
  for (gdi::HBRUSH& b : brushes) b = 0;
}

void DeleteMarkerBrushes() {
  for (gdi::HBRUSH& b : brushes) {
    if (b) gdi::DeleteObject(b);
    b = 0;
  }
}

void DrawMarginMarker(gdi::HDC dc, int32_t top, int32_t height, const gdi::RECT& rect, int32_t kind, int32_t side) {
  if (side == 2) return;
  gdi::HBRUSH brush = brushOf(kind);
  if (!brush) return;
  if (side == 4 || side == 1) {
    // Each bar is 10 wide with a gap of 3 to the text rectangle: a right edge of 500 gives 503 to
    // 513.
    gdi::RECT bar{rect.right + 3, top, rect.right + 13, top + height};
    gdi::FillRect(dc, &bar, brush);
  }
  if (side == 3 || side == 1) {
    gdi::RECT bar{rect.left - 13, top, rect.left - 3, top + height};
    gdi::FillRect(dc, &bar, brush);
  }
}

}  // namespace tresk
