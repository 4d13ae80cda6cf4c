/*
 * Packs fonts into one movable block whose handle and entry count live in the context record. A
 * lookup locks the block and scans it from the start; after a miss the caller makes the font and
 * appends it, and a successful append hands the font over to the cache. Freeing the cache takes
 * the fonts out of use, deletes them and resets both record fields.
 */
#include "printlib/font_cache.h"

#include <algorithm>
#include <cstring>

#include "gdi/objects.h"
#include "printlib/fonts.h"
#include "printlib/page_store.h"

namespace tresk {
namespace {

// The key takes 4 + 2 + 2 + 1 + 2 = 11 bytes, the font handle 4 and the width 2, with no padding.
// decode and encode must keep the same offsets.
constexpr uint32_t kEntrySize = 17;

struct Entry {
  FontKey key;
  gdi::HFONT font;
  uint16_t width;
};

template <class T>
T read(const uint8_t* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

template <class T>
void write(uint8_t* p, T v) {
  std::memcpy(p, &v, sizeof v);
}

Entry decode(const uint8_t* p) {
  return {{read<uint32_t>(p), read<uint16_t>(p + 4), read<uint16_t>(p + 6), p[8], read<uint16_t>(p + 9)},
          read<uint32_t>(p + 11),
          read<uint16_t>(p + 15)};
}

void encode(uint8_t* p, const FontKey& k, gdi::HFONT font, uint16_t width) {
  write(p, k.dc);
  write(p + 4, k.mode);
  write(p + 6, k.attribute);
  p[8] = k.style;
  write(p + 9, k.size);
  write(p + 11, font);
  write(p + 15, width);
}

// Entries the record counts and the block holds.
uint32_t entriesHeld(Ctx ctx) {
  HGLOBAL block = ctx.GetU(kFontCache);
  if (!block || ctx.Get(kFontCount) <= 0) return 0;
  // The smaller number wins, so a scan stays inside the block: a count of 5 over 51 bytes gives 3.
  return uint32_t(std::min<size_t>(ctx.GetU(kFontCount), win::GlobalSize(block) / kEntrySize));
}

}  // namespace

bool FindCachedFont(Ctx ctx, const FontKey& key, uint16_t* width) {
  uint32_t n = entriesHeld(ctx);
  if (n == 0) return false;
  HGLOBAL block = ctx.GetU(kFontCache);
  auto* p = static_cast<const uint8_t*>(LockBlock(block));
  if (!p) return false;
  bool hit = false;
  for (uint32_t i = 0; i < n && !hit; ++i) {
    Entry e = decode(p + i * kEntrySize);
    if (e.key.dc == key.dc && e.key.mode == key.mode && e.key.attribute == key.attribute &&
        e.key.style == key.style && e.key.size == key.size) {
      gdi::SelectObject(key.dc, e.font);
      *width = e.width;
      hit = true;
    }
  }
  UnlockBlock(block);
  return hit;
}

bool AddCachedFont(Ctx ctx, const FontKey& key, gdi::HFONT font, uint16_t width) {
  uint32_t n = entriesHeld(ctx);
  HGLOBAL old = ctx.GetU(kFontCache);
  HGLOBAL block = n == 0 ? AllocBlock(win::GMEM_MOVEABLE, kEntrySize) : ReallocBlock(old, (n + 1) * kEntrySize, 0);
  if (!block) return false;
  auto* p = static_cast<uint8_t*>(LockBlock(block));
  if (!p) {
    if (n == 0) FreeBlock(block);
    return false;
  }
  // With no usable entries a fresh block was allocated, and the old one is released only once the
  // new one is locked.
  if (n == 0 && old && old != block) FreeBlock(old);
  encode(p + n * kEntrySize, key, font, width);
  UnlockBlock(block);
  ctx.SetU(kFontCache, block);
  ctx.SetU(kFontCount, n + 1);
  return true;
}

void FreeFontCache(Ctx ctx) {
  uint32_t n = entriesHeld(ctx);
  HGLOBAL block = ctx.GetU(kFontCache);
  if (n > 0) {
    if (auto* p = static_cast<const uint8_t*>(LockBlock(block))) {
      gdi::HFONT stock = gdi::GetStockObject(gdi::SYSTEM_FONT);
      // Every cached font is taken out of its context before the first is deleted, because a font
      // must not be deleted while selected.
      for (uint32_t i = 0; i < n; ++i) {
        Entry e = decode(p + i * kEntrySize);
        if (gdi::GetCurrentObject(e.key.dc, gdi::OBJ_FONT) == e.font) gdi::SelectObject(e.key.dc, stock);
      }
      for (uint32_t i = 0; i < n; ++i) gdi::DeleteObject(decode(p + i * kEntrySize).font);
      UnlockBlock(block);
    }
  }
  if (block) FreeBlock(block);
  // Needed even when the cache is empty, since a font may have gone uncached because the first
  // block could not be allocated.
  FreeUncachedFonts(ctx);
  ctx.SetU(kFontCache, 0);
  ctx.Set(kFontCount, 0);
}

}  // namespace tresk
