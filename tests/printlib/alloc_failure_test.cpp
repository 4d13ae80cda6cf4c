// Allocation and lock failures injected at every step of a job: each
// failing call answers 0 and keeps what the page had, and nothing is left
// once the job ends.
#include "fixture.h"

namespace host {
namespace {

// A job of three preview pages (or one printed page after another) with
// every kind of object and line markers. Counts the calls that succeeded.
int RunJob(Tresk& t, Context& ctx, win::HWND wnd) {
  int ok = t.pwInit(ctx.ptr(), 0, 0, 0, 0);
  if (!ok) return 0;
  Box box{10, 19, 20, 29, 2, 255, 15};
  Image img{0, 100, 200, 300, 400};
  Ole ole;
  Chart chart;
  bool preview = ctx.Get(off::preview) != 0;
  for (int page = 0; page < 3; ++page) {
    ok += t.pwBOL(ctx.ptr(), 120, 1);
    ok += t.pwRecordLine(ctx.ptr(), "line of text", 12);
    ok += t.pwEOL(ctx.ptr(), 120, 1);
    ok += t.pwVertical(ctx.ptr(), 240, 1);
    ok += t.pwRecordBox(ctx.ptr(), box.Bytes().data());
    ok += t.pwRecordBox(ctx.ptr(), box.Bytes().data());
    ok += t.pwRecordLineSeg(ctx.ptr(), box.Bytes().data());
    ok += t.pwRecordImage(ctx.ptr(), img.Bytes().data());
    ok += t.pwRecordOleObject(ctx.ptr(), ole.Bytes().data());
    ok += t.pwRecordChart(ctx.ptr(), chart.Bytes().data());
    ok += t.pwRecordLine(ctx.ptr(), "more", 4);
    if (preview)
      ok += t.pwNextPrevPage(ctx.ptr(), wnd, 0);
    else
      ok += t.pwFF(ctx.ptr(), 0) == 0;
  }
  return ok;
}

struct FailureCase {
  bool preview;
  bool locks;
};

class InjectedFailureTest : public TreskTest, public ::testing::WithParamInterface<FailureCase> {
 protected:
  void Prepare(Context& c) {
    if (GetParam().preview)
      SetUpPreview(c, wnd.hwnd());
    else
      SetUpPrint(c);
  }
  PreviewWindow wnd;
};

TEST_P(InjectedFailureTest, EveryStepFailsCleanly) {
  // A run without failures says how many steps there are and what they give.
  uint64_t before = win::AllocationAttempts();
  int full;
  {
    Context clean;
    Prepare(clean);
    full = RunJob(t, clean, wnd.hwnd());
    EXPECT_EQ(t.pwReset(clean.ptr(), 0), 1);
  }
  unsigned steps = unsigned(win::AllocationAttempts() - before);
  ASSERT_GT(steps, 30u);
  if (GetParam().locks) steps *= 2;
  for (unsigned k = 0; k < steps; ++k) {
    Context c;
    Prepare(c);
    // Two failures in a row, so that a growth also fails its retry.
    if (GetParam().locks)
      win::FailLocks(k, 1);
    else
      win::FailAllocations(k, 2);
    int ok = RunJob(t, c, wnd.hwnd());
    win::ClearFailures();
    EXPECT_LE(ok, full) << "step " << k;
    EXPECT_EQ(t.pwReset(c.ptr(), 0), 1);
    EXPECT_EQ(win::LiveBlockCount(), blocksBefore) << "step " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, InjectedFailureTest,
                         ::testing::Values(FailureCase{true, false}, FailureCase{false, false},
                                           FailureCase{true, true}, FailureCase{false, true}));

class FailedAppendTest : public TreskTest {
 protected:
  void SetUp() override {
    TreskTest::SetUp();
    SetUpPrint(ctx);
    ASSERT_EQ(t.pwInit(ctx.ptr(), 0, 0, 0, 0), 1);
  }
};

TEST_F(FailedAppendTest, AGrowthThatFailsKeepsThePreviousBlockAndCount) {
  Box first{1, 2, 3, 4};
  Box second{5, 6, 7, 8};
  ASSERT_EQ(t.pwRecordBox(ctx.ptr(), first.Bytes().data()), 1);
  ASSERT_EQ(RecordText("abc"), 1);
  PageRecord before = ctx.Page(0);
  win::FailAllocations(0, 2);  // the growth and its one retry
  EXPECT_EQ(t.pwRecordBox(ctx.ptr(), second.Bytes().data()), 0);
  win::FailAllocations(0, 2);
  EXPECT_EQ(RecordText("def"), 0);
  win::ClearFailures();
  PageRecord after = ctx.Page(0);
  EXPECT_EQ(after.boxCount, 1u);
  EXPECT_EQ(after.boxBlock, before.boxBlock);
  EXPECT_EQ(after.textCount, 3u);
  auto expected = first.Bytes();
  EXPECT_EQ(Context::Block(after.boxBlock), std::vector<uint8_t>(expected.begin(), expected.end()));
  ResetAndExpectNoBlocks();
}

TEST_F(FailedAppendTest, OneRetryAfterCompactingSucceeds) {
  Box box{1, 2, 3, 4};
  ASSERT_EQ(t.pwRecordBox(ctx.ptr(), box.Bytes().data()), 1);
  win::FailAllocations(0, 1);
  EXPECT_EQ(t.pwRecordBox(ctx.ptr(), box.Bytes().data()), 1);
  EXPECT_EQ(ctx.Page(0).boxCount, 2u);
  ResetAndExpectNoBlocks();
}

TEST_F(FailedAppendTest, ANewBlockThatCannotBeLockedIsGivenBack) {
  Box box{1, 2, 3, 4};
  win::FailLocks(1, 1);  // the page table locks, the new block does not
  EXPECT_EQ(t.pwRecordBox(ctx.ptr(), box.Bytes().data()), 0);
  win::FailLocks(1, 1);
  EXPECT_EQ(t.pwBOL(ctx.ptr(), 10, 1), 0);
  win::ClearFailures();
  EXPECT_EQ(ctx.Page(0).boxCount, 0u);
  EXPECT_EQ(ctx.Page(0).textCount, 0u);
  EXPECT_EQ(win::LiveBlockCount(), blocksBefore + 1);
  ResetAndExpectNoBlocks();
}

TEST_F(FailedAppendTest, APageTableThatCannotBeLockedChangesNothing) {
  win::FailLocks(0, 1);
  Box box{1, 2, 3, 4};
  EXPECT_EQ(t.pwRecordBox(ctx.ptr(), box.Bytes().data()), 0);
  EXPECT_EQ(ctx.Page(0).boxCount, 0u);
  EXPECT_EQ(win::LiveBlockCount(), blocksBefore + 1);
  ResetAndExpectNoBlocks();
}

}  // namespace
}  // namespace host
