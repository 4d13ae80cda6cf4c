// The recording exports: each appends one object to page `page`.
#include "printlib/exports.h"
#include "printlib/page_store.h"

using namespace tresk;

extern "C" {

// Text joins the page's byte stream; UINT32_MAX as the limit leaves it without the 65535 ceiling
// that line-end markers get.
int32_t pwRecordLine(void* ctx, const void* bytes, uint32_t length) {
  return AppendText(Ctx(ctx), bytes, length, UINT32_MAX);
}

int32_t pwRecordBox(void* ctx, const void* record) { return AppendRecord(Ctx(ctx), Objects::Box, record, kBoxSize); }

// A segment record is as long as a box record, kBoxSize, so only the object list tells the two
// apart.
int32_t pwRecordLineSeg(void* ctx, const void* record) {
  return AppendRecord(Ctx(ctx), Objects::Seg, record, kBoxSize);
}

int32_t pwRecordImage(void* ctx, const void* record) {
  return AppendRecord(Ctx(ctx), Objects::Image, record, kImageSize);
}

int32_t pwRecordOleObject(void* ctx, const void* record) {
  return AppendRecord(Ctx(ctx), Objects::Ole, record, kOleSize);
}

int32_t pwRecordChart(void* ctx, const void* record) {
  return AppendRecord(Ctx(ctx), Objects::Chart, record, kChartSize);
}

}  // extern "C"
