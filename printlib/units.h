#pragma once
// Conversions between the units of a job: record units, printer dots and
// preview pixels.
#include <cstdint>

#include "gdi/types.h"
#include "printlib/context.h"

namespace tresk {

int32_t RecordToDotsX(Ctx ctx, int32_t v);
int32_t RecordToDotsY(Ctx ctx, int32_t v);
int32_t DotsToPreviewX(Ctx ctx, int32_t d);
int32_t DotsToPreviewY(Ctx ctx, int32_t d);
// A vertical position (1/720 inch) as a printer-dot y.
int32_t VposToDots(Ctx ctx, int32_t p);
// The zoom record's scroll offsets while zoomed, else 0.
int32_t ScrollX(Ctx ctx);
int32_t ScrollY(Ctx ctx);
gdi::RECT PreviewRect(Ctx ctx);
// True when `r` meets the visible rectangle (always without one).
bool Meets(const gdi::RECT& r, const void* visible);

}  // namespace tresk
