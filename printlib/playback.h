#pragma once
// Drawing one recorded page: the object drawers that pwPlayBackPage runs
// in their fixed order.
#include <cstdint>

#include "gdi/types.h"
#include "printlib/context.h"
#include "printlib/exports.h"

namespace tresk {

// Passes of a box: 1 borders or line only, 2 fill only, 3 both.
void DrawBoxRecord(Ctx ctx, const uint8_t* record, int passes);
void DrawImageRecord(Ctx ctx, const uint8_t* record, const TRESK_RECT* visible);
void DrawOleRecord(Ctx ctx, const uint8_t* record, const TRESK_RECT* visible);
void DrawChartRecord(Ctx ctx, const uint8_t* record, const TRESK_RECT* visible);
// Draws a page's text stream of `length` bytes; 0 when a font was not made.
int32_t PlayTextStream(Ctx ctx, uint8_t* stream, uint32_t length);

}  // namespace tresk
