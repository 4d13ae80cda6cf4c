// The job frame: start, vertical position, line markers, form feeds, new
// pages and the end of a job.
#include <gmock/gmock.h>

#include "fixture.h"
#include "gdi/dc.h"
#include "win/window.h"

namespace host {
namespace {

using ::testing::ElementsAre;

// Sets fields of the context record by hand, calls one export or a short run of them, and checks
// the answer, the fields written back and the blocks held. Cases that are arithmetic on the
// record, such as page room and top margin, need no pwInit; cases that record or move between
// pages call SetUpPrint or SetUpPreview, then pwInit, and finish with a reset so that blocks left
// behind show up. Printing and preview part ways after a page: pwFF empties entry 0 for the next
// page, while pwNextPrevPage moves on through a growing table.
class JobTest : public TreskTest {};

TEST_F(JobTest, SmallExportsAnswerTheirFixedValues) {
  EXPECT_EQ(t.getAPIVersion(), 1);
  EXPECT_EQ(t.pwEndBand(1, 2, 3), 1);
  EXPECT_EQ(t.pwSetPalette(0x1234), 0x1234u);
}

TEST_F(JobTest, InitStartsOneEmptyPageWhateverTheRecordHeld) {
  SetUpPreview(ctx);
  ctx.Set(off::vpos, 999);
  ctx.Set(off::curAttr, 4);
  // A block of the host's own left in the font-cache field is not the job's.
  uint32_t hostBlock = win::GlobalAlloc(win::GMEM_MOVEABLE, 16);
  // The handle is live, so a start that freed whatever it found in this field would release memory
  // the host still uses. The size check after pwReset would then fail.
  ctx.Set(off::fontCache, int32_t(hostBlock));
  ASSERT_EQ(t.pwInit(ctx.ptr(), 0, 0, 0, 0), 1);
  EXPECT_EQ(ctx.Get(off::fontCache), 0);
  EXPECT_EQ(ctx.Get(off::page), 0);
  EXPECT_EQ(ctx.Get(off::pageCapacity), 1);
  EXPECT_EQ(ctx.Get(off::fontCount), 0);
  EXPECT_EQ(ctx.Get(off::oldestKeptPage), 0);
  EXPECT_EQ(ctx.Get(off::curDC), -1);
  EXPECT_EQ(ctx.Get(off::curAttr), -1);
  EXPECT_EQ(ctx.Get(off::curSize), 0);
  EXPECT_EQ(ctx.Get(off::curStyle), 0);
  EXPECT_EQ(ctx.Get(off::vpos), 0);
  // One entry takes 48 bytes: a 32-bit count and a 32-bit block handle for each of six kinds of
  // record.
  EXPECT_EQ(win::GlobalSize(ctx.GetU(off::pageTable)), 48u);
  EXPECT_EQ(Context::Block(ctx.GetU(off::pageTable)), std::vector<uint8_t>(48, 0));
  EXPECT_EQ(t.pwReset(ctx.ptr(), 0), 1);
  EXPECT_EQ(win::GlobalSize(hostBlock), 16u);
  EXPECT_EQ(win::GlobalFree(hostBlock), 0u);
  EXPECT_EQ(win::LiveBlockCount(), 0u);
}

TEST_F(JobTest, InitWithoutMemoryAnswersZero) {
  SetUpPrint(ctx);
  // The next allocation is the one for the page table. The field must read 0 afterwards, so that
  // the reset has no handle to free.
  win::FailAllocations(0, 1);
  EXPECT_EQ(t.pwInit(ctx.ptr(), 0, 0, 0, 0), 0);
  EXPECT_EQ(ctx.Get(off::pageTable), 0);
  ResetAndExpectNoBlocks();
}

// expected is pageLength - vpos - the greater of height and reserve, held between 0 and the
// largest int32_t.
struct RoomCase {
  int32_t pageLength, vpos, height, reserve, expected;
};

class PageRoomTest : public TreskTest, public ::testing::WithParamInterface<RoomCase> {};

TEST_P(PageRoomTest, CountsTheGreaterOfHeightAndReserveAndNeverGoesBelowZero) {
  const RoomCase& c = GetParam();
  ctx.Set(off::pageLength, c.pageLength);
  ctx.Set(off::vpos, c.vpos);
  ctx.Set(off::reserveHeight, c.reserve);
  EXPECT_EQ(t.pwPageRoom(ctx.ptr(), c.height), c.expected);
}

// The first case gives 7920 - 1000 - 500 = 6420. The last would be 100 + 2147483647 = 2147483747,
// which does not fit in int32_t, so the answer is held at 2147483647 and does not wrap to a
// negative number.
INSTANTIATE_TEST_SUITE_P(Cases, PageRoomTest,
                         ::testing::Values(RoomCase{7920, 1000, 500, 360, 6420},  // height counts
                                           RoomCase{7920, 1000, 100, 360, 6560},  // reserve counts
                                           RoomCase{7920, 7800, 500, 360, 0},     // past the end
                                           RoomCase{7920, 7420, 500, 360, 0},     // exactly full
                                           RoomCase{100, -2147483647, 0, 0, 2147483647}));

// When the position moves, expectedVpos is vpos + top - reserve; otherwise it equals vpos.
struct MarginCase {
  int32_t top, vpos, reserve, expectedVpos;
};

class TopMarginTest : public TreskTest, public ::testing::WithParamInterface<MarginCase> {};

TEST_P(TopMarginTest, MovesOnlyAboveTheReserve) {
  const MarginCase& c = GetParam();
  ctx.Set(off::vpos, c.vpos);
  ctx.Set(off::reserveHeight, c.reserve);
  EXPECT_EQ(t.pwTopMargin(ctx.ptr(), c.top, 0), 1);
  EXPECT_EQ(ctx.Get(off::vpos), c.expectedVpos);
}

// A move needs top above the reserve and vpos no greater than it. The first case gives 100 + 720 -
// 360 = 460. The last two sit on either side of the limit: 361 stays, while 360 still moves to
// 720.
INSTANTIATE_TEST_SUITE_P(Cases, TopMarginTest,
                         ::testing::Values(MarginCase{720, 100, 360, 460},  // moves top - reserve
                                           MarginCase{360, 100, 360, 100},  // top equal to reserve
                                           MarginCase{720, 361, 360, 361},  // already below reserve
                                           MarginCase{720, 360, 360, 720}));

TEST_F(JobTest, VerticalPositionKeepsItsLow16BitsAndEolAddsUnsigned) {
  ctx.Set(off::vpos, 0x12345);
  EXPECT_EQ(t.pwVertLoc(ctx.ptr()), 0x2345u);
  ctx.Set(off::vpos, 10);
  // Read as a signed 16-bit number, 65535 would be -1 and leave vpos at 9.
  EXPECT_NE(t.pwEOL(ctx.ptr(), 65535, 0), 0);
  EXPECT_EQ(ctx.Get(off::vpos), 10 + 65535);
  // The move of pwBOL is signed, so a line start can go back up the page.
  EXPECT_EQ(t.pwBOL(ctx.ptr(), -5, 0), 1);
  EXPECT_EQ(ctx.Get(off::vpos), 10 + 65535 - 5);
}

class MarkerTest : public TreskTest {
 protected:
  void SetUp() override {
    TreskTest::SetUp();
    SetUpPrint(ctx);
    ASSERT_EQ(t.pwInit(ctx.ptr(), 0, 0, 0, 0), 1);
    ctx.Set(off::recordMarkers, 1);
    // The sum is 0x51234, with bits set above the low 16. The streams below hold only 0x34, 0x12,
    // so the marker must carry the low half and drop the rest.
    ctx.Set(off::markerKind, 0x1234 + 0x50000);
    ctx.Set(off::markerSide, 3);
  }
  void TearDown() override {
    ResetAndExpectNoBlocks();
    TreskTest::TearDown();
  }
  // Returns the text bytes of the current page without their closing zero. The block holds
  // textCount + 1 bytes, and a page without text gives an empty vector.
  std::vector<uint8_t> Stream() {
    PageRecord p = ctx.Page(uint32_t(ctx.Get(off::page)));
    auto bytes = Context::Block(p.textBlock);
    EXPECT_EQ(bytes.size(), p.textCount ? p.textCount + 1 : 0);
    if (!bytes.empty()) {
      EXPECT_EQ(bytes.back(), 0);
      bytes.pop_back();
    }
    return bytes;
  }
};

TEST_F(MarkerTest, VerticalWritesALineStartWithMoveZeroThenALineEnd) {
  EXPECT_EQ(t.pwVertical(ctx.ptr(), 300, 1), 1);
  EXPECT_EQ(ctx.Get(off::vpos), 300);
  // Four commands of 4 bytes each: code 13 with a move of 0, code 15 with the kind, code 16 with
  // the side, and code 14 with the whole move, 300 = 0x012C, low byte first.
  EXPECT_THAT(Stream(), ElementsAre(27, 13, 0, 0, 27, 15, 0x34, 0x12, 27, 16, 3, 0, 27, 14, 0x2C, 0x01));
}

TEST_F(MarkerTest, BolAndEolWriteTheirMarkersWithTheMove) {
  EXPECT_EQ(t.pwBOL(ctx.ptr(), -2, 1), 1);
  EXPECT_EQ(t.pwEOL(ctx.ptr(), 240, 1), 1);
  // A move of -2 is stored as the 16-bit value 0xFFFE, low byte first.
  EXPECT_THAT(Stream(), ElementsAre(27, 13, 0xFE, 0xFF, 27, 15, 0x34, 0x12, 27, 16, 3, 0, 27, 14, 240, 0));
}

// The two flags are recordMarkers in the record and the last argument of the call. The vertical
// position moves whatever they say: three moves of 10 give 30.
TEST_F(MarkerTest, NothingIsWrittenWithoutBothFlags) {
  EXPECT_EQ(t.pwBOL(ctx.ptr(), 10, 0), 1);
  ctx.Set(off::recordMarkers, 0);
  EXPECT_EQ(t.pwBOL(ctx.ptr(), 10, 1), 1);
  EXPECT_EQ(t.pwVertical(ctx.ptr(), 10, 1), 1);
  EXPECT_EQ(ctx.Page(0).textCount, 0u);
  EXPECT_EQ(ctx.Get(off::vpos), 30);
}

TEST_F(MarkerTest, NoLineEndOnceTheStreamHolds65531Bytes) {
  std::string text(65531, 'x');
  ASSERT_EQ(RecordText(text), 1);
  // pwEOL answers 0 here and leaves the text count alone. pwBOL does not share this limit: its
  // three commands of 4 bytes take the count from 65531 to 65543.
  EXPECT_EQ(t.pwEOL(ctx.ptr(), 100, 1), 0);
  EXPECT_EQ(ctx.Page(0).textCount, 65531u);
  EXPECT_EQ(t.pwBOL(ctx.ptr(), 100, 1), 1);
  EXPECT_EQ(ctx.Page(0).textCount, 65543u);
}

TEST_F(MarkerTest, TextAndMarkersInterleaveInCallOrder) {
  ASSERT_EQ(RecordText("AB"), 1);
  ASSERT_EQ(t.pwEOL(ctx.ptr(), 1, 1), 1);
  ASSERT_EQ(RecordText("C"), 1);
  EXPECT_THAT(Stream(), ElementsAre('A', 'B', 27, 14, 1, 0, 'C'));
}

// Even when asked to play, pwFF answers 0 in preview and leaves both the recorded text and vpos as
// they were.
TEST_F(JobTest, FormFeedInPreviewDoesNothing) {
  SetUpPreview(ctx);
  ASSERT_EQ(t.pwInit(ctx.ptr(), 0, 0, 0, 0), 1);
  ASSERT_EQ(RecordText("kept"), 1);
  ctx.Set(off::vpos, 50);
  EXPECT_EQ(t.pwFF(ctx.ptr(), 1), 0);
  EXPECT_EQ(ctx.Page(0).textCount, 4u);
  EXPECT_EQ(ctx.Get(off::vpos), 50);
  ResetAndExpectNoBlocks();
}

TEST_F(JobTest, FormFeedWhenPrintingFreesEntryZeroAndEndsThePage) {
  SetUpPrint(ctx);
  ASSERT_EQ(t.pwInit(ctx.ptr(), 0, 0, 0, 0), 1);
  ASSERT_EQ(RecordText("page one"), 1);
  Box box;
  ASSERT_EQ(t.pwRecordBox(ctx.ptr(), box.Bytes().data()), 1);
  ctx.Set(off::vpos, 50);
  // The last argument asks for the page to be played and ended before its entry is emptied; with
  // 0, as further down, the entry is emptied all the same.
  EXPECT_EQ(t.pwFF(ctx.ptr(), 1), 1);
  PageRecord p = ctx.Page(0);
  // The handles must go to 0 together with the counts, or the next record would be added to a
  // block already freed.
  EXPECT_EQ(p.textCount + p.textBlock + p.boxCount + p.boxBlock, 0u);
  EXPECT_EQ(ctx.Get(off::vpos), 0);
  EXPECT_EQ(win::LiveBlockCount(), blocksBefore + 1);  // the page table
  // Recording after the form feed starts new blocks.
  ASSERT_EQ(RecordText("two"), 1);
  EXPECT_EQ(ctx.Page(0).textCount, 3u);
  // Without playing, nothing is ended and the answer is 0.
  EXPECT_EQ(t.pwFF(ctx.ptr(), 0), 0);
  EXPECT_EQ(ctx.Page(0).textCount, 0u);
  ResetAndExpectNoBlocks();
}

class NextPageTest : public TreskTest {
 protected:
  void SetUp() override {
    TreskTest::SetUp();
    SetUpPreview(ctx, wnd.hwnd());
    ASSERT_EQ(t.pwInit(ctx.ptr(), 0, 0, 0, 0), 1);
  }
  PreviewWindow wnd;
};

TEST_F(NextPageTest, ForwardAppendsAnEmptyEntry) {
  ASSERT_EQ(RecordText("first"), 1);
  ctx.Set(off::vpos, 77);
  EXPECT_EQ(t.pwNextPrevPage(ctx.ptr(), wnd.hwnd(), 0), 1);
  EXPECT_EQ(ctx.Get(off::page), 1);
  EXPECT_EQ(ctx.Get(off::pageCapacity), 2);
  EXPECT_EQ(ctx.Get(off::vpos), 0);
  EXPECT_EQ(ctx.Page(0).textCount, 5u);
  EXPECT_EQ(ctx.Page(1).textCount, 0u);
  // Two entries of 48 bytes. The text count of page 0, checked above, shows that growing the table
  // keeps the entries it had.
  EXPECT_EQ(win::GlobalSize(ctx.GetU(off::pageTable)), 96u);
  ResetAndExpectNoBlocks();
}

// With -1 the page number does not change. The host goes back by writing the page field itself, as
// MovingWithinTheTableDoesNotGrowIt does.
TEST_F(NextPageTest, BackwardOnlyResetsTheDriver) {
  ctx.Set(off::vpos, 77);
  EXPECT_EQ(t.pwNextPrevPage(ctx.ptr(), wnd.hwnd(), -1), 1);
  EXPECT_EQ(ctx.Get(off::page), 0);
  EXPECT_EQ(ctx.Get(off::pageCapacity), 1);
  EXPECT_EQ(ctx.Get(off::vpos), 0);
  ResetAndExpectNoBlocks();
}

TEST_F(NextPageTest, ZoomedPreviewSetsTheScrollBarsFromTheZoomRecord) {
  // The two scroll positions differ, so swapped axes would fail the checks.
  ctx.SetZoom(1, 1100, 850, 40, 70);
  EXPECT_EQ(t.pwNextPrevPage(ctx.ptr(), wnd.hwnd(), 0), 1);
  EXPECT_EQ(win::GetScrollPos(wnd.hwnd(), win::SB_HORZ), 40);
  EXPECT_EQ(win::GetScrollPos(wnd.hwnd(), win::SB_VERT), 70);
  ResetAndExpectNoBlocks();
}

TEST_F(NextPageTest, MovingWithinTheTableDoesNotGrowIt) {
  ASSERT_EQ(t.pwNextPrevPage(ctx.ptr(), wnd.hwnd(), 0), 1);
  ASSERT_EQ(t.pwNextPrevPage(ctx.ptr(), wnd.hwnd(), 0), 1);
  ctx.Set(off::page, 0);  // the host goes back
  // Two steps forward left three entries. From page 0 the next entry exists already, so the page
  // becomes 1 and the capacity stays 3.
  EXPECT_EQ(t.pwNextPrevPage(ctx.ptr(), wnd.hwnd(), 0), 1);
  EXPECT_EQ(ctx.Get(off::page), 1);
  EXPECT_EQ(ctx.Get(off::pageCapacity), 3);
  ResetAndExpectNoBlocks();
}

TEST_F(NextPageTest, ATableThatCannotGrowKeepsItsPagesAndPage) {
  ASSERT_EQ(RecordText("kept"), 1);
  uint32_t table = ctx.GetU(off::pageTable);
  win::FailAllocations(0, 2);
  EXPECT_EQ(t.pwNextPrevPage(ctx.ptr(), wnd.hwnd(), 0), 0);
  win::ClearFailures();
  // The old handle must survive the failure, since it is the only way to the blocks of page 0. The
  // later call then succeeds from the same state.
  EXPECT_EQ(ctx.GetU(off::pageTable), table);
  EXPECT_EQ(ctx.Get(off::page), 0);
  EXPECT_EQ(ctx.Get(off::pageCapacity), 1);
  EXPECT_EQ(ctx.Page(0).textCount, 4u);
  EXPECT_EQ(t.pwNextPrevPage(ctx.ptr(), wnd.hwnd(), 0), 1);
  ResetAndExpectNoBlocks();
}

TEST_F(NextPageTest, APageOutsideTheTableIsRefused) {
  // The table has one entry, so 0 is the only valid page: -1 lies before it and 1 just past its
  // end.
  for (int32_t page : {-1, 1, 1000}) {
    ctx.Set(off::page, page);
    EXPECT_EQ(t.pwNextPrevPage(ctx.ptr(), wnd.hwnd(), 0), 0) << page;
    EXPECT_EQ(ctx.Get(off::page), page);
    EXPECT_EQ(ctx.Get(off::pageCapacity), 1);
  }
  // The page field still holds 1000 here, so the reset must not use it to find the pages to free.
  ResetAndExpectNoBlocks();
}

TEST_F(NextPageTest, NoMoreThan65535PagesAndResetEndsOverAFullTable) {
  uint32_t table = ctx.GetU(off::pageTable);
  // Makes a full table without 65534 calls. The new entries are zeroed so that they read as empty
  // pages, and the handle must stay the same because the record still names it.
  ASSERT_EQ(win::GlobalReAlloc(table, 65535 * 48, win::GMEM_ZEROINIT), table);
  ctx.Set(off::pageCapacity, 65535);
  ctx.Set(off::page, 65534);
  ASSERT_EQ(RecordText("last page"), 1);
  EXPECT_EQ(t.pwNextPrevPage(ctx.ptr(), wnd.hwnd(), 0), 0);
  EXPECT_EQ(ctx.Get(off::page), 65534);
  EXPECT_EQ(ctx.Get(off::pageCapacity), 65535);
  ResetAndExpectNoBlocks();
}

TEST_F(JobTest, ResetEndsTheDocumentAndTakesThePrinterContext) {
  SetUpPrint(ctx);
  uint32_t printer = ctx.GetU(off::printerDC);
  ASSERT_EQ(t.pwInit(ctx.ptr(), 0, 0, 0, 0), 1);
  // Earlier tests may have ended documents too, so only the difference counts.
  uint32_t endedBefore = gdi::DocumentsEnded();
  ResetAndExpectNoBlocks();
  EXPECT_EQ(gdi::DocumentsEnded(), endedBefore + 1);
  EXPECT_EQ(win::KindOf(printer), win::Kind::Free);
  EXPECT_EQ(ctx.Get(off::printerDC), 0);
  EXPECT_EQ(ctx.Get(off::previewDC), 0);
  EXPECT_EQ(ctx.Get(off::pageTable), 0);
}

// code is the value handed to the reset. Either an abort flag of 1 or a code of -1 is enough by
// itself to leave the document unended.
struct EndCase {
  int32_t abort, code;
};

class UnendedResetTest : public TreskTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(UnendedResetTest, DeletesThePrinterContextWithoutEndingTheDocument) {
  SetUpPrint(ctx);
  uint32_t printer = ctx.GetU(off::printerDC);
  ASSERT_EQ(t.pwInit(ctx.ptr(), 0, 0, 0, 0), 1);
  ASSERT_EQ(RecordText("half a page"), 1);
  ctx.Set(off::abort, GetParam().abort);
  uint32_t endedBefore = gdi::DocumentsEnded();
  ResetAndExpectNoBlocks(GetParam().code);
  EXPECT_EQ(gdi::DocumentsEnded(), endedBefore);
  EXPECT_EQ(win::KindOf(printer), win::Kind::Free);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnendedResetTest, ::testing::Values(EndCase{1, 0}, EndCase{0, -1}));

TEST_F(JobTest, PreviewResetKeepsThePreviewContextAndFreesEveryPage) {
  PreviewWindow wnd;
  SetUpPreview(ctx, wnd.hwnd());
  uint32_t previewDC = ctx.GetU(off::previewDC);
  ASSERT_EQ(t.pwInit(ctx.ptr(), 0, 0, 0, 0), 1);
  // Leaves four pages with text and an empty fifth one for the reset to go through.
  for (int page = 0; page < 4; ++page) {
    ASSERT_EQ(RecordText("page"), 1);
    ASSERT_EQ(t.pwNextPrevPage(ctx.ptr(), wnd.hwnd(), 0), 1);
  }
  ResetAndExpectNoBlocks();
  // Unlike the printer context, which a reset deletes, the preview context must still be alive
  // afterwards.
  EXPECT_EQ(win::KindOf(previewDC), win::Kind::DeviceContext);
}

TEST_F(JobTest, NullContextIsRefused) {
  EXPECT_EQ(t.pwInit(nullptr, 0, 0, 0, 0), 0);
  EXPECT_EQ(t.pwRecordLine(nullptr, "x", 1), 0);
  EXPECT_EQ(t.pwVertical(nullptr, 1, 1), 0);
  EXPECT_EQ(t.pwFF(nullptr, 1), 0);
  EXPECT_EQ(t.pwNextPrevPage(nullptr, 0, 0), 0);
  EXPECT_EQ(t.pwResetDriver(nullptr), nullptr);
  // The calls above answer 0 or nullptr for a null context; pwReset answers 1.
  EXPECT_EQ(t.pwReset(nullptr, 0), 1);
}

}  // namespace
}  // namespace host
