/*
 * Records a fill into an enhanced metafile, plays it back into a smaller rectangle and probes
 * pixels on both sides of the expected edges. The handles change hands on the way: closing the
 * recording ends the device context and yields the metafile, which plays until it is deleted.
 */
#include <gtest/gtest.h>

#include "gdi/call_log.h"
#include "gdi/draw.h"
#include "gdi/metafile.h"
#include "gdi/objects.h"
#include "raster.h"

namespace gdi {
namespace {

TEST(MetafileTest, ARecordingPlaysBackScaledIntoItsRectangle) {
  Raster r(60, 60);
  RECT frame{0, 0, 100, 100};
  HDC rec = CreateEnhMetaFile(r.dc(), &frame);
  ASSERT_NE(rec, 0u);
  RECT left{0, 0, 50, 100};
  FillRect(rec, &left, GetStockObject(BLACK_BRUSH));
  HENHMETAFILE emf = CloseEnhMetaFile(rec);
  ASSERT_NE(emf, 0u);
  EXPECT_EQ(GetObjectType(rec), 0);
  EnableCallLog(r.dc(), true);
  RECT target{10, 10, 30, 30};
  ASSERT_TRUE(PlayEnhMetaFile(r.dc(), emf, &target));
  // The 100-unit frame shrinks to 20 pixels, so the fill's 0..50 lands on x 10..19 and the
  // target's right half stays white.
  EXPECT_EQ(GetPixel(r.dc(), 12, 12), 0u);
  EXPECT_EQ(GetPixel(r.dc(), 19, 28), 0u);
  EXPECT_EQ(GetPixel(r.dc(), 21, 12), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(r.dc(), 9, 12), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(r.dc(), 12, 31), RGB(255, 255, 255));
  // Nineteen of the 20 rows are enough, which leaves room for rounding at an edge.
  EXPECT_GE(r.Count(0), 10 * 19);
  ASSERT_EQ(CallLog(r.dc()).size(), 1u);
  EXPECT_EQ(CallLog(r.dc())[0].op, DrawCall::Metafile);
  EXPECT_EQ(CallLog(r.dc())[0].rect.left, 10);
  EXPECT_TRUE(DeleteEnhMetaFile(emf));
  EXPECT_FALSE(PlayEnhMetaFile(r.dc(), emf, &target));
}

}  // namespace
}  // namespace gdi
