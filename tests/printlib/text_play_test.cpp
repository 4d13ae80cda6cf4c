// Text play-back read from the device context's call log: where each run
// goes, with which font and colour, and the preview's margin markers.
#include <gmock/gmock.h>

#include "fixture.h"
#include "gdi/call_log.h"
#include "gdi/dc.h"

namespace host {
namespace {

// Records lines of text with embedded commands, plays the page and checks the position, font and
// colour of each run in the call log. Horizontal positions in commands are in 1/1440 inch, which
// dots turns into printer dots, while the line calls and font sizes count 720 to the inch. Printed
// runs are shifted right by an offset of 7 dots; a preview scales dots to window pixels instead
// and starts at (20, 20). Play clears the log before each play-back, so it returns the text of
// that one pass.
int dots(int recordUnits) { return win::MulDiv(kDpi, recordUnits, kUnitsPerInch); }

class TextPlayTest : public PlayTest {
 protected:
  void TearDown() override {
    ResetAndExpectNoBlocks();
    TreskTest::TearDown();
  }
  // Plays the page and gives the text drawn.
  std::vector<gdi::DrawCall> Play(int32_t expected = 1) {
    // Without this a second play-back would be returned together with the first.
    gdi::ClearCallLog(dc);
    EXPECT_EQ(t.pwPlayBackPage(ctx.ptr(), nullptr), expected);
    std::vector<gdi::DrawCall> text;
    for (const auto& c : gdi::CallLog(dc))
      if (c.op == gdi::DrawCall::Text) text.push_back(c);
    return text;
  }
  // Attribute 2 is Courier New, where all characters have one width, so the width of 'a' at size
  // 120 serves for any text in it.
  int CharWidth(int attribute = 2) { return t.pwCharWidth(ctx.ptr(), 'a', attribute, 0, 120); }
};

// The line starts 720 down, one inch or 300 dots, and the text 1440 across, also 300 dots. The y
// passed to the context is the baseline, not the top of the letters.
TEST_F(TextPlayTest, ARunIsPlacedAtItsPositionOnTheBaselineInItsFont) {
  StartPrint();
  ASSERT_EQ(t.pwBOL(ctx.ptr(), 720, 1), 1);
  ASSERT_EQ(Record(ctx, Cmd(3, {2, 0, 0}) + Cmd(1, {1440}) + "Hello"), 1);
  auto text = Play();
  ASSERT_EQ(text.size(), 1u);
  EXPECT_EQ(text[0].text, "Hello");
  EXPECT_EQ(text[0].x, 7 + 300);
  EXPECT_EQ(text[0].y, 300);
  EXPECT_EQ(text[0].face, "Courier New");
  EXPECT_EQ(text[0].height, -50);  // size 0 is 120: 1/6 inch at 300 dpi
  EXPECT_EQ(text[0].align, gdi::TA_BASELINE);
  EXPECT_EQ(ctx.Get(off::recordMarkers), 1);
}

// Style bits are 1 for bold, 2 for italic and 4 for underline. Attribute 9 is past the table and
// its command is dropped as a whole: the size stays 240, which is 100 dots, and does not become
// 480.
TEST_F(TextPlayTest, StylesComeFromTheVariantsTheAttributeHas) {
  StartPrint();
  ASSERT_EQ(Record(ctx, Cmd(3, {0, 3 + 4, 240}) + "a" + Cmd(3, {1, 2, 240}) + "b" + Cmd(3, {9, 1, 480}) + "c"), 1);
  auto text = Play();
  ASSERT_EQ(text.size(), 3u);
  EXPECT_EQ(text[0].face, "Arial");
  EXPECT_EQ(text[0].weight, 700);
  EXPECT_TRUE(text[0].italic);
  EXPECT_TRUE(text[0].underline);
  EXPECT_EQ(text[1].face, "Times New Roman");
  EXPECT_FALSE(text[1].italic);  // no italic variant
  EXPECT_EQ(text[2].face, "Times New Roman");  // an attribute past the table changes nothing
  EXPECT_EQ(text[2].height, -100);
}

// extra is the room, in dots, beyond the measured width of the words. perBlank and remainder are
// its division by the number of blanks; both are 0 when the text is too wide to spread.
struct JustifyCase {
  std::string words;
  int blanks;
  int extra;
  int perBlank, remainder;
};

class JustifyTest : public TextPlayTest, public ::testing::WithParamInterface<JustifyCase> {};

// The expected x is followed character by character. With 300 dots over 7 blanks, each blank gets
// 42 and 6 are left over, so the first six widen by 43 and the last by 42: 6 * 43 + 42 = 300.
TEST_P(JustifyTest, ExtraSpaceGoesToTheBlanksAndTheRemainderToTheFirstOnes) {
  StartPrint();
  const JustifyCase& c = GetParam();
  int cw = CharWidth();
  int measured = int(c.words.size()) * cw;
  ASSERT_EQ(Record(ctx, Cmd(3, {2, 0, 120}) + Cmd(4, {measured + c.extra}) + c.words + Cmd(4) + " end"), 1);
  auto text = Play();
  if (c.perBlank == 0 && c.remainder == 0) {
    // Nothing to spread: the run is drawn whole.
    ASSERT_EQ(text.size(), 2u);
    EXPECT_EQ(text[0].text, c.words);
    EXPECT_EQ(text[0].x, 7);
    return;
  }
  int x = 7, blanks = 0;  // the print offset
  size_t expectedRuns = 0;
  for (size_t i = 0; i < c.words.size(); ++i) {
    if (c.words[i] == ' ') {
      x += cw + c.perBlank + (blanks < c.remainder ? 1 : 0);
      ++blanks;
      continue;
    }
    // A word starts here. Words and blanks are drawn as alternating runs, so word number n is
    // found at index 2 * n of the log.
    if (i == 0 || c.words[i - 1] == ' ') {
      ASSERT_LT(2 * expectedRuns, text.size());
      EXPECT_EQ(text[2 * expectedRuns].x, x) << i;
      ++expectedRuns;
    }
    x += cw;
  }
  EXPECT_EQ(blanks, c.blanks);
  // After the run, justification is off: " end" is one run.
  EXPECT_EQ(text.back().text, " end");
  EXPECT_EQ(text.back().x, x);
}

INSTANTIATE_TEST_SUITE_P(Cases, JustifyTest,
                         ::testing::Values(JustifyCase{"aa bb cc dd ee", 4, 300, 75, 0},
                                           JustifyCase{"a b c d e f g h", 7, 300, 42, 6},
                                           JustifyCase{"abc def", 1, -20, 0, 0}));

// Commands 5 and 6 open a right-aligned and a centred run; the position comes afterwards, in the
// closing command 8 or 7, so the text has to be measured ahead. Three characters end at 2880 and
// therefore start three widths to its left; four are centred on 1440 and start two widths to its
// left. The second argument of command 7 does not move the text.
TEST_F(TextPlayTest, RightAlignedAndCentredRunsEndAndCentreOnTheirPosition) {
  StartPrint();
  int cw = CharWidth();
  ASSERT_EQ(Record(ctx, Cmd(3, {2, 0, 120}) + Cmd(5) + "abc" + Cmd(8, {2880}) + Cmd(14, {0}) + Cmd(6) + "abcd" +
                            Cmd(7, {1440, 9999})),
            1);
  auto text = Play();
  ASSERT_EQ(text.size(), 2u);
  EXPECT_EQ(text[0].x, 7 + dots(2880) - 3 * cw);
  EXPECT_EQ(text[1].x, 7 + dots(1440) - 4 * cw / 2);
}

// The aligned run has two characters in Arial and three in Courier New. Its start must allow for
// both widths, each measured in its own font, or the last part would not end at 2880.
TEST_F(TextPlayTest, TextBeforeAFontChangeInsideAnAlignedRunKeepsTheFontItWasMeasuredIn) {
  StartPrint();
  int arial = t.pwCharWidth(ctx.ptr(), 'a', 0, 0, 120);
  int courier = CharWidth();
  // If both fonts had the same width, the positions below could not show which one was used for
  // measuring.
  ASSERT_NE(arial, courier);
  ASSERT_EQ(Record(ctx, Cmd(3, {0, 0, 120}) + Cmd(5) + "aa" + Cmd(3, {2, 0, 120}) + "aaa" + Cmd(8, {2880})), 1);
  auto text = Play();
  ASSERT_EQ(text.size(), 2u);
  EXPECT_EQ(text[0].face, "Arial");
  EXPECT_EQ(text[1].face, "Courier New");
  EXPECT_EQ(text[0].x, 7 + dots(2880) - 2 * arial - 3 * courier);
  EXPECT_EQ(text[1].x, 7 + dots(2880) - 3 * courier);
}

// Without a closing command there is no position to align to, so the text stays at 720, which is
// 150 dots plus the offset of 7.
TEST_F(TextPlayTest, AnAlignmentWithoutItsClosingCommandLeavesXAlone) {
  StartPrint();
  ASSERT_EQ(Record(ctx, Cmd(3, {2, 0, 120}) + Cmd(1, {720}) + Cmd(5) + "abc"), 1);
  auto text = Play();
  ASSERT_EQ(text.size(), 1u);
  EXPECT_EQ(text[0].x, 7 + dots(720));
}

class BackStepTest : public TextPlayTest, public ::testing::WithParamInterface<int32_t> {};

// The second position, 720, lies left of the first. When moving back is not allowed the command is
// ignored, and "b" follows directly after "a".
TEST_P(BackStepTest, PositionsMoveLeftOnlyWhenAllowed) {
  StartPrint();
  ctx.Set(off::allowBackStep, GetParam());
  ASSERT_EQ(Record(ctx, Cmd(3, {2, 0, 120}) + Cmd(1, {1440}) + "a" + Cmd(1, {720}) + "b"), 1);
  auto text = Play();
  ASSERT_EQ(text.size(), 2u);
  EXPECT_EQ(text[1].x, 7 + (GetParam() ? dots(720) : dots(1440) + CharWidth()));
}

INSTANTIATE_TEST_SUITE_P(Cases, BackStepTest, ::testing::Values(0, 1));

TEST_F(TextPlayTest, ColourOffsetAndLineMarkersMoveTheText) {
  StartPrint();
  ASSERT_EQ(t.pwBOL(ctx.ptr(), 720, 1), 1);
  // Colour arguments keep their low byte, so 0x1280 counts as 0x80. The raise of 144 is in 1/1440
  // inch and lifts the text by 30 dots.
  ASSERT_EQ(Record(ctx, Cmd(3, {2, 0, 120}) + Cmd(12, {255, 0x1280, 3}) + Cmd(10, {144}) + "up"), 1);
  // The line end moves down by 360, half an inch, which puts the next baseline at 300 + 150 = 450.
  ASSERT_EQ(t.pwEOL(ctx.ptr(), 360, 1), 1);
  ASSERT_EQ(t.pwBOL(ctx.ptr(), 0, 1), 1);
  ASSERT_EQ(Record(ctx, "next"), 1);
  auto text = Play();
  ASSERT_EQ(text.size(), 2u);
  EXPECT_EQ(text[0].colour, gdi::RGB(255, 0x80, 3));
  EXPECT_EQ(text[0].y, 300 - 30);
  EXPECT_EQ(text[1].x, 7);    // a line end puts x back to 0
  EXPECT_EQ(text[1].y, 450);  // and the line start clears the offset
}

// The argument 0x100 contains a zero byte, which must be read as part of the position. The zero
// after "ab" does end the stream, so "cd" is not drawn although it was recorded.
TEST_F(TextPlayTest, AZeroByteEndsTheStreamButNotInsideAnArgument) {
  StartPrint();
  ASSERT_EQ(Record(ctx, Cmd(3, {2, 0, 120}) + Cmd(1, {0x100}) + "x" + std::string("ab\0cd", 5)), 1);
  auto text = Play();
  ASSERT_EQ(text.size(), 1u);
  EXPECT_EQ(text[0].text, "xab");
  EXPECT_EQ(text[0].x, 7 + dots(0x100));
}

struct ArgumentCase {
  uint8_t code;
  int args;
};

// If a command took too few argument bytes, the rest would be read as a font command and swallow
// what follows. The real font command and the "x" after the arguments show that reading resumed at
// the right byte, both in play-back and in pwLineHeight.
class ArgumentBytesTest : public TextPlayTest, public ::testing::WithParamInterface<ArgumentCase> {};

// Every argument is the bytes ESC 3: read as anything but an argument, they
// would start a font command.
TEST_P(ArgumentBytesTest, ArgumentsThatLookLikeCommandsAreReadAsArgumentsByPlayAndMeasure) {
  // For command 3 itself, ESC 3 as an attribute number is far past the table, so that command
  // changes no font.
  StartPrint();
  std::string line = Cmd(GetParam().code);
  for (int i = 0; i < GetParam().args; ++i) line += "\x1B\x03";
  line += Cmd(3, {2, 0, 200}) + "x";
  ASSERT_EQ(Record(ctx, line), 1);
  auto text = Play();
  ASSERT_EQ(text.size(), 1u);
  EXPECT_EQ(text[0].text, "x");
  EXPECT_EQ(text[0].height, -win::MulDiv(200, kDpi, 720));
  // The measured height comes back in the units of the font size, 720 to the inch, and not in
  // dots.
  EXPECT_EQ(t.pwLineHeight(ctx.ptr(), reinterpret_cast<const uint8_t*>(line.data()), uint32_t(line.size()), 0), 200u);
}

INSTANTIATE_TEST_SUITE_P(Codes, ArgumentBytesTest,
                         ::testing::Values(ArgumentCase{1, 1}, ArgumentCase{3, 3}, ArgumentCase{4, 1},
                                           ArgumentCase{7, 2}, ArgumentCase{8, 1}, ArgumentCase{10, 1},
                                           ArgumentCase{12, 3}, ArgumentCase{13, 1}, ArgumentCase{14, 1},
                                           ArgumentCase{15, 1}, ArgumentCase{16, 1}),
                         [](const auto& info) { return "Code" + std::to_string(info.param.code); });

TEST_F(TextPlayTest, BlankCharactersBecomeSpacesOnceAndPlayingAgainDrawsTheSame) {
  StartPrint();
  // Each attribute has its own blank character: '~' for attribute 2 and 0xFA for attribute 3,
  // where '~' is drawn as it is. The literal is split after \xFA because the following d would be
  // read as another hex digit.
  ASSERT_EQ(Record(ctx, Cmd(3, {2, 0, 120}) + "a~b" + Cmd(3, {3, 0, 120}) + "c\xFA" "d~"), 1);
  auto first = Play();
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].text, "a b");
  EXPECT_EQ(first[1].text, "c d~");
  auto stream = Context::Block(ctx.Page(0).textBlock);
  // The play-back writes the space into the stored stream. The text starts at byte 8, after two
  // bytes of command and three arguments of two bytes each.
  EXPECT_EQ(std::string(stream.begin() + 8, stream.begin() + 11), "a b");
  auto second = Play();
  ASSERT_EQ(second.size(), first.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(second[i].text, first[i].text);
    EXPECT_EQ(second[i].x, first[i].x);
    EXPECT_EQ(second[i].y, first[i].y);
  }
}

