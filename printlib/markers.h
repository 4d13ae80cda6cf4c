#pragma once
// The coloured bars that the preview shows in the page margins beside each
// run of text, chosen by the run's marker kind and side.
#include <cstdint>

#include "gdi/types.h"

namespace tresk {

void CreateMarkerBrushes();
// Forgets the brushes without deleting them (printing draws no markers).
void ClearMarkerBrushes();
void DeleteMarkerBrushes();
void DrawMarginMarker(gdi::HDC dc, int32_t top, int32_t height, const gdi::RECT& rect, int32_t kind, int32_t side);

}  // namespace tresk
