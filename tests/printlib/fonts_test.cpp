// Fonts chosen from the attribute table, the font cache and the measuring
// exports.
#include <gmock/gmock.h>

#include "fixture.h"
#include "gdi/objects.h"
#include "gdi/text.h"

namespace host {
namespace {

struct FindCase {
  int32_t attribute, style, expectedStyle, expected;
};

class FindAttTest : public TreskTest, public ::testing::WithParamInterface<FindCase> {};

// The style is passed by address and rewritten. Bits 1 and 2 ask for bold and italic, and are
// removed together when the attribute lacks that variant; higher bits pass through. Style 15 on
// the bold-only attribute 1 therefore comes back as 12 with the answer 0.
TEST_P(FindAttTest, AdjustsTheStyleToTheVariantsTheAttributeHas) {
  ctx.SetAttrs(StandardAttrs());
  int32_t style = GetParam().style;
  EXPECT_EQ(t.pwFindAtt(ctx.ptr(), GetParam().attribute, &style), GetParam().expected);
  EXPECT_EQ(style, GetParam().expectedStyle);
}

INSTANTIATE_TEST_SUITE_P(Cases, FindAttTest,
                         ::testing::Values(FindCase{0, 3, 3, 1},     // bold italic offered
                                           FindCase{1, 1 + 4, 5, 1}, // bold, underline kept
                                           FindCase{1, 3 + 12, 12, 0},  // bold only: variant dropped
                                           FindCase{2, 2, 2, 1},     // italic only
                                           FindCase{2, 1 + 8, 8, 0},
                                           FindCase{0, 0, 0, 0},     // regular asks nothing
                                           FindCase{4, 3, 3, 0},     // outside the table: style kept
                                           FindCase{-1, 1, 1, 0}));

TEST_F(TreskTest, FindAttWithoutAStyleIsRefused) {
  ctx.SetAttrs(StandardAttrs());
  EXPECT_EQ(t.pwFindAtt(ctx.ptr(), 0, nullptr), 0);
}

TEST_F(TreskTest, SpaceDotIsTheSymbolBlankOnlyForTheSymbolFace) {
  // Two attribute records of 95 bytes. The LOGFONTA starts at byte 12 of a record, so its
  // character set is at 12 + 23 = 35 and its face name at 12 + 28 = 40. The zero fill ends the
  // copied names.
  std::vector<uint8_t> table(2 * 95, 0);
  table[95 + 35] = gdi::SYMBOL_CHARSET;
  std::memcpy(&table[95 + 40], "Wingdings", 9);
  table[35] = gdi::SYMBOL_CHARSET;
  std::memcpy(&table[40], "Other", 5);
  EXPECT_EQ(t.pwSpaceDot(table.data(), "Wingdings", 2, 1) & 0xFFFF, 0xFAu);
  // Record 0 has the symbol character set but another face, so the character set alone is not
  // enough.
  EXPECT_EQ(t.pwSpaceDot(table.data(), "Wingdings", 2, 0) & 0xFFFF, 0xB7u);
  // A count of 1 puts index 1 outside the table, which gives the ordinary dot, as do a negative
  // index, a null table and a null face.
  EXPECT_EQ(t.pwSpaceDot(table.data(), "Wingdings", 1, 1) & 0xFFFF, 0xB7u);
  EXPECT_EQ(t.pwSpaceDot(table.data(), "Wingdings", 2, -1) & 0xFFFF, 0xB7u);
  EXPECT_EQ(t.pwSpaceDot(nullptr, "Wingdings", 2, 1) & 0xFFFF, 0xB7u);
  EXPECT_EQ(t.pwSpaceDot(table.data(), nullptr, 2, 1) & 0xFFFF, 0xB7u);
}

class MeasureTest : public TreskTest {
 protected:
  void SetUp() override {
    TreskTest::SetUp();
    SetUpPrint(ctx);
    ASSERT_EQ(t.pwInit(ctx.ptr(), 0, 0, 0, 0), 1);
  }
  void TearDown() override {
    ResetAndExpectNoBlocks();
    TreskTest::TearDown();
  }
  // Reads whatever font is selected into the printer context, so the result depends on the last
  // measuring call made before it.
  gdi::TEXTMETRICA Metrics() {
    gdi::TEXTMETRICA tm{};
    gdi::GetTextMetricsA(ctx.GetU(off::printerDC), &tm);
    return tm;
  }
};

TEST_F(MeasureTest, DotWidthConvertsHundredthsOfAnInch) {
  EXPECT_EQ(t.pwDotWidth(ctx.ptr(), 100), 300);
  // Just the low 16 bits count: 0x10000 + 50 is taken as 50 hundredths, which is 150 dots at 300
  // dpi.
  EXPECT_EQ(t.pwDotWidth(ctx.ptr(), 0x10000 + 50), 150);
}

TEST_F(MeasureTest, FontHeightWithoutMeasuringIsTheSize) {
  // A size of 0 stands for the default of 120.
  EXPECT_EQ(t.pwFontHeight(ctx.ptr(), 0, 0, 0, 0), 120);
  EXPECT_EQ(t.pwFontHeight(ctx.ptr(), 0, 0, 240, 0), 240);
}

TEST_F(MeasureTest, FontHeightMeasuresTheSelectedFontOnThePrinter) {
  int32_t h = t.pwFontHeight(ctx.ptr(), 0, 1, 240, 1);
  gdi::TEXTMETRICA tm = Metrics();
  // Sizes are tenths of a point: 240 is 24 points, and 24 / 72 of an inch at 300 dpi is 100 dots.
  EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 100);  // 24 points at 300 dpi
  EXPECT_EQ(tm.tmWeight, 700);
  // The height goes back from dots to tenths of a point, of which an inch has 720.
  EXPECT_EQ(h, win::MulDiv(tm.tmAscent + tm.tmDescent + tm.tmExternalLeading, 720, 300));
  EXPECT_EQ(ctx.Get(off::curAttr), 0);
  EXPECT_EQ(ctx.Get(off::curStyle), 1);
  EXPECT_EQ(ctx.Get(off::curSize), 240);
  EXPECT_EQ(ctx.GetU(off::curDC), ctx.GetU(off::printerDC));
}

TEST_F(MeasureTest, CharWidthIsTheExtentOfOneCharacterInDots) {
  int32_t i = t.pwCharWidth(ctx.ptr(), 'i', 2, 0, 120);
  // The character is taken from the low byte, so the added 0x100 makes no difference.
  int32_t m = t.pwCharWidth(ctx.ptr(), 0x100 + 'm', 2, 0, 120);
  EXPECT_GT(i, 0);
  EXPECT_EQ(i, m);  // a fixed pitch
  EXPECT_LT(t.pwCharWidth(ctx.ptr(), 'i', 0, 0, 120), t.pwCharWidth(ctx.ptr(), 'm', 0, 0, 120));
}

// The key is made of device, zoom mode, attribute, style and size, not the character. The second
// call therefore reuses the first font, and the five calls leave three entries.
TEST_F(MeasureTest, EachFontIsMadeOnceAndCachedByItsKey) {
  t.pwCharWidth(ctx.ptr(), 'a', 0, 0, 120);
  t.pwCharWidth(ctx.ptr(), 'b', 0, 0, 120);
  t.pwCharWidth(ctx.ptr(), 'a', 0, 1, 120);
  t.pwCharWidth(ctx.ptr(), 'a', 0, 1, 100);
  t.pwCharWidth(ctx.ptr(), 'a', 9, 1, 100);  // outside the table: nothing made
  ASSERT_EQ(ctx.Get(off::fontCount), 3);
  auto cache = Context::Block(ctx.GetU(off::fontCache));
  ASSERT_EQ(cache.size(), 3u * 17);
  // Entries are 17 bytes with no padding, so fields such as the size at 9 and the font handle at
  // 11 are not aligned and are put together byte by byte, low byte first.
  auto u16 = [&](size_t o) { return uint32_t(cache[o] | cache[o + 1] << 8); };
  auto u32 = [&](size_t o) { return u16(o) | u16(o + 2) << 16; };
  EXPECT_EQ(u32(17 * 2 + 0), ctx.GetU(off::printerDC));
  EXPECT_EQ(u16(17 * 2 + 4), 0u);    // zoom mode
  EXPECT_EQ(u16(17 * 2 + 6), 0u);    // attribute
  EXPECT_EQ(cache[17 * 2 + 8], 1);   // style
  EXPECT_EQ(u16(17 * 2 + 9), 100u);  // size
  EXPECT_EQ(win::KindOf(u32(17 * 2 + 11)), win::Kind::Font);
  // Holds because the third font is still the selected one; the call with attribute 9 selected
  // nothing new.
  EXPECT_EQ(int32_t(u16(17 * 2 + 15)), Metrics().tmAveCharWidth);
}

TEST_F(MeasureTest, ClearingTheCachePutsTheStockFontBackAndDeletesEveryFont) {
  size_t fonts = win::CountHandles(win::Kind::Font);
  t.pwCharWidth(ctx.ptr(), 'a', 0, 0, 120);
  t.pwCharWidth(ctx.ptr(), 'a', 1, 1, 120);
  EXPECT_EQ(win::CountHandles(win::Kind::Font), fonts + 2);
  t.pwClearFontCache(ctx.ptr());
  EXPECT_EQ(ctx.Get(off::fontCount), 0);
  EXPECT_EQ(ctx.Get(off::fontCache), 0);
  EXPECT_EQ(win::CountHandles(win::Kind::Font), fonts);
  // GDI does not delete a font while it is selected into a device context, so the stock font has
  // to go back in before the cached ones are deleted.
  EXPECT_EQ(gdi::GetCurrentObject(ctx.GetU(off::printerDC), gdi::OBJ_FONT), gdi::GetStockObject(gdi::SYSTEM_FONT));
}

TEST_F(MeasureTest, ACacheThatCannotGrowStillGivesTheFontAndLosesNothing) {
  size_t fonts = win::CountHandles(win::Kind::Font);
  t.pwCharWidth(ctx.ptr(), 'a', 0, 0, 120);
  // Two failures cover the growth and its retry. The second font is still used for measuring but
  // is not cached, and the final handle count shows that it was deleted as well.
  win::FailAllocations(0, 2);
  EXPECT_GT(t.pwCharWidth(ctx.ptr(), 'a', 1, 0, 120), 0);
  win::ClearFailures();
  EXPECT_EQ(ctx.Get(off::fontCount), 1);
  t.pwClearFontCache(ctx.ptr());
  EXPECT_EQ(win::CountHandles(win::Kind::Font), fonts);
}

TEST_F(MeasureTest, LineHeightOfAnEmptyLineIs120) {
  EXPECT_EQ(t.pwLineHeight(ctx.ptr(), nullptr, 0, 1), 120u);
  EXPECT_EQ(t.pwLineHeight(ctx.ptr(), reinterpret_cast<const uint8_t*>("plain"), 5, 1), 120u);
}

TEST_F(MeasureTest, LineHeightWithoutMeasuringTakesTheLargestSize) {
  // Command 3 carries attribute, style and size. The size 0 does not raise the height, and
  // attribute 7 is outside the table of four, so its 500 is ignored and 200 is the largest.
  std::string line = Cmd(1, {100}) + Cmd(3, {0, 0, 200}) + "ab" + Cmd(3, {1, 0, 0}) + Cmd(3, {7, 0, 500}) + "c";
  EXPECT_EQ(t.pwLineHeight(ctx.ptr(), reinterpret_cast<const uint8_t*>(line.data()), uint32_t(line.size()), 0),
            200u);
}

TEST_F(MeasureTest, LineHeightMeasuresAscentAndDepth) {
  std::string line = Cmd(3, {0, 0, 240}) + "x" + Cmd(3, {2, 0, 120}) + "y";
  uint32_t h = t.pwLineHeight(ctx.ptr(), reinterpret_cast<const uint8_t*>(line.data()), uint32_t(line.size()), 1);
  // Selects the larger font again, since measuring the line went on to the 120 font and Metrics
  // would read that one.
  t.pwFontHeight(ctx.ptr(), 0, 0, 240, 1);
  gdi::TEXTMETRICA tm = Metrics();
  // The low half of the result is the ascent and the high half is the descent plus external
  // leading, both in 720ths of an inch and both from the larger font here.
  EXPECT_EQ(h & 0xFFFF, uint32_t(win::MulDiv(tm.tmAscent, 720, 300)));
  EXPECT_EQ(h >> 16, uint32_t(win::MulDiv(tm.tmDescent + tm.tmExternalLeading, 720, 300)));
}

}  // namespace
}  // namespace host