// The clip ends 5 pixels short of the page's right edge, at 20 + 425 - 5 = 440. The font shrinks
// with the page: 50 dots at one sixth round to 8 pixels.
TEST_F(TextPlayTest, PreviewPlacesTextInWindowPixelsClippedToThePage) {
  StartPreview();
  ctx.Set(off::previewRightTrim, 5);
  ASSERT_EQ(t.pwBOL(ctx.ptr(), 720, 1), 1);
  ASSERT_EQ(Record(ctx, Cmd(3, {0, 0, 120}) + Cmd(1, {1440}) + "Hi"), 1);
  auto text = Play();
  ASSERT_EQ(text.size(), 1u);
  // 300 dots on a 2550-dot page 425 pixels wide is 50 pixels.
  EXPECT_EQ(text[0].x, 20 + 50);
  EXPECT_EQ(text[0].y, 20 + 50);
  EXPECT_TRUE(text[0].clipped);
  EXPECT_EQ(text[0].rect.left, 20);
  EXPECT_EQ(text[0].rect.right, 20 + kPreviewWidth - 5);
  EXPECT_EQ(text[0].height, -8);  // 50 dots in pixels
}

// The zoomed page is 1700 pixels wide and 2200 high, so 300 dots become 200 pixels each way.
// Scrolling by 30 across and 40 down is then subtracted, which gives (190, 180).
TEST_F(TextPlayTest, ZoomedPreviewScalesToTheZoomedPageAndScrolls) {
  StartPreview();
  ctx.SetZoom(1, 2200, 1700, 30, 40);
  ASSERT_EQ(t.pwBOL(ctx.ptr(), 720, 1), 1);
  ASSERT_EQ(Record(ctx, Cmd(3, {0, 0, 120}) + Cmd(1, {1440}) + "Hi"), 1);
  auto text = Play();
  ASSERT_EQ(text.size(), 1u);
  EXPECT_EQ(text[0].x, 20 + 200 - 30);
  EXPECT_EQ(text[0].y, 20 + 200 - 40);
}

