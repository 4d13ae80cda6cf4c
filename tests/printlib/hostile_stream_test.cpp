// Streams a runtime should never send: cut-off commands, extreme arguments
// and random bytes. Play-back and measuring stay inside the stream (the
// sanitised run of this suite checks every read).
#include <gtest/gtest.h>

#include <random>

#include "fixture.h"

namespace host {
namespace {

const std::string kValid = Cmd(3, {0, 3, 120}) + Cmd(1, {1440}) + "Total" + Cmd(4, {900}) + "a b~c" + Cmd(4) +
                           Cmd(5) + "right" + Cmd(8, {2880}) + Cmd(6) + "mid" + Cmd(7, {1440, 0}) +
                           Cmd(10, {20}) + Cmd(12, {1, 2, 3}) + Cmd(13, {100}) + Cmd(14, {100}) + Cmd(15, {5}) +
                           Cmd(16, {1}) + "end";

struct Mode {
  bool preview;
};

class HostileStreamTest : public TreskTest, public ::testing::WithParamInterface<Mode> {
 protected:
  void SetUp() override {
    TreskTest::SetUp();
    if (GetParam().preview)
      SetUpPreview(ctx);
    else
      SetUpRasterPrint(ctx, 400, 400);
    ASSERT_EQ(t.pwInit(ctx.ptr(), 0, 0, 0, 0), 1);
  }
  void TearDown() override {
    ResetAndExpectNoBlocks();
    TreskTest::TearDown();
  }
  // Records `bytes` as the whole page, plays it, measures it and frees it.
  void PlayAndMeasure(const std::string& bytes) {
    ASSERT_EQ(Record(ctx, bytes), bytes.empty() ? 1 : 1);
    t.pwPlayBackPage(ctx.ptr(), nullptr);
    t.pwLineHeight(ctx.ptr(), reinterpret_cast<const uint8_t*>(bytes.data()), uint32_t(bytes.size()), 1);
    t.pwLineHeight(ctx.ptr(), reinterpret_cast<const uint8_t*>(bytes.data()), uint32_t(bytes.size()), 0);
    if (GetParam().preview) {
      // Empty the page through a fresh entry.
      ASSERT_EQ(t.pwNextPrevPage(ctx.ptr(), 0, 0), 1);
    } else {
      t.pwFF(ctx.ptr(), 0);
    }
  }
};

TEST_P(HostileStreamTest, EveryCutOfAValidStreamEndsCleanly) {
  for (size_t cut = 1; cut <= kValid.size(); ++cut) PlayAndMeasure(kValid.substr(0, cut));
}

TEST_P(HostileStreamTest, ExtremeArgumentsAreHarmless) {
  std::string cases[] = {
      Cmd(3, {32767, 0xFFFF, 0}) + "x",                          // attribute far past the table
      Cmd(3, {0xFFFF, 0, 0}) + "x",                              // attribute -1
      Cmd(3, {2, 0, 4000}) + Cmd(1, {0x8000}) + "big",           // a large font, far left
      Cmd(3, {2, 0, 120}) + Cmd(4, {32767}) + std::string(3000, ' ') + "x" + Cmd(4),
      Cmd(3, {2, 0, 120}) + Cmd(4, {0x8000}) + "a b" + Cmd(4),   // negative width
      Cmd(5) + Cmd(8, {32767}) + Cmd(6) + Cmd(7, {0x8000, 0}),   // empty aligned runs
      Cmd(13, {32767}) + Cmd(13, {32767}) + Cmd(10, {0x8000}) + "low",
      std::string(2000, char(27)),                               // commands of code 27
      Cmd(4, {100}) + Cmd(4, {100}) + Cmd(4, {100}) + "unclosed",
  };
  for (const std::string& s : cases) PlayAndMeasure(s);
}

TEST_P(HostileStreamTest, RandomBytesEndCleanly) {
  std::mt19937 rng(1234);
  for (int i = 0; i < 150; ++i) {
    std::string s(rng() % 120, '\0');
    for (char& c : s) {
      uint32_t r = rng();
      // Many ESCs and small command codes, some text.
      c = char(r % 4 == 0 ? 27 : r % 4 == 1 ? r % 18 : 32 + r % 96);
    }
    PlayAndMeasure(s);
  }
}

TEST_P(HostileStreamTest, CountsPastTheirTablesAndBlocksAreReadOnlyAsFarAsTheyGo) {
  ASSERT_EQ(Record(ctx, Cmd(3, {0, 0, 120}) + "counted"), 1);
  Box box{1, 20, 1, 20, 1, 255, 15};
  for (int i = 0; i < 2; ++i) {  // grown blocks, which hold room ahead
    ASSERT_EQ(t.pwRecordBox(ctx.ptr(), box.Bytes().data()), 1);
    ASSERT_EQ(t.pwRecordLineSeg(ctx.ptr(), box.Bytes().data()), 1);
  }
  ASSERT_GT(t.pwCharWidth(ctx.ptr(), 'a', 0, 0, 120), 0);  // one cached font
  // Every count of the page, the font cache and the attribute table far
  // beyond what its block or table holds.
  uint32_t table = ctx.GetU(off::pageTable);
  auto* pages = static_cast<PageRecord*>(win::GlobalLock(table));
  ASSERT_NE(pages, nullptr);
  uint32_t page = uint32_t(ctx.Get(off::page));
  PageRecord kept = pages[page];
  for (uint32_t* count : {&pages[page].textCount, &pages[page].boxCount, &pages[page].segCount})
    *count = 0x7FFFFFFF;
  win::GlobalUnlock(table);
  int32_t fonts = ctx.Get(off::fontCount), attrs = ctx.Get(off::attrCount), capacity = ctx.Get(off::pageCapacity);
  ctx.Set(off::fontCount, 100000);
  ctx.Set(off::attrCount, 1000);
  ctx.Set(off::pageCapacity, 70000);
  t.pwPlayBackPage(ctx.ptr(), nullptr);
  t.pwCharWidth(ctx.ptr(), 'a', 500, 0, 120);
  std::string line = Cmd(3, {900, 0, 120}) + "x";
  t.pwLineHeight(ctx.ptr(), reinterpret_cast<const uint8_t*>(line.data()), uint32_t(line.size()), 1);
  // Put the record back as the job wrote it, so that the job ends cleanly.
  pages = static_cast<PageRecord*>(win::GlobalLock(table));
  pages[page] = kept;
  win::GlobalUnlock(table);
  ctx.Set(off::fontCount, fonts);
  ctx.Set(off::attrCount, attrs);
  ctx.Set(off::pageCapacity, capacity);
}

INSTANTIATE_TEST_SUITE_P(Modes, HostileStreamTest, ::testing::Values(Mode{false}, Mode{true}),
                         [](const auto& info) { return info.param.preview ? "Preview" : "Print"; });

}  // namespace
}  // namespace host
