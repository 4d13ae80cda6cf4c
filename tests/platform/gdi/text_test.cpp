/*
 * Checks font metrics, text extents, the call log and the inked pixels for fonts chosen by face,
 * height or pitch. Selected puts a font into a Raster's device context for the length of a test,
 * and the measuring and drawing calls then work with that font. The exact numbers hold only for
 * the font files that the face names resolve to.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "gdi/call_log.h"
#include "gdi/objects.h"
#include "gdi/text.h"
#include "raster.h"

namespace gdi {
namespace {

LOGFONTA logFont(const char* face, int height, int weight = FW_NORMAL) {
  LOGFONTA lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  // Copies at most 31 characters; the zeroed structure supplies the terminator in the last byte.
  std::strncpy(lf.lfFaceName, face, 31);
  return lf;
}

// Holds a font selected for its own lifetime. The destructor puts the old font back first, since a
// selected object cannot be deleted. Declare it after the Raster, so that it is destroyed while
// the device context still exists.
struct Selected {
  Selected(HDC dc, const LOGFONTA& lf) : dc(dc), font(CreateFontIndirectA(&lf)) { old = SelectObject(dc, font); }
  ~Selected() {
    SelectObject(dc, old);
    DeleteObject(font);
  }
  TEXTMETRICA Metrics() const {
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    return tm;
  }
  HDC dc;
  HFONT font;
  HGDIOBJ old;
};

TEST(TextTest, MetricsFollowTheFontTablesForACharacterHeight) {
  Raster r;
  Selected s(r.dc(), logFont("Arial", -100));
  // A negative height asks for the character height without internal leading: 91 + 21 = 112 for
  // the cell, and 112 - 100 = 12 of leading.
  TEXTMETRICA tm = s.Metrics();
  EXPECT_EQ(tm.tmAscent, 91);
  EXPECT_EQ(tm.tmDescent, 21);
  EXPECT_EQ(tm.tmHeight, 112);
  EXPECT_EQ(tm.tmInternalLeading, 12);
  EXPECT_EQ(tm.tmExternalLeading, 3);
  EXPECT_GT(tm.tmAveCharWidth, 30);
  EXPECT_LT(tm.tmAveCharWidth, 67);
  EXPECT_EQ(tm.tmWeight, 400);
  EXPECT_EQ(tm.tmOverhang, 0);
  SIZE a;
  ASSERT_TRUE(GetTextExtentPoint32A(r.dc(), "A", 1, &a));
  EXPECT_EQ(a.cx, 67);
  EXPECT_EQ(a.cy, 112);
}

TEST(TextTest, APositiveHeightIsTheCellHeight) {
  Raster r;
  Selected s(r.dc(), logFont("Times New Roman", 112));
  // Here 112 is the whole cell, so the characters get what remains after the leading, 101.
  EXPECT_EQ(s.Metrics().tmHeight - s.Metrics().tmInternalLeading, 101);
}

TEST(TextTest, ExtentIsTheSumOfTheCharacterWidths) {
  Raster r;
  Selected s(r.dc(), logFont("Courier New", -20, FW_BOLD));
  SIZE whole, one;
  GetTextExtentPoint32A(r.dc(), "Hello", 5, &whole);
  int sum = 0;
  for (char c : std::string("Hello")) {
    GetTextExtentPoint32A(r.dc(), &c, 1, &one);
    sum += one.cx;
  }
  EXPECT_EQ(whole.cx, sum);
  // `one` still holds the width of the last letter, which in a fixed pitch stands for all five.
  EXPECT_EQ(whole.cx, 5 * one.cx);  // a fixed pitch
}

TEST(TextTest, TextIsLoggedWithItsPlaceAndFontAndDrawnInItsCell) {
  Raster r(200, 60);
  Selected s(r.dc(), logFont("Arial", -30));
  EnableCallLog(r.dc(), true);
  SetTextColor(r.dc(), RGB(0, 0, 0));
  SetBkMode(r.dc(), TRANSPARENT);
  SetTextAlign(r.dc(), TA_BASELINE);
  RECT clip{0, 0, 150, 60};
  ASSERT_TRUE(ExtTextOutA(r.dc(), 10, 40, ETO_CLIPPED, &clip, "Mark", 4));
  const auto& log = CallLog(r.dc());
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].op, DrawCall::Text);
  EXPECT_EQ(log[0].x, 10);
  EXPECT_EQ(log[0].y, 40);
  EXPECT_EQ(log[0].text, "Mark");
  EXPECT_EQ(log[0].face, "Arial");
  EXPECT_EQ(log[0].height, -30);
  EXPECT_TRUE(log[0].clipped);
  EXPECT_EQ(log[0].rect.right, 150);
  // Ink lies above the baseline, between x and x + the extent.
  SIZE size;
  GetTextExtentPoint32A(r.dc(), "Mark", 4, &size);
  int inside = 0, outside = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x) {
      bool ink = GetPixel(r.dc(), x, y) != RGB(255, 255, 255);
      // The cell runs from 30 pixels above the baseline down to y = 40 itself; "Mark" has no
      // descenders, so no ink is expected below.
      bool cell = x >= 10 && x < 10 + size.cx && y >= 40 - 30 && y <= 40;
      (cell ? inside : outside) += ink;
    }
  EXPECT_GT(inside, 50);
  EXPECT_EQ(outside, 0);
}

TEST(TextTest, AnEmptyFaceIsChosenByPitchAndFamily) {
  Raster r;
  LOGFONTA lf = logFont("", -20);
  // With no face name, these bits alone ask for a fixed pitch, which makes "i" as wide as "m".
  lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  Selected mono(r.dc(), lf);
  SIZE i, m;
  GetTextExtentPoint32A(r.dc(), "i", 1, &i);
  GetTextExtentPoint32A(r.dc(), "m", 1, &m);
  EXPECT_EQ(i.cx, m.cx);
}

}  // namespace
}  // namespace gdi
