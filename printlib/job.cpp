// The job's life: start, new pages, form feeds and the end of the job, and
// the small exports that hold no job state.
#include <algorithm>

#include "gdi/dc.h"
#include "printlib/exports.h"
#include "printlib/font_cache.h"
#include "printlib/host_data.h"
#include "printlib/image_table.h"
#include "printlib/low_memory.h"
#include "printlib/page_store.h"
#include "win/window.h"

using namespace tresk;

namespace {
uint32_t jobPalette = 0;
}

extern "C" {

int32_t getAPIVersion(void) { return 1; }

int32_t pwEndBand(int32_t, int32_t, int32_t) { return 1; }

uint32_t pwSetPalette(uint32_t palette) {
  jobPalette = palette;
  return palette;
}

void pwImgFuncs(const uintptr_t* table) { SetImageTable(table); }

void* pwResetDriver(void* record) {
  Ctx ctx(record);
  if (!ctx) return nullptr;
  ReleasePauseChoice();
  ctx.Set(kCurDC, -1);
  ctx.Set(kCurAttr, -1);
  ctx.Set(kCurSize, 0);
  ctx.Set(kCurStyle, 0);
  ctx.Set(kVpos, 0);
  return record;
}

int32_t pwInit(void* record, int32_t, int32_t, int32_t, int32_t) {
  Ctx ctx(record);
  if (!ctx) return 0;
  InitLowMemory(ctx);
  // The job starts with one empty page and an empty font cache, whatever
  // the record held before.
  ctx.Set(kPage, 0);
  ctx.Set(kPageCapacity, 1);
  ctx.Set(kFontCount, 0);
  ctx.Set(kFontCache, 0);
  ctx.Set(kOldestKeptPage, 0);
  pwResetDriver(record);
  HGLOBAL table = win::GlobalAlloc(win::GMEM_MOVEABLE | win::GMEM_ZEROINIT, sizeof(PageRecord));
  ctx.SetU(kPageTable, table);
  // A job that could not start is no job: the runtime may free its record
  // at once, so nothing later may act on it.
  if (!table) EndLowMemory(ctx);
  return table ? 1 : 0;
}

int32_t pwFF(void* record, int32_t play) {
  Ctx ctx(record);
  if (!ctx || ctx.preview()) return 0;
  if (play) pwPlayBackPage(record, nullptr);
  {
    PageTable table(ctx);
    if (PageRecord* page = table.entry(0)) FreePageRecords(*page);
  }
  pwResetDriver(record);
  return play ? gdi::EndPage(ctx.GetU(kPrinterDC)) : 0;
}

int32_t pwNextPrevPage(void* record, uint32_t wnd, int32_t direction) {
  Ctx ctx(record);
  if (!ctx) return 0;
  if (direction >= 0) {
    if (ctx.Get(kZoomMode) != 0) {
      if (auto* zoom = ZoomInfo(ctx)) {
        win::SetScrollPos(wnd, win::SB_HORZ, zoom[2], true);
        win::SetScrollPos(wnd, win::SB_VERT, zoom[3], true);
      }
    }
    uint32_t next, capacity;
    {
      PageTable table(ctx);
      int32_t page = ctx.Get(kPage);
      if (!table.entry(page)) return 0;
      next = uint32_t(page) + 1;
      capacity = table.capacity();
      if (next == capacity && next >= kMaxPages) return 0;
    }
    if (next >= capacity) {
      // A table that cannot grow stays as it was, with its pages.
      HGLOBAL grown = win::GlobalReAlloc(ctx.GetU(kPageTable), size_t(next + 1) * sizeof(PageRecord),
                                         win::GMEM_ZEROINIT);
      if (!grown) return 0;
      ctx.SetU(kPageTable, grown);
      ctx.SetU(kPageCapacity, next + 1);
    }
    ctx.SetU(kPage, next);
  }
  pwResetDriver(record);
  return 1;
}

int32_t pwReset(void* record, int32_t code) {
  Ctx ctx(record);
  if (!ctx) return 1;
  gdi::HDC printer = ctx.GetU(kPrinterDC);
  if (!ctx.preview() && ctx.Get(kAbort) == 0 && code >= 0 && printer) gdi::EndDoc(printer);
  if (printer) gdi::DeleteDC(printer);
  // Every page's objects go, in both modes: a print job ended in the middle
  // of a page still holds that page.
  FreeAllPages(ctx);
  if (HGLOBAL table = ctx.GetU(kPageTable)) win::GlobalFree(table);
  ctx.SetU(kPageTable, 0);
  FreeFontCache(ctx);
  ctx.SetU(kPrinterDC, 0);
  ctx.SetU(kPreviewDC, 0);
  EndLowMemory(ctx);
  return 1;
}

}  // extern "C"
