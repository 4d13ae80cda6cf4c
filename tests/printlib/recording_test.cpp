// The page store: what the recording exports keep, byte for byte, and what
// they refuse.
#include <gmock/gmock.h>

#include "fixture.h"

namespace host {
namespace {

using ::testing::ElementsAreArray;

// Records text, boxes, line segments, images, embedded objects and charts, and compares the stored
// blocks with the bytes handed in. A preview job gains a table entry for each page, while a print
// job empties entry 0 at a form feed and fills it again. Other tests hand in null records, lengths
// that overflow and page numbers outside the table, and expect a refusal that leaves the store
// unchanged. Block counts are compared with blocksBefore, so that a block left behind by a call
// shows up.
template <size_t N>
std::vector<uint8_t> concat(std::initializer_list<std::array<uint8_t, N>> records) {
  std::vector<uint8_t> out;
  for (auto& r : records) out.insert(out.end(), r.begin(), r.end());
  return out;
}

class RecordingTest : public TreskTest {
 protected:
  // Starts a job with one empty table entry. The window goes into the context because failures
  // during a preview are reported to it as commands.
  void StartPreview() {
    SetUpPreview(ctx, wnd.hwnd());
    ASSERT_EQ(t.pwInit(ctx.ptr(), 0, 0, 0, 0), 1);
  }
  PreviewWindow wnd;
};

// Page 1 receives all six kinds of record, and its neighbours just text and one box, so a record
// stored under the wrong page or kind would show in the comparison.
TEST_F(RecordingTest, APreviewJobKeepsEveryPageByteForByte) {
  StartPreview();
  Box b1{10, 19, 20, 29, 2, 255, 15};
  Box b2{100, 200, 300, 400, 1, 101, 0x80};
  Box seg{5, 500, 60, 60, 3, 255, 0x80};
  Image img{7, 1440, 600, 720, 360, {1, 2, 3, 4}};
  Ole ole{0x55, 10, 20, 30, 40, 1, 2, 3, 4, 5, -1};
  Chart chart{11, 22, 33, 44, 0x77};
  for (int page = 0; page < 3; ++page) {
    ASSERT_EQ(RecordText("page " + std::to_string(page)), 1);
    ASSERT_EQ(t.pwRecordBox(ctx.ptr(), b1.Bytes().data()), 1);
    if (page == 1) {
      ASSERT_EQ(t.pwRecordBox(ctx.ptr(), b2.Bytes().data()), 1);
      ASSERT_EQ(t.pwRecordLineSeg(ctx.ptr(), seg.Bytes().data()), 1);
      ASSERT_EQ(t.pwRecordImage(ctx.ptr(), img.Bytes().data()), 1);
      ASSERT_EQ(t.pwRecordOleObject(ctx.ptr(), ole.Bytes().data()), 1);
      ASSERT_EQ(t.pwRecordChart(ctx.ptr(), chart.Bytes().data()), 1);
      ASSERT_EQ(RecordText(" more"), 1);
    }
    // No move follows the last page, as it would add a fourth entry to the table.
    if (page < 2) {
      ASSERT_EQ(t.pwNextPrevPage(ctx.ptr(), wnd.hwnd(), 0), 1);
    }
  }
  auto pages = ctx.Pages();
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(Context::Block(pages[0].textBlock), std::vector<uint8_t>({'p', 'a', 'g', 'e', ' ', '0', 0}));
  // Two text calls join into one stream with one closing zero. The count leaves the zero out: 11
  // characters are counted, but the block has 12 bytes.
  std::string one = "page 1 more";
  std::vector<uint8_t> oneBytes(one.begin(), one.end());
  oneBytes.push_back(0);
  EXPECT_EQ(pages[1].textCount, one.size());
  EXPECT_EQ(Context::Block(pages[1].textBlock), oneBytes);
  EXPECT_EQ(pages[1].boxCount, 2u);
  EXPECT_THAT(Context::Block(pages[1].boxBlock), ElementsAreArray(concat<66>({b1.Bytes(), b2.Bytes()})));
  EXPECT_THAT(Context::Block(pages[1].segBlock), ElementsAreArray(seg.Bytes()));
  EXPECT_THAT(Context::Block(pages[1].imageBlock), ElementsAreArray(img.Bytes()));
  EXPECT_THAT(Context::Block(pages[1].oleBlock), ElementsAreArray(ole.Bytes()));
  EXPECT_THAT(Context::Block(pages[1].chartBlock), ElementsAreArray(chart.Bytes()));
  // Kinds that were not recorded have neither a count nor a block; a block is made with the first
  // record of its kind.
  for (uint32_t i : {0u, 2u}) {
    EXPECT_EQ(pages[i].boxCount, 1u);
    EXPECT_EQ(pages[i].segCount + pages[i].imageCount + pages[i].oleCount + pages[i].chartCount, 0u);
    EXPECT_EQ(pages[i].segBlock + pages[i].imageBlock + pages[i].oleBlock + pages[i].chartBlock, 0u);
  }
  ResetAndExpectNoBlocks();
}

// The left edge of the box, the chart's first field and the text change with the page, so data
// left over from the page before would not match.
TEST_F(RecordingTest, APrintJobHoldsEachPageInEntryZeroUntilItsFormFeed) {
  SetUpPrint(ctx);
  ASSERT_EQ(t.pwInit(ctx.ptr(), 0, 0, 0, 0), 1);
  for (uint16_t page = 0; page < 3; ++page) {
    std::string text = "page " + std::to_string(page);
    Box box{uint16_t(10 + page), 100, 20, 200, 1, 255, 15};
    Chart chart{page, 22, 33, 44, 0};
    ASSERT_EQ(RecordText(text), 1);
    ASSERT_EQ(t.pwRecordBox(ctx.ptr(), box.Bytes().data()), 1);
    ASSERT_EQ(t.pwRecordChart(ctx.ptr(), chart.Bytes().data()), 1);
    auto pages = ctx.Pages();
    // One entry on each of the three rounds: a print job does not let the table grow.
    ASSERT_EQ(pages.size(), 1u);
    std::vector<uint8_t> stream(text.begin(), text.end());
    stream.push_back(0);
    EXPECT_EQ(pages[0].textCount, text.size());
    EXPECT_EQ(Context::Block(pages[0].textBlock), stream);
    EXPECT_EQ(pages[0].boxCount, 1u);
    EXPECT_THAT(Context::Block(pages[0].boxBlock), ElementsAreArray(box.Bytes()));
    EXPECT_EQ(pages[0].chartCount, 1u);
    EXPECT_THAT(Context::Block(pages[0].chartBlock), ElementsAreArray(chart.Bytes()));
    EXPECT_EQ(t.pwFF(ctx.ptr(), 1), 1);
    // The form feed has printed the page, freed its blocks and zeroed the entry, and the page
    // number stays at 0 for the next page.
    PageRecord after = ctx.Page(0);
    EXPECT_EQ(after.textCount + after.textBlock + after.boxCount + after.boxBlock + after.chartCount + after.chartBlock,
              0u);
    EXPECT_EQ(ctx.Get(off::page), 0);
    EXPECT_EQ(ctx.Get(off::pageCapacity), 1);
    EXPECT_EQ(win::LiveBlockCount(), blocksBefore + 1);  // the page table only
  }
  ResetAndExpectNoBlocks();
}

// A box takes 66 bytes, so two take 132, with no spare room. The handle stays the same while the
// block grows, so the handle first stored in the page entry remains valid.
TEST_F(RecordingTest, BlocksGrowExactlyByOneRecord) {
  StartPreview();
  Box box{1, 2, 3, 4};
  ASSERT_EQ(t.pwRecordBox(ctx.ptr(), box.Bytes().data()), 1);
  uint32_t block = ctx.Page(0).boxBlock;
  EXPECT_EQ(win::GlobalSize(block), 66u);
  ASSERT_EQ(t.pwRecordBox(ctx.ptr(), box.Bytes().data()), 1);
  EXPECT_EQ(win::GlobalSize(ctx.Page(0).boxBlock), 132u);
  EXPECT_EQ(ctx.Page(0).boxBlock, block);
  ResetAndExpectNoBlocks();
}

TEST_F(RecordingTest, RecordsGoToTheCurrentEntryOnly) {
  StartPreview();
  for (int i = 0; i < 3; ++i) ASSERT_EQ(t.pwNextPrevPage(ctx.ptr(), wnd.hwnd(), 0), 1);
  // Three moves have made entries 0 to 3; the current page is set to the last of them, and the
  // earlier ones must stay empty.
  ctx.Set(off::page, 3);
  Box box{1, 2, 3, 4};
  ASSERT_EQ(t.pwRecordBox(ctx.ptr(), box.Bytes().data()), 1);
  ASSERT_EQ(RecordText("three"), 1);
  auto pages = ctx.Pages();
  ASSERT_EQ(pages.size(), 4u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(pages[i].boxCount + pages[i].textCount, 0u);
  EXPECT_EQ(pages[3].boxCount, 1u);
  EXPECT_EQ(pages[3].textCount, 5u);
  ResetAndExpectNoBlocks();
}

// Length 0 succeeds without a look at the text, so a null pointer is accepted with it but refused
// with length 5. No text block is made either way; the one extra block is the page table.
TEST_F(RecordingTest, LengthZeroStoresNothingAndNullTextIsRefused) {
  StartPreview();
  EXPECT_EQ(t.pwRecordLine(ctx.ptr(), "abc", 0), 1);
  EXPECT_EQ(t.pwRecordLine(ctx.ptr(), nullptr, 0), 1);
  EXPECT_EQ(ctx.Page(0).textCount, 0u);
  EXPECT_EQ(ctx.Page(0).textBlock, 0u);
  EXPECT_EQ(t.pwRecordLine(ctx.ptr(), nullptr, 5), 0);
  EXPECT_EQ(ctx.Page(0).textCount, 0u);
  EXPECT_EQ(win::LiveBlockCount(), blocksBefore + 1);
  ResetAndExpectNoBlocks();
}

// The stored count, the new length and the closing zero must fit in 32 bits together. With 5
// stored, a length of 0xFFFFFFFF - 5 adds up to 0xFFFFFFFF and the zero wraps it to 0; one more
// wraps even without the zero. The buffer has 16 bytes, so the refusal must come before any
// copying.
TEST_F(RecordingTest, ALengthThatWouldOverflowTheStreamIsRefused) {
  StartPreview();
  static const char big[16] = "0123456789";
  EXPECT_EQ(t.pwRecordLine(ctx.ptr(), big, 0xFFFFFFFFu), 0);
  ASSERT_EQ(RecordText("abcde"), 1);
  EXPECT_EQ(t.pwRecordLine(ctx.ptr(), big, 0xFFFFFFFFu - 5), 0);
  EXPECT_EQ(t.pwRecordLine(ctx.ptr(), big, 0xFFFFFFFFu - 4), 0);
  EXPECT_EQ(ctx.Page(0).textCount, 5u);
  ResetAndExpectNoBlocks();
}

TEST_F(RecordingTest, NullRecordsAreRefused) {
  StartPreview();
  EXPECT_EQ(t.pwRecordBox(ctx.ptr(), nullptr), 0);
  EXPECT_EQ(t.pwRecordLineSeg(ctx.ptr(), nullptr), 0);
  EXPECT_EQ(t.pwRecordImage(ctx.ptr(), nullptr), 0);
  EXPECT_EQ(t.pwRecordOleObject(ctx.ptr(), nullptr), 0);
  EXPECT_EQ(t.pwRecordChart(ctx.ptr(), nullptr), 0);
  PageRecord p = ctx.Page(0);
  EXPECT_EQ(p.boxCount + p.segCount + p.imageCount + p.oleCount + p.chartCount, 0u);
  ResetAndExpectNoBlocks();
}

class OutsidePageTest : public RecordingTest, public ::testing::WithParamInterface<int32_t> {};

// The page number is checked first: even a length of 0, which succeeds on a valid page, is refused
// here. The segment call can take the box's bytes because both records share one layout.
TEST_P(OutsidePageTest, EveryExportRefusesAPageOutsideTheTable) {
  StartPreview();
  ctx.Set(off::page, GetParam());
  Box box{1, 2, 3, 4};
  Image img;
  Ole ole;
  Chart chart;
  EXPECT_EQ(RecordText("x"), 0);
  EXPECT_EQ(t.pwRecordLine(ctx.ptr(), "x", 0), 0);
  EXPECT_EQ(t.pwRecordBox(ctx.ptr(), box.Bytes().data()), 0);
  EXPECT_EQ(t.pwRecordLineSeg(ctx.ptr(), box.Bytes().data()), 0);
  EXPECT_EQ(t.pwRecordImage(ctx.ptr(), img.Bytes().data()), 0);
  EXPECT_EQ(t.pwRecordOleObject(ctx.ptr(), ole.Bytes().data()), 0);
  EXPECT_EQ(t.pwRecordChart(ctx.ptr(), chart.Bytes().data()), 0);
  EXPECT_EQ(t.pwBOL(ctx.ptr(), 10, 1), 0);
  EXPECT_EQ(t.pwEOL(ctx.ptr(), 10, 1), 0);
  EXPECT_EQ(t.pwVertical(ctx.ptr(), 10, 1), 1);  // moves, writes nothing
  EXPECT_EQ(t.pwPlayBackPage(ctx.ptr(), nullptr), 0);
  // The table still has its single entry of 48 bytes, all zero, so none of the calls enlarged it
  // or wrote to it.
  EXPECT_EQ(win::GlobalSize(ctx.GetU(off::pageTable)), 48u);
  EXPECT_EQ(Context::Block(ctx.GetU(off::pageTable)), std::vector<uint8_t>(48, 0));
  EXPECT_EQ(win::LiveBlockCount(), blocksBefore + 1);
  ResetAndExpectNoBlocks();
}

// The table has one entry, so 1 is the first number past it. 65536 would become 0 if cut to 16
// bits, and 0x7FFFFFFF times 48 wraps in 32 bits to -48, just before the table.
INSTANTIATE_TEST_SUITE_P(Pages, OutsidePageTest, ::testing::Values(-1, 1, 65536, 0x7FFFFFFF));

TEST_F(RecordingTest, AfterResetTheJobIsGone) {
  // Calls after pwReset, with the page table gone, are refused.
  StartPreview();
  ResetAndExpectNoBlocks();
  Box box{1, 2, 3, 4};
  EXPECT_EQ(t.pwRecordBox(ctx.ptr(), box.Bytes().data()), 0);
  EXPECT_EQ(RecordText("late"), 0);
  EXPECT_EQ(win::LiveBlockCount(), blocksBefore);
}

class EndedJobTest : public RecordingTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EndedJobTest, NothingReadsTheFreedContextOfAnEndedJob) {
  // The host frees the job's record once pwReset has ended the job, or once
  // pwInit has failed; a failure during a later call on another record must
  // not reach the old one.
  bool initFails = GetParam();
  // Held on the heap so that it can be deleted before the second context is used.
  auto* gone = new Context;
  SetUpPreview(*gone, wnd.hwnd());
  gone->Set(off::memThreshold, 5000);
  if (initFails) {
    win::FailAllocations(0, 1);
    ASSERT_EQ(t.pwInit(gone->ptr(), 0, 0, 0, 0), 0);
    win::ClearFailures();
  } else {
    ASSERT_EQ(t.pwInit(gone->ptr(), 0, 0, 0, 0), 1);
    ASSERT_EQ(t.pwReset(gone->ptr(), 0), 1);
  }
  delete gone;
  SetUpPreview(ctx, wnd.hwnd());
  // This context gets its table by hand and is not passed to pwInit, so a record remembered from
  // the earlier job would not have been replaced. A failed allocation that still consulted it
  // would read freed memory.
  ctx.Set(off::pageTable, int32_t(win::GlobalAlloc(win::GMEM_MOVEABLE | win::GMEM_ZEROINIT, 48)));
  ctx.Set(off::pageCapacity, 1);
  ctx.Set(off::page, 0);
  win::FailAllocations(0, 1);
  Box box{1, 2, 3, 4};
  EXPECT_EQ(t.pwRecordBox(ctx.ptr(), box.Bytes().data()), 0);
  // With no live job known to the library, the failure is answered with 0 alone: no command to the
  // window and no beep.
  EXPECT_TRUE(wnd.commands().empty());
  EXPECT_TRUE(win::BeepLog().empty());
  // The table was made here and not by pwInit, so it is also freed here.
  win::GlobalFree(ctx.GetU(off::pageTable));
}

INSTANTIATE_TEST_SUITE_P(Ends, EndedJobTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "FailedInit" : "Reset"; });

}  // namespace
}  // namespace host
