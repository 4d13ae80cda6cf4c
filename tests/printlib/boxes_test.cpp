// Boxes and line segments checked pixel by pixel on a raster printer and in
// the preview.
#include <gmock/gmock.h>

#include "fixture.h"
#include "gdi/call_log.h"
#include "gdi/dc.h"

namespace host {
namespace {

using ::testing::ElementsAre;

constexpr uint32_t kRed = gdi::RGB(255, 0, 0);
constexpr uint32_t kBlue = gdi::RGB(0, 0, 255);
constexpr uint32_t kWhite = gdi::RGB(255, 255, 255);

// Draws into bitmaps and compares colours read back from them. Each test chooses its own setup and
// leaves the device context in dc, which Rows and the single pixel checks read.
class BoxTest : public TreskTest {
 protected:
  void StartPrint() {
    // The device context is read after pwInit has succeeded, with a page of 64 by 64 dots that is
    // small enough to compare as text.
    SetUpRasterPrint(ctx, 64, 64);
    ASSERT_EQ(t.pwInit(ctx.ptr(), 0, 0, 0, 0), 1);
    dc = ctx.GetU(off::printerDC);
  }
  // The reset comes first, while the context is still alive, and its block count is compared
  // before the base class clears the injected failures.
  void TearDown() override {
    // The raster printer goes with the job.
    ResetAndExpectNoBlocks();
    TreskTest::TearDown();
  }
  // Both kinds of object use the same 66 bytes; segment decides which export records them.
  // Recording draws nothing that the tests look at until pwPlayBackPage runs.
  void Draw(const Box& box, bool segment = false) {
    auto bytes = box.Bytes();
    ASSERT_EQ(segment ? t.pwRecordLineSeg(ctx.ptr(), bytes.data()) : t.pwRecordBox(ctx.ptr(), bytes.data()), 1);
  }
  // '#' line colour, 'F' fill, '.' white, 'p' pattern colour, '?' other.
  std::vector<std::string> Rows(int x0, int y0, int x1, int y1) {
    std::vector<std::string> rows;
    // The ranges are half open: Rows(9, 19, 21, 31) covers columns 9 to 20 and rows 19 to 30, one
    // pixel of margin around a box at 10 to 19 and 20 to 29.
    for (int y = y0; y < y1; ++y) {
      std::string row;
      for (int x = x0; x < x1; ++x) {
        uint32_t c = gdi::GetPixel(dc, x, y);
        row += c == 0 ? '#' : c == kRed ? 'F' : c == kWhite ? '.' : c == kBlue ? 'p' : '?';
      }
      rows.push_back(row);
    }
    return rows;
  }
  gdi::HDC dc = 0;
};

TEST_F(BoxTest, BordersAreDrawnInsideAndTheFillCoversWhatIsLeft) {
  StartPrint();
  // The values are left, right, top, bottom, line width, pattern and border bits. Both edges
  // belong to the box, so 10 to 19 is ten pixels; two border pixels on each side leave columns 12
  // to 17 for the fill.
  Box box{10, 19, 20, 29, 2, 255, 15};
  box.printFill = kRed;
  Draw(box);
  ASSERT_EQ(t.pwPlayBackPage(ctx.ptr(), nullptr), 1);
  EXPECT_THAT(Rows(9, 19, 21, 31), ElementsAre("............",  //
                                               ".##########.",  //
                                               ".##########.",  //
                                               ".##FFFFFF##.",  //
                                               ".##FFFFFF##.",  //
                                               ".##FFFFFF##.",  //
                                               ".##FFFFFF##.",  //
                                               ".##FFFFFF##.",  //
                                               ".##FFFFFF##.",  //
                                               ".##########.",  //
                                               ".##########.",  //
                                               "............"));
}

TEST_F(BoxTest, OnlyTheBordersAskedForAreDrawn) {
  StartPrint();
  Box box{2, 7, 2, 5, 1, 255, 4 | 2};  // top and right
  Draw(box);
  ASSERT_EQ(t.pwPlayBackPage(ctx.ptr(), nullptr), 1);
  EXPECT_THAT(Rows(1, 1, 9, 7), ElementsAre("........", ".######.", "......#.", "......#.", "......#.", "........"));
}

TEST_F(BoxTest, AHorizontalSingleLineGrowsUpwardsFromItsRow) {
  StartPrint();
  // Top and bottom are both 10 and the thickness is 3, so the line takes rows 8, 9 and 10 and
  // nothing below its own row.
  Box line{4, 13, 10, 10, 3, 255, 0x80};
  Draw(line, true);
  ASSERT_EQ(t.pwPlayBackPage(ctx.ptr(), nullptr), 1);
  EXPECT_THAT(Rows(3, 7, 15, 12), ElementsAre("............", ".##########.", ".##########.", ".##########.",
                                              "............"));
}

struct AlignCase {
  uint16_t align;
  int firstColumn;
};

class VerticalLineTest : public BoxTest, public ::testing::WithParamInterface<AlignCase> {};

// The line stands at column 20 and is 4 dots thick. Alignment 32 centres it on columns 18 to 21,
// 48 ends it at column 20 (17 to 20), and 0 starts it there (20 to 23).
TEST_P(VerticalLineTest, TheAlignmentPlacesTheThickness) {
  StartPrint();
  Box line{20, 20, 5, 9, 4, 255, 0x80};
  line.lineAlign = GetParam().align;
  // This line goes through pwRecordBox, unlike the horizontal one above, which goes through
  // pwRecordLineSeg.
  Draw(line);
  ASSERT_EQ(t.pwPlayBackPage(ctx.ptr(), nullptr), 1);
  std::string expected(12, '.');
  // The expected text begins at column 14, so a first column of 18 becomes index 4.
  for (int i = 0; i < 4; ++i) expected[GetParam().firstColumn - 14 + i] = '#';
  EXPECT_THAT(Rows(14, 4, 26, 11), ElementsAre(std::string(12, '.'), expected, expected, expected, expected,
                                               expected, std::string(12, '.')));
}

INSTANTIATE_TEST_SUITE_P(Alignments, VerticalLineTest,
                         ::testing::Values(AlignCase{32, 18}, AlignCase{48, 17}, AlignCase{0, 20}));

// One pattern number with its fill colour and the four rows of eight pixels it must give; the
// pattern colour is kBlue throughout.
struct FillCase {
  uint16_t pattern;
  uint32_t fill;
  std::vector<std::string> rows;
};

class FillTest : public BoxTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, PatternsHatchesAndSolidFills) {
  StartPrint();
  // With no border bits the pattern covers the full 8 by 4 pixels, although the line width is 1.
  Box box{0, 7, 0, 3, 1, GetParam().pattern, 0};
  box.printPattern = kBlue;
  box.printFill = GetParam().fill;
  Draw(box);
  ASSERT_EQ(t.pwPlayBackPage(ctx.ptr(), nullptr), 1);
  EXPECT_THAT(Rows(0, 0, 8, 4), ElementsAre(GetParam().rows[0], GetParam().rows[1], GetParam().rows[2],
                                            GetParam().rows[3]));
}

const std::vector<std::string> kWhiteBox(4, "........");

// Pattern 255 is a solid fill. Small numbers are hatches, whose lines take the pattern colour over
// the fill, or over white when there is no fill colour. From 100 on come bit patterns, where 1
// bits take the fill colour and 0 bits the pattern colour. Unknown numbers leave the box white
// even though a fill is given.
INSTANTIATE_TEST_SUITE_P(
    Patterns, FillTest,
    ::testing::Values(FillCase{255, kRed, {"FFFFFFFF", "FFFFFFFF", "FFFFFFFF", "FFFFFFFF"}},
                      FillCase{255, 0xFF000000, kWhiteBox},                                      // no colour
                      FillCase{0, 0xFF000000, {"pppppppp", "........", "........", "........"}},  // hatch over white
                      FillCase{1, kRed, {"pFFFFFFF", "pFFFFFFF", "pFFFFFFF", "pFFFFFFF"}},        // over the fill
                      FillCase{101, kRed, {"FpFpFpFp", "pFpFpFpF", "FpFpFpFp", "pFpFpFpF"}},  // 1 bits: fill
                      FillCase{100, 0xFF000000, {"...p...p", ".p...p..", "p...p...", "..p...p."}},
                      FillCase{104, kRed, kWhiteBox},   // no such pattern
                      FillCase{50, kRed, kWhiteBox}));  // no such hatch

TEST_F(BoxTest, PreviewFillsEveryBoxBeforeAnyBorderAndKeepsThinLines) {
  SetUpPreview(ctx);
  ASSERT_EQ(t.pwInit(ctx.ptr(), 0, 0, 0, 0), 1);
  dc = ctx.GetU(off::previewDC);
  // Logging starts after pwInit, so the log holds just what the later calls draw.
  gdi::EnableCallLog(dc, true);
  Box a{600, 1199, 600, 1199, 2, 255, 15};  // 2 dots convert to 0 pixels
  a.previewFill = kRed;
  Box b{1200, 1799, 600, 1199, 2, 255, 15};
  b.previewFill = kBlue;
  Draw(a);
  Draw(b);
  ASSERT_EQ(t.pwPlayBackPage(ctx.ptr(), nullptr), 1);
  std::vector<char> order;
  // Anything that is not a fill counts as a line. Two boxes with four borders each give two F and
  // eight L; drawing box by box would give FLLLLFLLLL instead.
  for (const auto& c : gdi::CallLog(dc)) order.push_back(c.op == gdi::DrawCall::Fill ? 'F' : 'L');
  EXPECT_EQ(std::string(order.begin(), order.end()), "FFLLLLLLLL");
  // Box a: 600 dots = 100 pixels from the page's corner at (20, 20); its
  // one-pixel border is black and its fill starts inside it.
  EXPECT_EQ(gdi::GetPixel(dc, 120, 125), 0u);
  // Column 120 is the border, so 121 is the first filled column and 119 is still the page outside
  // the box.
  EXPECT_EQ(gdi::GetPixel(dc, 121, 125), kRed);
  EXPECT_EQ(gdi::GetPixel(dc, 119, 125), kWhite);
}

TEST_F(BoxTest, SystemColoursGiveTheHatchTheWindowColour) {
  SetUpPreview(ctx);
  ctx.Set(off::systemColours, 1);
  win::SetSysColor(win::COLOR_WINDOW, gdi::RGB(1, 2, 3));
  ASSERT_EQ(t.pwInit(ctx.ptr(), 0, 0, 0, 0), 1);
  dc = ctx.GetU(off::previewDC);
  // Pattern 0 is the hatch with horizontal lines, and no borders are asked for. At six dots to a
  // pixel, 60 dots cover 10 pixels from (20, 20).
  Box box{0, 59, 0, 59, 1, 0, 0};
  box.previewPattern = kBlue;
  Draw(box);
  ASSERT_EQ(t.pwPlayBackPage(ctx.ptr(), nullptr), 1);
  // The system colour outlives the fixture, so it is put back to white for the tests that follow.
  win::SetSysColor(win::COLOR_WINDOW, kWhite);
  // One pixel in from the corner lies between the hatch lines, and shows the window colour where
  // white would otherwise be.
  EXPECT_EQ(gdi::GetPixel(dc, 21, 21), gdi::RGB(1, 2, 3));
}

}  // namespace
}  // namespace host
