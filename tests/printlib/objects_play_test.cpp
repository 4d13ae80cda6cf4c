// Images through the runtime's image functions, embedded objects through
// their client items, charts through metafiles, and the order and stops of
// a page's play-back.
#include <gmock/gmock.h>

#include "fixture.h"
#include "gdi/call_log.h"
#include "gdi/dc.h"
#include "gdi/draw.h"
#include "gdi/metafile.h"
#include "gdi/objects.h"
#include "gdi/ole_item.h"
#include "gdi/text.h"
#include "win/address.h"

namespace host {
namespace {

// Plays recorded pages of images, embedded objects and charts, and checks what reaches the host's
// side. The test image functions append to one shared list, the item logs its own Draw calls, and
// metafile, fill, line and text output is read from the device context's call log. Tests start a
// print or preview job, record objects through the pwRecord exports and then play the page, which
// is when drawing is expected. SetUp empties the shared list and hands the functions and the item
// to the library, and TearDown ends the job before it takes them back.
struct ImageCall {
  int entry;
  gdi::HDC dc;
  void* descriptor;
  std::array<int32_t, 4> rect;  // print: left, top, width, height; preview: destination
  std::array<int32_t, 4> source{};
  uint32_t rop = 0;
};

std::vector<ImageCall> imageCalls;
// Room for three descriptors of 156 bytes each. An image's number selects one by offset, so image
// 2 must reach the image function as descriptors + 312.
std::array<uint8_t, 3 * 156> descriptors{};
// The handle imagePalette gave out last, kept so that a test can see whether the play-back deleted
// it.
gdi::HPALETTE lastPalette = 0;

int32_t printImage3(gdi::HDC dc, void* d, int32_t l, int32_t t, int32_t w, int32_t h, int32_t) {
  imageCalls.push_back({3, dc, d, {l, t, w, h}});
  return 1;
}
int32_t printImage4(gdi::HDC dc, void* d, int32_t l, int32_t t, int32_t w, int32_t h, int32_t) {
  imageCalls.push_back({4, dc, d, {l, t, w, h}});
  return 1;
}
// Source and destination arrive by pointer, so their values are copied into the list; a test reads
// them after the call is over.
int32_t previewImage(gdi::HDC dc, void* d, const int32_t* src, int32_t, const gdi::RECT* dest, int32_t, uint32_t rop) {
  imageCalls.push_back({5, dc, d, {dest->left, dest->top, dest->right, dest->bottom}, {src[0], src[1], src[2], src[3]}, rop});
  return 1;
}
// Makes a new palette on each call and leaves deleting it to the caller, which the preview test
// checks by counting handles.
uint32_t imagePalette(gdi::HDC, void*) { return lastPalette = gdi::CreatePalette(16); }

class LoggingItem : public ole::ClientItem {
 public:
  struct Call {
    gdi::RECT rect;
    int32_t aspect;
    bool clipped;
    gdi::RECT clip;
  };
  // Notes the clip region in force during the call, since a test could not see it once the
  // play-back has returned. GetClipRgn copies into a region that must already exist, hence the
  // empty one made first. It answers 1 when a clip region is set; with none it answers 0 and clip
  // stays an empty box.
  bool Draw(gdi::HDC dc, const gdi::RECT& rect, int32_t aspect) override {
    gdi::HRGN rgn = gdi::CreateRectRgn(0, 0, 0, 0);
    Call c{rect, aspect, gdi::GetClipRgn(dc, rgn) == 1, {}};
    gdi::GetRgnBox(rgn, &c.clip);
    gdi::DeleteObject(rgn);
    calls.push_back(c);
    return true;
  }
  std::vector<Call> calls;
};

class ObjectPlayTest : public PlayTest {
 protected:
  void SetUp() override {
    TreskTest::SetUp();
    imageCalls.clear();
    // The slots go by position: 3 and 4 are the two print functions, 5 the preview function, 6 the
    // start of the descriptors and 7 the palette function. The first three stay 0, as no test here
    // needs them.
    uintptr_t table[8] = {0, 0, 0, uintptr_t(&printImage3), uintptr_t(&printImage4), uintptr_t(&previewImage),
                          uintptr_t(descriptors.data()), uintptr_t(&imagePalette)};
    t.pwImgFuncs(table);
    itemToken = ole::RegisterItem(&item);
  }
  // The job ends while the item and the image functions are still registered. Both registrations
  // outlive a single context, so they are withdrawn here to keep them from reaching the next test.
  void TearDown() override {
    ResetAndExpectNoBlocks();
    ole::UnregisterItem(itemToken);
    t.pwImgFuncs(nullptr);
    TreskTest::TearDown();
  }
  // A failed ASSERT_EQ returns from this helper alone: the test is marked as failed but carries
  // on.
  void RecordImage(const Image& img) { ASSERT_EQ(t.pwRecordImage(ctx.ptr(), img.Bytes().data()), 1); }
  LoggingItem item;
  uint32_t itemToken = 0;
};

// One image and the place expected for it. Mode 0 must reach entry 3 and mode 1 entry 4.
// storedDpiX is what the context holds after the play-back, which may replace the resolution it
// was given.
struct PrintImageCase {
  int32_t mode, imageDpiX, imageDpiY;
  uint16_t height;
  int entry;
  std::array<int32_t, 4> rect;
  int32_t storedDpiX;
};

class PrintImageTest : public ObjectPlayTest, public ::testing::WithParamInterface<PrintImageCase> {};

// The image's x, width and height are in 1/1440 inch, while y is its bottom edge in dots. At 300
// dpi, x 1440 is 300 dots plus the print offset of 7, width 720 is 150 and height 1440 is 300, so
// the top is 1000 - 300 = 700.
TEST_P(PrintImageTest, ThePrintFunctionGetsThePlaceInDots) {
  StartPrint();
  const PrintImageCase& c = GetParam();
  ctx.Set(off::imagePrintMode, c.mode);
  ctx.Set(off::imageDpiX, c.imageDpiX);
  ctx.Set(off::imageDpiY, c.imageDpiY);
  RecordImage(Image{2, 1440, 1000, 720, c.height});
  ASSERT_EQ(t.pwPlayBackPage(ctx.ptr(), nullptr), 1);
  ASSERT_EQ(imageCalls.size(), 1u);
  EXPECT_EQ(imageCalls[0].entry, c.entry);
  EXPECT_EQ(imageCalls[0].dc, dc);
  EXPECT_EQ(imageCalls[0].descriptor, descriptors.data() + 2 * 156);
  EXPECT_EQ(imageCalls[0].rect, c.rect);
  EXPECT_EQ(ctx.Get(off::imageDpiX), c.storedDpiX);
}

// A resolution of 150 divides the page's 300 dpi by 2: the left becomes 7 + 300 / 2 = 157, with
// the offset left undivided. The axes are handled apart: in the last case 5000 is replaced by 300
// and x keeps its size, while y is halved to 150 and its top moves to 850. A height of 9000 is
// 1875 dots, more than the 1000 above the bottom edge, so it is cut to 1000.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintImageTest,
    ::testing::Values(PrintImageCase{0, 0, 0, 1440, 3, {307, 700, 150, 300}, 0},
                      PrintImageCase{1, 0, 0, 1440, 4, {307, 700, 150, 300}, 0},
                      PrintImageCase{0, 0, 0, 9000, 3, {307, 0, 150, 1000}, 0},     // no higher than its bottom
                      PrintImageCase{0, 150, 150, 1440, 3, {157, 850, 75, 150}, 150},
                      PrintImageCase{0, 600, 600, 1440, 3, {307, 700, 150, 300}, 600},  // divisor 0 taken as 1
                      PrintImageCase{0, 5000, 150, 1440, 3, {307, 850, 150, 150}, 300}));

// A preview adds the page's corner at 20 instead of the print offset of 7. Right and bottom come
// out one pixel short of the scaled edge: 600 dots are 100 pixels, which gives 20 + 100 - 1 = 119.
TEST_F(ObjectPlayTest, PreviewImagesGetTheirRectangleSourceAndPalette) {
  StartPreview();
  size_t palettes = win::CountHandles(win::Kind::Palette);
  RecordImage(Image{1, 1440, 1200, 1440, 1440, {5, 6, 7, 8}});
  ASSERT_EQ(t.pwPlayBackPage(ctx.ptr(), nullptr), 1);
  ASSERT_EQ(imageCalls.size(), 1u);
  EXPECT_EQ(imageCalls[0].entry, 5);
  EXPECT_EQ(imageCalls[0].descriptor, descriptors.data() + 156);
  // 300 to 600 dots across, 900 to 1200 down, on a 425 x 550 preview at (20, 20).
  EXPECT_EQ(imageCalls[0].rect, (std::array<int32_t, 4>{20 + 50, 20 + 150, 20 + 100 - 1, 20 + 200 - 1}));
  EXPECT_EQ(imageCalls[0].source, (std::array<int32_t, 4>{5, 6, 7, 8}));
  EXPECT_EQ(imageCalls[0].rop, gdi::SRCCOPY);
  // The palette made for the call must be deleted by the play-back, and no other palette may be
  // left behind.
  EXPECT_EQ(win::KindOf(lastPalette), win::Kind::Free);
  EXPECT_EQ(win::CountHandles(win::Kind::Palette), palettes);
}

// The three objects share one box, (70, 170)-(120, 220) in window pixels, so a single visible
// rectangle decides for all of them.
TEST_F(ObjectPlayTest, PreviewSkipsObjectsOutsideTheVisibleRectangle) {
  StartPreview();
  gdi::RECT frame{0, 0, 10, 10};
  gdi::HDC rec = gdi::CreateEnhMetaFile(dc, &frame);
  gdi::HENHMETAFILE chart = gdi::CloseEnhMetaFile(rec);
  RecordImage(Image{0, 1440, 1200, 1440, 1440});
  Chart c{1440, 1200, 1440, 1440, chart};
  ASSERT_EQ(t.pwRecordChart(ctx.ptr(), c.Bytes().data()), 1);
  Ole o{itemToken, 1440, 1200, 1440, 1440};
  ASSERT_EQ(t.pwRecordOleObject(ctx.ptr(), o.Bytes().data()), 1);
  TRESK_RECT below{0, 300, 500, 400};
  ASSERT_EQ(t.pwPlayBackPage(ctx.ptr(), &below), 1);
  EXPECT_TRUE(imageCalls.empty());
  EXPECT_TRUE(item.calls.empty());
  EXPECT_TRUE(gdi::CallLog(dc).empty());
  // This rectangle meets the box at its corner: its right edge 70 equals the box's left edge, and
  // its top 219 is the last row above 220. Touching an edge counts as visible.
  TRESK_RECT touching{0, 219, 70, 400};
  ASSERT_EQ(t.pwPlayBackPage(ctx.ptr(), &touching), 1);
  EXPECT_EQ(imageCalls.size(), 1u);
  EXPECT_EQ(item.calls.size(), 1u);
  ASSERT_EQ(gdi::CallLog(dc).size(), 1u);
  EXPECT_EQ(gdi::CallLog(dc)[0].op, gdi::DrawCall::Metafile);
  EXPECT_EQ(gdi::CallLog(dc)[0].rect.left, 70);
  EXPECT_EQ(gdi::CallLog(dc)[0].rect.bottom, 220);
  gdi::DeleteEnhMetaFile(chart);
}

TEST_F(ObjectPlayTest, ScaledObjectsAreDrawnScaledAndClippedToTheirBox) {
  StartPrint();
  // The scale is given as 1 and 3 over 2 and 4, so the width is 150 * 1 / 2 = 75 dots and the
  // height 300 * 3 / 4 = 225. The clip still covers the unscaled box, out to 457.
  Ole scaled{itemToken, 1440, 1000, 720, 1440, 1, 1, 3, 2, 4, -2};
  // With the scale flag at 0 the object fills its own box and no clip is set. Its height of 480 is
  // 100 dots, so the top is 500 - 100 = 400.
  Ole plain{itemToken, 0, 500, 1440, 480, 0};
  plain.aspect = 4;
  ASSERT_EQ(t.pwRecordOleObject(ctx.ptr(), scaled.Bytes().data()), 1);
  ASSERT_EQ(t.pwRecordOleObject(ctx.ptr(), plain.Bytes().data()), 1);
  // Tokens of no item, or of other host data, are skipped.
  for (uint32_t token : {0u, uint32_t(ctx.Get(off::attrTable)), itemToken + 0x100000}) {
    Ole unknown{token, 0, 500, 1440, 480};
    ASSERT_EQ(t.pwRecordOleObject(ctx.ptr(), unknown.Bytes().data()), 1);
  }
  ASSERT_EQ(t.pwPlayBackPage(ctx.ptr(), nullptr), 1);
  ASSERT_EQ(item.calls.size(), 2u);
  // Box (307, 700)-(457, 1000); drawn at half its width and 3/4 its height.
  const auto& s = item.calls[0];
  EXPECT_EQ(s.rect.left, 307);
  EXPECT_EQ(s.rect.top, 700);
  EXPECT_EQ(s.rect.right, 307 + 75);
  EXPECT_EQ(s.rect.bottom, 700 + 225);
  EXPECT_EQ(s.aspect, -2);
  EXPECT_TRUE(s.clipped);
  EXPECT_EQ(s.clip.right, 457);
  const auto& p = item.calls[1];
  EXPECT_FALSE(p.clipped);
  EXPECT_EQ(p.rect.left, 7);
  EXPECT_EQ(p.rect.top, 400);
  EXPECT_EQ(p.aspect, 4);
}

TEST_F(ObjectPlayTest, ChartsPlayTheirMetafileIntoTheirPlace) {
  StartPrint();
  gdi::RECT frame{0, 0, 10, 10};
  gdi::HENHMETAFILE chart = gdi::CloseEnhMetaFile(gdi::CreateEnhMetaFile(dc, &frame));
  Chart c{1440, 1000, 720, 1440, chart};
  // A chart without a metafile is accepted when recorded and passed over when played, so the log
  // below holds one entry.
  Chart none{0, 100, 10, 10, 0};
  ASSERT_EQ(t.pwRecordChart(ctx.ptr(), c.Bytes().data()), 1);
  ASSERT_EQ(t.pwRecordChart(ctx.ptr(), none.Bytes().data()), 1);
  ASSERT_EQ(t.pwPlayBackPage(ctx.ptr(), nullptr), 1);
  ASSERT_EQ(gdi::CallLog(dc).size(), 1u);
  const auto& r = gdi::CallLog(dc)[0].rect;
  EXPECT_EQ(r.left, 307);
  EXPECT_EQ(r.top, 700);
  EXPECT_EQ(r.right, 457);
  EXPECT_EQ(r.bottom, 1000);
  gdi::DeleteEnhMetaFile(chart);
}

// An embedded object and an image function that leave a named mark in the
// call log, so that their place in the drawing order shows.
class MarkingItem : public ole::ClientItem {
 public:
  bool Draw(gdi::HDC dc, const gdi::RECT&, int32_t) override { return gdi::TextOutA(dc, 0, 0, "ole", 3); }
};
int32_t markingImage(gdi::HDC dc, void*, int32_t, int32_t, int32_t, int32_t, int32_t) {
  return gdi::TextOutA(dc, 0, 0, "image", 5);
}

TEST_F(ObjectPlayTest, ObjectsAreDrawnInTheirFixedOrder) {
  StartPrint();
  // Mode 0 printing needs just the function in slot 3 and the descriptors; the preview and palette
  // slots can stay 0.
  uintptr_t table[8] = {0, 0, 0, uintptr_t(&markingImage), 0, 0, uintptr_t(descriptors.data()), 0};
  t.pwImgFuncs(table);
  MarkingItem marking;
  uint32_t markingToken = ole::RegisterItem(&marking);
  gdi::RECT frame{0, 0, 10, 10};
  gdi::HENHMETAFILE chart = gdi::CloseEnhMetaFile(gdi::CreateEnhMetaFile(dc, &frame));
  // Recorded in the reverse of the drawing order.
  ASSERT_EQ(Record(ctx, Cmd(3, {0, 0, 120}) + "text"), 1);
  Chart c{0, 100, 10, 10, chart};
  ASSERT_EQ(t.pwRecordChart(ctx.ptr(), c.Bytes().data()), 1);
  RecordImage(Image{0, 0, 100, 10, 10});
  // The segment supplies the L in the expected order, and the box below, with a fill colour but no
  // edges, supplies the F.
  Box seg{0, 10, 5, 5, 1, 255, 0x80};
  ASSERT_EQ(t.pwRecordLineSeg(ctx.ptr(), seg.Bytes().data()), 1);
  Box box{0, 10, 0, 10, 1, 255, 0};
  box.printFill = gdi::RGB(1, 1, 1);
  ASSERT_EQ(t.pwRecordBox(ctx.ptr(), box.Bytes().data()), 1);
  Ole o{markingToken, 0, 100, 10, 10};
  ASSERT_EQ(t.pwRecordOleObject(ctx.ptr(), o.Bytes().data()), 1);
  ASSERT_EQ(t.pwPlayBackPage(ctx.ptr(), nullptr), 1);
  // Text calls add their string in brackets and the others one letter. The letter is picked by
  // using the operation's value as an index into "TLFM", so that string must follow the numbering
  // of the DrawCall operations.
  std::string order;
  for (const auto& call : gdi::CallLog(dc))
    order += call.op == gdi::DrawCall::Text ? "[" + call.text + "]" : std::string(1, "TLFM"[call.op]);
  EXPECT_EQ(order, "[ole]FL[image]M[text]");
  ole::UnregisterItem(markingToken);
  gdi::DeleteEnhMetaFile(chart);
}

TEST_F(ObjectPlayTest, AbortAndSuppressionDrawNothingAndAnswerOne) {
  StartPrint();
  ASSERT_EQ(Record(ctx, "text"), 1);
  RecordImage(Image{0, 0, 100, 10, 10});
  Box box{0, 10, 0, 10};
  ASSERT_EQ(t.pwRecordBox(ctx.ptr(), box.Bytes().data()), 1);
  ctx.Set(off::abort, 1);
  EXPECT_EQ(t.pwPlayBackPage(ctx.ptr(), nullptr), 1);
  EXPECT_TRUE(gdi::CallLog(dc).empty());
  EXPECT_TRUE(imageCalls.empty());
  // The marker flag is set even though nothing was drawn. It is cleared again below so that the
  // suppressed play-back has to set it by itself.
  EXPECT_EQ(ctx.Get(off::recordMarkers), 1);
  ctx.Set(off::abort, 0);
  ctx.Set(off::suppressPlayBack, 1);
  ctx.Set(off::recordMarkers, 0);
  EXPECT_EQ(t.pwPlayBackPage(ctx.ptr(), nullptr), 1);
  EXPECT_TRUE(gdi::CallLog(dc).empty());
  EXPECT_EQ(ctx.Get(off::recordMarkers), 1);
}

TEST_F(ObjectPlayTest, APageTableThatCannotBeLockedOrAPageThatCannotStartAnswerZero) {
  StartPrint();
  ASSERT_EQ(Record(ctx, "text"), 1);
  // A single lock is made to fail. The failure is cleared before the next step, or it could carry
  // over into later calls.
  win::FailLocks(0, 1);
  EXPECT_EQ(t.pwPlayBackPage(ctx.ptr(), nullptr), 0);
  win::ClearFailures();
  EXPECT_TRUE(gdi::CallLog(dc).empty());
  // A printer without a started document cannot start a page.
  Context other;
  SetUpPreview(other);
  gdi::HDC bare = other.GetU(off::printerDC);
  gdi::HDC mine = ctx.GetU(off::printerDC);
  ctx.Set(off::printerDC, int32_t(bare));
  EXPECT_EQ(t.pwPlayBackPage(ctx.ptr(), nullptr), 0);
  // The context gets its own printer back before TearDown ends the job, so that the job is not
  // ended on the other context's printer.
  ctx.Set(off::printerDC, int32_t(mine));
}

// An image without image functions does not stop the page: the play-back still answers 1.
TEST_F(ObjectPlayTest, WithoutImageFunctionsImagesAreSkipped) {
  StartPrint();
  t.pwImgFuncs(nullptr);
  RecordImage(Image{0, 0, 100, 10, 10});
  EXPECT_EQ(t.pwPlayBackPage(ctx.ptr(), nullptr), 1);
  EXPECT_TRUE(imageCalls.empty());
}

}  // namespace
}  // namespace host
