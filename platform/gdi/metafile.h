#pragma once
// Enhanced metafiles: a device context that records what is drawn on it,
// closed into a metafile that plays back scaled into any rectangle.
#include "gdi/types.h"

namespace gdi {

// Records within `frame` (pixels); the reference device context gives the
// resolution.
HDC CreateEnhMetaFile(HDC reference, const RECT* frame);
// Ends the recording: the device context is gone, the metafile remains.
HENHMETAFILE CloseEnhMetaFile(HDC dc);
bool PlayEnhMetaFile(HDC dc, HENHMETAFILE metafile, const RECT* rect);
bool DeleteEnhMetaFile(HENHMETAFILE metafile);

}  // namespace gdi
