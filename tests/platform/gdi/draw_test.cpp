/*
 * Draws lines, fills and clipped shapes on a Raster and compares the pixels, read back as rows of
 * characters, with pictures written out by hand. Each test builds its own Raster, so the pens,
 * colours, modes and clips it sets do not reach the next. Some tests also check what a call hands
 * back, such as the old position or the clip box.
 */
#include <gmock/gmock.h>

#include "gdi/draw.h"
#include "gdi/objects.h"
#include "raster.h"

namespace gdi {
namespace {

using ::testing::ElementsAre;

TEST(DrawTest, ALineCoversItsStartButNotItsEnd) {
  Raster r;
  MoveToEx(r.dc(), 2, 1, nullptr);
  LineTo(r.dc(), 6, 1);   // right: 2..5
  MoveToEx(r.dc(), 6, 3, nullptr);
  LineTo(r.dc(), 2, 3);   // left: 6..3
  MoveToEx(r.dc(), 1, 4, nullptr);
  LineTo(r.dc(), 1, 7);   // down: 4..6
  EXPECT_THAT(r.Rows(0, 0, 8, 8), ElementsAre("........", "..####..", "........", "...####.",
                                              ".#......", ".#......", ".#......", "........"));
  POINT pos;
  // LineTo leaves the position on its end point although that pixel is not drawn, so this hands
  // back (1, 7).
  MoveToEx(r.dc(), 0, 0, &pos);
  EXPECT_EQ(pos.x, 1);
  EXPECT_EQ(pos.y, 7);
}

TEST(DrawTest, DottedPenLeavesGapsAndNullPenDrawsNothing) {
  Raster r;
  HPEN dot = CreatePen(PS_DOT, 1, 0);
  HGDIOBJ old = SelectObject(r.dc(), dot);
  SetBkMode(r.dc(), TRANSPARENT);
  MoveToEx(r.dc(), 0, 0, nullptr);
  LineTo(r.dc(), 12, 0);
  SelectObject(r.dc(), GetStockObject(NULL_PEN));
  MoveToEx(r.dc(), 0, 2, nullptr);
  LineTo(r.dc(), 12, 2);
  // The pen runs three pixels on, three off: 0..2 and 6..8 of the 12 are inked.
  EXPECT_THAT(r.Rows(0, 0, 12, 3), ElementsAre("###...###...", "............", "............"));
  SelectObject(r.dc(), old);
  EXPECT_TRUE(DeleteObject(dot));
}

TEST(DrawTest, FillCoversLeftToRightMinusOne) {
  Raster r;
  RECT rect{1, 1, 4, 3};
  EXPECT_EQ(FillRect(r.dc(), &rect, GetStockObject(BLACK_BRUSH)), 1);
  EXPECT_THAT(r.Rows(0, 0, 5, 4), ElementsAre(".....", ".###.", ".###.", "....."));
}

TEST(DrawTest, HatchFillsPaintTheBackgroundToo) {
  Raster r;
  SetBkColor(r.dc(), RGB(255, 0, 0));
  SetBkMode(r.dc(), TRANSPARENT);
  HBRUSH h = CreateHatchBrush(HS_HORIZONTAL, 0);
  RECT rect{0, 0, 8, 16};
  FillRect(r.dc(), &rect, h);
  EXPECT_EQ(GetPixel(r.dc(), 3, 0), 0u);
  EXPECT_EQ(GetPixel(r.dc(), 3, 8), 0u);
  EXPECT_EQ(GetPixel(r.dc(), 3, 1), RGB(255, 0, 0));
  // Hatch rows 0 and 8, each 8 pixels wide: 2 * 8 = 16.
  EXPECT_EQ(r.Count(0), 16);
  DeleteObject(h);
  EXPECT_EQ(CreateHatchBrush(6, 0), 0u);
}

TEST(DrawTest, PatternBrushDrawsZeroBitsInTheTextColour) {
  Raster r;
  // Scan lines are padded to 16 bits, so every second byte is padding. The clear upper half of
  // 0x0F gives four pixels in the text colour, then four in the background colour.
  const uint8_t rows[16] = {0x0F, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0};
  HBITMAP bm = CreateBitmap(8, 8, 1, 1, rows);
  HBRUSH b = CreatePatternBrush(bm);
  DeleteObject(bm);
  SetTextColor(r.dc(), 0);
  SetBkColor(r.dc(), RGB(255, 255, 255));
  RECT rect{0, 0, 16, 2};
  FillRect(r.dc(), &rect, b);
  EXPECT_THAT(r.Rows(0, 0, 16, 2), ElementsAre("####....####....", "................"));
  DeleteObject(b);
}

TEST(DrawTest, ClippingLimitsDrawingAndCanBeReadBack) {
  Raster r;
  IntersectClipRect(r.dc(), 2, 1, 4, 3);
  RECT all{0, 0, 6, 4};
  FillRect(r.dc(), &all, GetStockObject(BLACK_BRUSH));
  EXPECT_THAT(r.Rows(0, 0, 6, 4), ElementsAre("......", "..##..", "..##..", "......"));
  // GetClipRgn fills an existing region, hence the empty one; it returns 1 with a clip set and 0
  // with none.
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetClipRgn(r.dc(), rgn), 1);
  RECT box;
  GetRgnBox(rgn, &box);
  EXPECT_EQ(box.left, 2);
  EXPECT_EQ(box.bottom, 3);
  SelectClipRgn(r.dc(), 0);
  EXPECT_EQ(GetClipRgn(r.dc(), rgn), 0);
  DeleteObject(rgn);
}

}  // namespace
}  // namespace gdi
