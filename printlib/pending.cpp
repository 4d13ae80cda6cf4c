// Exports whose drawing and measuring are not built yet.
#include "printlib/exports.h"
#include "printlib/font_cache.h"
#include "printlib/page_store.h"
#include "printlib/playback.h"

using namespace tresk;

extern "C" {

// Leaves the output pointer unwritten, so a caller cannot read a result from it.
int32_t pwFindAtt(void*, int32_t, int32_t*) { return 0; }
// Gives the size back as the height, with 0 standing for 120.
int32_t pwFontHeight(void*, int32_t, int32_t, int32_t size, int32_t) { return size ? size : 120; }
int32_t pwCharWidth(void*, int32_t, int32_t, int32_t, int32_t) { return 0; }
int32_t pwDotWidth(void*, int32_t) { return 0; }
// The 120 sits in the low half, so the depth in the high half is 0.
uint32_t pwLineHeight(void*, const uint8_t*, uint32_t, int32_t) { return 120; }
uint32_t pwSpaceDot(const void*, const char*, int32_t, int32_t) { return 0xB7; }
// Unlike its neighbours this one acts on the record, by releasing its font cache.
void pwClearFontCache(void* ctx) { FreeFontCache(Ctx(ctx)); }

}  // extern "C"

namespace tresk {
void DrawBoxRecord(Ctx, const uint8_t*, int) {}
void DrawImageRecord(Ctx, const uint8_t*, const TRESK_RECT*) {}
void DrawOleRecord(Ctx, const uint8_t*, const TRESK_RECT*) {}
void DrawChartRecord(Ctx, const uint8_t*, const TRESK_RECT*) {}
// Playback returns this 1 as its own result.
int32_t PlayTextStream(Ctx, uint8_t*, uint32_t) { return 1; }
}  // namespace tresk
