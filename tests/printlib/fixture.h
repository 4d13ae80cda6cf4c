#pragma once
// The common fixture of the Tresk tests: the library loaded, a context, and
// a clean slate of injected failures, beeps and blocks.
#include <gtest/gtest.h>

#include "gdi/call_log.h"
#include "host.h"
#include "win/memory.h"
#include "win/system.h"

namespace host {

class TreskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(t.error.empty()) << t.error;
    win::ClearFailures();
    win::ClearBeepLog();
    // Every job of an earlier test has given its blocks back.
    blocksBefore = win::LiveBlockCount();
    EXPECT_EQ(blocksBefore, 0u);
  }
  void TearDown() override { win::ClearFailures(); }

  // pwReset, then no block of the job may be left.
  void ResetAndExpectNoBlocks(int32_t code = 0) {
    EXPECT_EQ(t.pwReset(ctx.ptr(), code), 1);
    EXPECT_EQ(win::LiveBlockCount(), blocksBefore);
  }

  int32_t RecordText(const std::string& s) { return t.pwRecordLine(ctx.ptr(), s.data(), uint32_t(s.size())); }

  Tresk& t = Tresk::Get();
  Context ctx;
  size_t blocksBefore = 0;
};

// A job whose drawing device context logs what it draws: printing with a
// print offset of 7 dots, or a preview.
class PlayTest : public TreskTest {
 protected:
  void StartPrint() {
    SetUpPrint(ctx);
    ctx.Set(off::printOffsetX, 7);
    Start(off::printerDC);
  }
  void StartPreview() {
    SetUpPreview(ctx);
    Start(off::previewDC);
  }
  gdi::HDC dc = 0;

 private:
  void Start(size_t dcField) {
    ASSERT_EQ(t.pwInit(ctx.ptr(), 0, 0, 0, 0), 1);
    dc = ctx.GetU(dcField);
    gdi::EnableCallLog(dc, true);
  }
};

}  // namespace host
