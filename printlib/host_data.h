#pragma once
// The runtime's own records that the context names by address token: the
// zoom record and the attribute table.
#include <cstdint>

#include "gdi/types.h"
#include "printlib/context.h"

namespace tresk {

constexpr uint32_t kAttrSize = 95;
constexpr uint32_t kAttrLogFont = 12;

// The four values of the zoom record (zoomed height, zoomed width,
// horizontal and vertical scroll), or null when the record is not there.
const int32_t* ZoomInfo(Ctx ctx);
// Attribute record `attribute`, or null when it lies outside the table.
const uint8_t* AttrRecord(Ctx ctx, int32_t attribute);
gdi::LOGFONTA AttrLogFont(const uint8_t* attr);
int32_t AttrBoldWeight(const uint8_t* attr);
int32_t AttrItalic(const uint8_t* attr);

}  // namespace tresk
