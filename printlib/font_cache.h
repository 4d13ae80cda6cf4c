#pragma once
// The job's font cache: fonts made once per device context, zoom mode,
// attribute, style and size, kept in a movable block of 17-byte entries.
#include <cstdint>

#include "gdi/types.h"
#include "printlib/context.h"

namespace tresk {

struct FontKey {
  gdi::HDC dc;
  uint16_t mode;
  uint16_t attribute;
  uint8_t style;
  uint16_t size;
};

// On a hit selects the cached font into the key's device context and
// gives its average character width.
bool FindCachedFont(Ctx ctx, const FontKey& key, uint16_t* width);
// Appends an entry; a cache that cannot grow leaves the font uncached.
bool AddCachedFont(Ctx ctx, const FontKey& key, gdi::HFONT font, uint16_t width);
// Puts the stock font back into every device context that holds a cached
// font, deletes the fonts and frees the cache.
void FreeFontCache(Ctx ctx);

}  // namespace tresk