// Kind and side are set before each line is recorded and all four lines are played together
// afterwards, so the bars can differ only if both values were stored with their line.
TEST_F(TextPlayTest, MarginMarkersStandOutsideThePageInTheKindsColour) {
  StartPreview();
  for (auto [kind, side] : {std::pair{5, 1}, std::pair{22, 3}, std::pair{999, 4}, std::pair{70, 2}}) {
    ctx.Set(off::markerKind, kind);
    ctx.Set(off::markerSide, side);
    ASSERT_EQ(t.pwBOL(ctx.ptr(), 240, 1), 1);
    ASSERT_EQ(Record(ctx, Cmd(3, {0, 0, 120}) + "line"), 1);
    ASSERT_EQ(t.pwEOL(ctx.ptr(), 0, 1), 1);
  }
  gdi::ClearCallLog(dc);
  // Counted before the play-back, so that a brush it made and did not delete shows up in the count
  // below.
  size_t brushes = win::CountHandles(win::Kind::Brush);
  ASSERT_EQ(t.pwPlayBackPage(ctx.ptr(), nullptr), 1);
  std::vector<gdi::DrawCall> bars;
  for (const auto& c : gdi::CallLog(dc))
    if (c.op == gdi::DrawCall::Fill) bars.push_back(c);
  ASSERT_EQ(bars.size(), 4u);
  // One pixel past the page's right edge. Sides 1 and 2 put a bar 10 pixels wide here, after a gap
  // of 3; sides 3 and 4 put it to the left of the page, from 20 - 13 to 20 - 3.
  int right = 20 + kPreviewWidth + 1;
  EXPECT_EQ(bars[0].rect.left, right + 3);
  EXPECT_EQ(bars[0].rect.right, right + 13);
  EXPECT_EQ(bars[0].colour, gdi::RGB(255, 176, 176));
  EXPECT_EQ(bars[1].rect.left, 20 - 13);
  EXPECT_EQ(bars[1].rect.right, 20 - 3);
  EXPECT_EQ(bars[2].colour, gdi::RGB(255, 255, 0));
  EXPECT_EQ(bars[2].rect.right, 20 - 3);
  EXPECT_EQ(bars[3].colour, gdi::RGB(192, 192, 192));
  EXPECT_EQ(bars[3].rect.left, right + 3);
  // The bar spans the text's cell height, ending at the baseline.
  EXPECT_EQ(bars[0].rect.bottom, 20 + win::MulDiv(win::MulDiv(240, kDpi, 720), kPreviewHeight, kPageHeightDots));
  // The brushes are gone after the play-back.
  EXPECT_EQ(win::CountHandles(win::Kind::Brush), brushes);
}

