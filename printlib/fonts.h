#pragma once
// Choosing the report font of an attribute, style and size on a device
// context, through the font cache.
#include <cstdint>

#include "gdi/types.h"
#include "printlib/context.h"

namespace tresk {

// 1 when the font is current on `dc`, 0 when none could be made; for an
// attribute outside the table nothing is selected and the answer is
// pwDotWidth(ctx, 10).
int32_t SelectReportFont(Ctx ctx, gdi::HDC dc, int32_t attribute, int32_t style, int32_t size);
// The character that stands for a blank in text of this attribute.
uint8_t SpaceMarkOf(Ctx ctx, int32_t attribute);
// Deletes the fonts that the cache could not take, putting the stock font
// back where one of them is selected.
void FreeUncachedFonts(Ctx ctx);

}  // namespace tresk
