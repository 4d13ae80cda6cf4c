// pwPlayBackPage: OLE objects, boxes (fills before borders in preview),
// line segments, images, charts and then the text, each kind stopping as
// soon as the runtime sets `abort`.
#include "printlib/playback.h"

#include <algorithm>

#include "gdi/dc.h"
#include "printlib/page_store.h"

using namespace tresk;

namespace {

bool aborted(Ctx ctx) { return ctx.Get(kAbort) != 0; }

// Runs `draw` on each record of a pair's block until the runtime aborts.
template <class Draw>
void eachRecord(Ctx ctx, const Pair& pair, uint32_t size, Draw draw) {
  if (!pair.count || !pair.block) return;
  auto* p = static_cast<uint8_t*>(LockBlock(pair.block));
  if (!p) return;
  // A block shorter than its count says is drawn only as far as it goes.
  uint32_t n = uint32_t(std::min<size_t>(pair.count, win::GlobalSize(pair.block) / size));
  for (uint32_t i = 0; i < n && !aborted(ctx); ++i) draw(p + size_t(i) * size);
  UnlockBlock(pair.block);
}

int32_t drawPage(Ctx ctx, PageRecord& page, const TRESK_RECT* visible) {
  bool preview = ctx.preview();
  gdi::HDC printer = ctx.GetU(kPrinterDC);
  if (!preview && gdi::StartPage(printer) <= 0) return -1;
  gdi::HDC dc = preview ? ctx.GetU(kPreviewDC) : printer;
  int saved = gdi::SaveDC(dc);
  if (!aborted(ctx))
    eachRecord(ctx, page.ole, kOleSize, [&](const uint8_t* r) { DrawOleRecord(ctx, r, visible); });
  if (saved > 0) gdi::RestoreDC(dc, saved);
  if (!preview) {
    gdi::SetMapMode(printer, gdi::MM_TEXT);
    gdi::SetTextAlign(printer, gdi::TA_BASELINE);
    gdi::SetBkMode(printer, gdi::TRANSPARENT);
  }
  ctx.Set(kRecordMarkers, 0);
  if (preview) {
    if (!aborted(ctx)) {
      eachRecord(ctx, page.box, kBoxSize, [&](const uint8_t* r) { DrawBoxRecord(ctx, r, 2); });
      eachRecord(ctx, page.box, kBoxSize, [&](const uint8_t* r) { DrawBoxRecord(ctx, r, 1); });
    }
  } else {
    eachRecord(ctx, page.box, kBoxSize, [&](const uint8_t* r) { DrawBoxRecord(ctx, r, 3); });
  }
  eachRecord(ctx, page.seg, kBoxSize, [&](const uint8_t* r) { DrawBoxRecord(ctx, r, 3); });
  int32_t result = 1;
  if (aborted(ctx)) return result;
  eachRecord(ctx, page.image, kImageSize, [&](const uint8_t* r) { DrawImageRecord(ctx, r, visible); });
  if (aborted(ctx)) return result;
  eachRecord(ctx, page.chart, kChartSize, [&](const uint8_t* r) { DrawChartRecord(ctx, r, visible); });
  if (aborted(ctx) || page.text.count == 0 || !page.text.block) return result;
  if (auto* stream = static_cast<uint8_t*>(LockBlock(page.text.block))) {
    uint32_t length = uint32_t(std::min<size_t>(page.text.count, win::GlobalSize(page.text.block)));
    result = PlayTextStream(ctx, stream, length);
    UnlockBlock(page.text.block);
  }
  return result;
}

}  // namespace

extern "C" int32_t pwPlayBackPage(void* record, const TRESK_RECT* visible) {
  Ctx ctx(record);
  if (!ctx) return 0;
  int32_t result = 1;
  if (ctx.Get(kSuppressPlayBack) == 0) {
    PageTable table(ctx);
    PageRecord* page = table ? table.entry(ctx.Get(kPage)) : nullptr;
    // A page table that cannot be locked, or a page outside it, draws
    // nothing and says so.
    if (!page) {
      result = 0;
    } else {
      pwResetDriver(record);
      result = drawPage(ctx, *page, visible);
      if (result < 0) return 0;  // StartPage failed
    }
  }
  ctx.Set(kRecordMarkers, 1);
  return result;
}