// Text of attribute 0 is drawn in attribute 1's face, and the current attribute kept in the
// context is the substitute too. The system colour replaces just the default colour: text after a
// colour command keeps the colour given there.
TEST_F(TextPlayTest, PreviewDrawsTheSubstituteAttributeAndSystemColours) {
  StartPreview();
  ctx.Set(off::substAttrFrom, 0);
  ctx.Set(off::substAttrTo, 1);
  ctx.Set(off::systemColours, 1);
  win::SetSysColor(win::COLOR_WINDOWTEXT, gdi::RGB(9, 8, 7));
  ASSERT_EQ(Record(ctx, Cmd(3, {0, 0, 120}) + "sub" + Cmd(12, {1, 0, 0}) + "red"), 1);
  auto text = Play();
  // The system colour is shared by the whole process, so it is put back before the assertions,
  // which could leave the test early.
  win::SetSysColor(win::COLOR_WINDOWTEXT, 0);
  ASSERT_EQ(text.size(), 2u);
  EXPECT_EQ(text[0].face, "Times New Roman");
  EXPECT_EQ(text[0].colour, gdi::RGB(9, 8, 7));
  EXPECT_EQ(text[1].colour, gdi::RGB(1, 0, 0));
  EXPECT_EQ(ctx.Get(off::curAttr), 1);
}

