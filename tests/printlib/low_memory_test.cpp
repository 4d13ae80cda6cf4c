// Low memory during a preview: the dialog MEMDLG, each of its choices, the
// commands the preview window receives and the pages freed.
#include <gmock/gmock.h>

#include "fixture.h"
#include "win/dialog.h"

namespace host {
namespace {

using ::testing::ElementsAre;
// Scripts the answer to the low-memory dialog, makes an allocation fail while something is
// recorded, then checks which pages are gone and which commands the preview window logged.
// StartPreview builds the pages, responder.Push queues a choice and FailingRecord causes one
// failure, so the choice has to be queued first. A choice confirmed with OK is remembered: later
// failures act on it again without a new dialog. These constants are the ids of the dialog's three
// choices.
constexpr int kFree = 103, kPause = 104, kTerminate = 105;

class LowMemoryTest : public TreskTest {
 protected:
  void SetUp() override {
    TreskTest::SetUp();
    win::SetDialogPresenter(win::PresenterSlot::Scripted, &responder);
  }
  void TearDown() override {
    // The slot points at a member of this fixture, so it is emptied before the responder is
    // destroyed.
    win::SetDialogPresenter(win::PresenterSlot::Scripted, nullptr);
    ResetAndExpectNoBlocks();
    TreskTest::TearDown();
  }
  // A preview of `pages` pages, each with text and a box, `page` left at the last.
  void StartPreview(int pages, int32_t threshold = 0) {
    SetUpPreview(ctx, wnd.hwnd());
    ctx.Set(off::memThreshold, threshold);
    ASSERT_EQ(t.pwInit(ctx.ptr(), 0, 0, 0, 0), 1);
    for (int i = 0; i < pages; ++i) {
      // pwInit has already made page 0, so only later pages need a step forward. Seven pages leave
      // the page field at 6.
      if (i) {
        ASSERT_EQ(t.pwNextPrevPage(ctx.ptr(), wnd.hwnd(), 0), 1);
      }
      ASSERT_EQ(RecordText("page " + std::to_string(i)), 1);
      Box box{1, 2, 3, 4};
      ASSERT_EQ(t.pwRecordBox(ctx.ptr(), box.Bytes().data()), 1);
    }
  }
  // A box recorded while the next allocations fail.
  int32_t FailingRecord() {
    win::FailAllocations(0, 2);
    Box box{1, 2, 3, 4};
    int32_t r = t.pwRecordBox(ctx.ptr(), box.Bytes().data());
    // A failure not used up would otherwise hit the calls a test makes next.
    win::ClearFailures();
    return r;
  }
  // StartPreview gives each page text, so a text count of 0 means that the page was freed.
  bool PageHeld(uint32_t i) { return ctx.Page(i).textCount != 0; }

