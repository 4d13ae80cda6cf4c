/*
 * Checks the lifetime of GDI objects: one that a device context holds cannot be deleted until it
 * is replaced, the context goes away or a saved state is restored. Stock objects outlast deletion.
 */
#include <gtest/gtest.h>

#include "gdi/objects.h"
#include "gdi/text.h"
#include "raster.h"

namespace gdi {
namespace {

TEST(ObjectsTest, ASelectedObjectCannotBeDeletedUntilReplaced) {
  Raster r;
  HBRUSH b = CreateSolidBrush(RGB(1, 2, 3));
  HGDIOBJ old = SelectObject(r.dc(), b);
  EXPECT_EQ(GetCurrentObject(r.dc(), OBJ_BRUSH), b);
  EXPECT_FALSE(DeleteObject(b));
  SelectObject(r.dc(), old);
  EXPECT_TRUE(DeleteObject(b));
  EXPECT_FALSE(DeleteObject(b));
}

TEST(ObjectsTest, DeletingADeviceContextReleasesWhatItHeld) {
  // The cast to a const reference allows the address of a temporary to be taken; it lives until
  // the call has returned.
  HFONT f = CreateFontIndirectA(&(const LOGFONTA&)LOGFONTA{-12, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial"});
  {
    // The inner scope ends the Raster, whose destructor deletes the device context while the font
    // is still selected.
    Raster r;
    SelectObject(r.dc(), f);
    EXPECT_FALSE(DeleteObject(f));
  }
  EXPECT_TRUE(DeleteObject(f));
}

TEST(ObjectsTest, StockObjectsSurviveDeletion) {
  HGDIOBJ font = GetStockObject(SYSTEM_FONT);
  EXPECT_EQ(GetObjectType(font), OBJ_FONT);
  EXPECT_TRUE(DeleteObject(font));
  EXPECT_EQ(GetObjectType(font), OBJ_FONT);
}

TEST(ObjectsTest, RestoringAStateBringsBackItsObjectsAndModes) {
  Raster r;
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(9, 9, 9));
  int level = SaveDC(r.dc());
  SelectObject(r.dc(), pen);
  SetTextAlign(r.dc(), TA_BASELINE);
  IntersectClipRect(r.dc(), 0, 0, 1, 1);
  ASSERT_TRUE(RestoreDC(r.dc(), level));
  EXPECT_EQ(GetCurrentObject(r.dc(), OBJ_PEN), GetStockObject(BLACK_PEN));
  EXPECT_EQ(GetTextAlign(r.dc()), TA_LEFT | TA_TOP);
  // No clip was set when the state was saved, so GetClipRgn must report 0 after the restore.
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetClipRgn(r.dc(), rgn), 0);
  EXPECT_TRUE(DeleteObject(pen));
  // -1 means the most recently saved state; the restore above used up the only one.
  EXPECT_FALSE(RestoreDC(r.dc(), -1));
  DeleteObject(rgn);
}

TEST(ObjectsTest, PalettesSelectAndRealise) {
  Raster r;
  HPALETTE p = CreatePalette(16);
  HPALETTE old = SelectPalette(r.dc(), p, false);
  EXPECT_EQ(RealizePalette(r.dc()), 16);
  SelectPalette(r.dc(), old, false);
  EXPECT_TRUE(DeleteObject(p));
}

}  // namespace
}  // namespace gdi