// The same substitution as in the preview test is set, but a print job has to keep the face that
// was recorded.
TEST_F(TextPlayTest, PrintingIgnoresTheSubstitution) {
  StartPrint();
  ctx.Set(off::substAttrFrom, 0);
  ctx.Set(off::substAttrTo, 1);
  ASSERT_EQ(Record(ctx, Cmd(3, {0, 0, 120}) + "sub"), 1);
  auto text = Play();
  ASSERT_EQ(text.size(), 1u);
  EXPECT_EQ(text[0].face, "Arial");
}

TEST_F(TextPlayTest, AZoomedPreviewFontThatDiffersFallsBackTwiceThenTakesWhatItGets) {
  // A weight of 0 asked for while zoomed differs from every real font's
  // weight: the face is dropped, then the OEM character set is accepted.
  auto attrs = StandardAttrs();
  attrs[0].weight = 0;
  StartPreview();
  ctx.SetAttrs(attrs);
  ctx.SetZoom(1, 1100, 850, 0, 0);
  ASSERT_EQ(Record(ctx, Cmd(3, {0, 0, 120}) + "fallback"), 1);
  // Counted just before the play-back, which tries several fonts for the one run. One may remain
  // afterwards, and it is the one entry in the context's font count.
  size_t fonts = win::CountHandles(win::Kind::Font);
  auto text = Play();
  ASSERT_EQ(text.size(), 1u);
  EXPECT_EQ(text[0].face, "");
  EXPECT_EQ(win::CountHandles(win::Kind::Font), fonts + 1);  // the rejected ones are deleted
  EXPECT_EQ(ctx.Get(off::fontCount), 1);
}

}  // namespace
}  // namespace host