  PreviewWindow wnd;
  win::ScriptedResponder responder;
};

TEST_F(LowMemoryTest, TheThresholdIsRaisedTo256InPreview) {
  StartPreview(1, 100);
  EXPECT_EQ(ctx.Get(off::memThreshold), 256);
}

TEST_F(LowMemoryTest, TheDialogShowsItsTemplateOwnedByThePreviewWindow) {
  StartPreview(1);
  EXPECT_EQ(FailingRecord(), 0);
  ASSERT_EQ(responder.seen().size(), 1u);
  const auto& seen = responder.seen()[0];
  EXPECT_EQ(seen.caption, "Low Memory Condition");
  EXPECT_EQ(seen.owner, wnd.hwnd());
  EXPECT_EQ(seen.controls.at(101).text, "Insufficient memory to continue Print Preview!");
  EXPECT_EQ(seen.controls.at(102).text, "Options");
  EXPECT_EQ(seen.controls.at(kPause).text, "Pause Print Preview");
  EXPECT_EQ(seen.controls.at(kFree).text, "Free Earlier Pages");
  EXPECT_EQ(seen.controls.at(kTerminate).text, "Terminate Preview Process");
  EXPECT_EQ(seen.controls.at(1).text, "&OK");
  EXPECT_TRUE(seen.controls.at(kPause).checked);
  EXPECT_FALSE(seen.controls.at(kFree).checked);
  // Centred on a 1024 x 768 screen, x on a multiple of 8.
  int w = seen.rect.right - seen.rect.left;
  // Adding 4 and clearing the low three bits rounds to the nearest multiple of 8. A centred x of
  // 341 becomes 345, then 344.
  EXPECT_EQ(seen.rect.left, ((1024 - w) / 2 + 4) & ~7);
  EXPECT_THAT(win::BeepLog(), ElementsAre(win::MB_ICONEXCLAMATION));
  // Cancelled: nothing sent, and the next failure asks again.
  EXPECT_TRUE(wnd.commands().empty());
  // Nothing was pushed, so the dialog ended without a choice to remember.
  EXPECT_EQ(FailingRecord(), 0);
  EXPECT_EQ(responder.seen().size(), 2u);
}

struct EnableCase {
  int pages;
  bool enabled;
};

class FreeOptionTest : public LowMemoryTest, public ::testing::WithParamInterface<EnableCase> {};

TEST_P(FreeOptionTest, FreeingEarlierPagesIsOfferedFromPageSix) {
  StartPreview(GetParam().pages);
  FailingRecord();
  ASSERT_EQ(responder.seen().size(), 1u);
  EXPECT_EQ(responder.seen()[0].controls.at(kFree).enabled, GetParam().enabled);
}

// Page six is an index counted from 0: six pages end at index 5, where the choice is disabled, and
// seven end at index 6, where it is enabled.
INSTANTIATE_TEST_SUITE_P(Pages, FreeOptionTest, ::testing::Values(EnableCase{6, false}, EnableCase{7, true}));

TEST_F(LowMemoryTest, ChoosingFreeEarlierPagesFreesOneMorePageAtEachFailure) {
  StartPreview(8);
  responder.Push({{kFree}, win::IDOK});
  EXPECT_EQ(FailingRecord(), 0);
  EXPECT_FALSE(PageHeld(0));
  EXPECT_EQ(ctx.Get(off::oldestKeptPage), 1);
  // The first failure freed page 0. These three free pages 1, 2 and 3, which takes oldestKeptPage
  // from 1 to 4.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(FailingRecord(), 0);
  EXPECT_EQ(responder.seen().size(), 1u);  // asked once
  EXPECT_EQ(ctx.Get(off::oldestKeptPage), 4);
  for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(PageHeld(i), i >= 4) << i;
  EXPECT_TRUE(wnd.commands().empty());
  // A freed page plays back empty.
  ctx.Set(off::page, 0);
  EXPECT_EQ(t.pwPlayBackPage(ctx.ptr(), nullptr), 1);
}

TEST_F(LowMemoryTest, FreeingEveryPageBeepsAtTheLast) {
  StartPreview(7);
  responder.Push({{kFree}, win::IDOK});
  // One failure more than there are pages, so oldestKeptPage has to stop at 7 and not run past the
  // table.
  for (int i = 0; i < 8; ++i) FailingRecord();
  EXPECT_EQ(ctx.Get(off::oldestKeptPage), 7);
  EXPECT_THAT(win::BeepLog(), ElementsAre(win::MB_ICONEXCLAMATION, win::MB_OK));
}

TEST_F(LowMemoryTest, PauseIsSentAgainUntilTheHostResumes) {
  StartPreview(2);
  responder.Push({{}, win::IDOK});  // pause is selected at the start
  FailingRecord();
  EXPECT_THAT(wnd.commands(), ElementsAre(30049u));
  // The host reports that it has paused. Failures now send 30049 again without a dialog, and
  // pwResetDriver keeps the choice for as long as this field is set.
  ctx.Set(off::pauseState, 1);
  FailingRecord();
  t.pwResetDriver(ctx.ptr());  // still paused: the choice stays
  FailingRecord();
  EXPECT_THAT(wnd.commands(), ElementsAre(30049u, 30049u, 30049u));
  ctx.Set(off::pauseState, 0);
  // With pauseState back at 0 this call drops the pause choice, so the next failure opens a second
  // dialog and takes the queued terminate, sent as 30043.
  t.pwResetDriver(ctx.ptr());
  responder.Push({{kTerminate}, win::IDOK});
  FailingRecord();
  EXPECT_EQ(responder.seen().size(), 2u);
  EXPECT_THAT(wnd.commands(), ElementsAre(30049u, 30049u, 30049u, 30043u));
}

TEST_F(LowMemoryTest, TerminateIsSentAgainAtEveryFailure) {
  StartPreview(2);
  responder.Push({{kTerminate}, win::IDOK});
  FailingRecord();
  FailingRecord();
  EXPECT_THAT(wnd.commands(), ElementsAre(30043u, 30043u));
  EXPECT_EQ(responder.seen().size(), 1u);
}

TEST_F(LowMemoryTest, WithoutAnyPresenterTheDialogIsCancelledAndAskedAgain) {
  StartPreview(1);
  win::SetDialogPresenter(win::PresenterSlot::Scripted, nullptr);
  // Both slots are emptied, so that nothing is left to answer the dialog.
  win::SetDialogPresenter(win::PresenterSlot::Interactive, nullptr);
  EXPECT_EQ(FailingRecord(), 0);
  EXPECT_THAT(win::BeepLog(), ElementsAre(win::MB_ICONEXCLAMATION));
  EXPECT_TRUE(wnd.commands().empty());
  // A dialog nobody could answer must not cost a page.
  EXPECT_EQ(ctx.Get(off::oldestKeptPage), 0);
  win::SetDialogPresenter(win::PresenterSlot::Scripted, &responder);
  responder.Push({{kTerminate}, win::IDOK});
  FailingRecord();
  EXPECT_EQ(responder.seen().size(), 1u);
  EXPECT_THAT(wnd.commands(), ElementsAre(30043u));
}

TEST_F(LowMemoryTest, WhilePausedNoDialogIsShown) {
  StartPreview(1);
  // No choice has been made yet in this test: the field alone keeps both the dialog and its beep
  // away.
  ctx.Set(off::pauseState, 1);
  FailingRecord();
  EXPECT_TRUE(responder.seen().empty());
  EXPECT_TRUE(win::BeepLog().empty());
}

TEST_F(LowMemoryTest, WithoutAWindowInTheRecordTheCommandsGoToThePreviewClass) {
  StartPreview(1);
  // With no handle in the record, the window is found by its class. It must serve both as owner of
  // the dialog and as receiver of the command.
  ctx.Set(off::previewWnd, 0);
  responder.Push({{kTerminate}, win::IDOK});
  FailingRecord();
  EXPECT_EQ(responder.seen()[0].owner, wnd.hwnd());
  EXPECT_THAT(wnd.commands(), ElementsAre(30043u));
}

TEST_F(LowMemoryTest, AHighThresholdActsAfterEverySuccessfulNewBlock) {
  StartPreview(1, 2000);
  responder.Push({{kTerminate}, win::IDOK});
  // A fresh page has no blocks, so the box and the text below each need a new one and each send a
  // command. The step to the page sends none.
  ASSERT_EQ(t.pwNextPrevPage(ctx.ptr(), wnd.hwnd(), 0), 1);
  Box box{1, 2, 3, 4};
  EXPECT_EQ(t.pwRecordBox(ctx.ptr(), box.Bytes().data()), 1);  // the block was had all the same
  EXPECT_EQ(RecordText("x"), 1);
  EXPECT_THAT(wnd.commands(), ElementsAre(30043u, 30043u));
}

TEST_F(LowMemoryTest, PrintingIgnoresTheThresholdButAsksOnARealFailure) {
  SetUpPrint(ctx);
  // In preview a threshold of 2000 already brings up the handler after a successful block. Here
  // 5000 must not, and pwInit leaves it unchanged.
  ctx.Set(off::memThreshold, 5000);
  ASSERT_EQ(t.pwInit(ctx.ptr(), 0, 0, 0, 0), 1);
  EXPECT_EQ(ctx.Get(off::memThreshold), 5000);
  Box box{1, 2, 3, 4};
  EXPECT_EQ(t.pwRecordBox(ctx.ptr(), box.Bytes().data()), 1);
  EXPECT_TRUE(responder.seen().empty());
  EXPECT_EQ(FailingRecord(), 0);
  EXPECT_EQ(responder.seen().size(), 1u);
}

TEST_F(LowMemoryTest, ThePageBeingDrawnKeepsItsLockedText) {
  // Seven pages; the oldest is the one drawn. A font that cannot be cached
  // while its text plays makes the handler free that very page: its text
  // block, locked for the drawing, stays.
  StartPreview(7);
  responder.Push({{kFree}, win::IDOK});
  FailingRecord();  // frees page 0; the choice is now to free pages
  // Page 1 is now the oldest page kept, and so the next one to be freed.
  ctx.Set(off::page, 1);
  // The font command makes play-back need a font while this text block is locked, which is when
  // the failure below strikes.
  ASSERT_EQ(RecordText(Cmd(3, {0, 0, 120}) + " more"), 1);
  win::FailAllocations(0, 1);  // the font cache's first block
  EXPECT_EQ(t.pwPlayBackPage(ctx.ptr(), nullptr), 1);
  win::ClearFailures();
  PageRecord p = ctx.Page(1);
  EXPECT_NE(p.textCount, 0u);
  // The box block is not locked and goes. The page counts as freed, with oldestKeptPage moved on
  // to 2, so its remaining text is left for the reset in TearDown to free.
  EXPECT_EQ(p.boxCount, 0u);
  EXPECT_EQ(ctx.Get(off::oldestKeptPage), 2);
}

}  // namespace
}  // namespace host
