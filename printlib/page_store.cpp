/*
 * Stores each page's objects as one count and one movable block per kind. The append functions
 * lock the page table, pick the current page's pair and hand it to appendBytes, which gets memory,
 * copies and only then updates the pair. Failures to allocate, grow or lock run the low-memory
 * handler, which may show a dialog or free an early page before control returns. The table stays
 * locked meanwhile, so its entries do not move.
 */
#include "printlib/page_store.h"

#include <algorithm>
#include <cstring>

#include "printlib/low_memory.h"
#include "win/system.h"

namespace tresk {

HGLOBAL AllocBlock(uint32_t flags, size_t size) {
  HGLOBAL block = win::GlobalAlloc(flags | win::GMEM_ZEROINIT, size);
  if (!block) {
    LowMemoryHandler();
    return 0;
  }
  CheckMemoryThreshold();
  return block;
}

HGLOBAL ReallocBlock(HGLOBAL block, size_t size, uint32_t flags) {
  HGLOBAL grown = win::GlobalReAlloc(block, size, flags | win::GMEM_ZEROINIT);
  if (!grown) {
    // A failed GlobalReAlloc leaves the old block intact, so the same handle can be tried once
    // more after compacting.
    win::GlobalCompact(size);
    grown = win::GlobalReAlloc(block, size, flags | win::GMEM_ZEROINIT);
  }
  if (!grown) LowMemoryHandler();
  return grown;
}

void* LockBlock(HGLOBAL block) {
  void* p = win::GlobalLock(block);
  if (!p) LowMemoryHandler();
  return p;
}

bool UnlockBlock(HGLOBAL block) {
  bool stillLocked = win::GlobalUnlock(block);
  // A remaining lock means that someone else still holds a pointer into the block; the beep
  // signals it.
  if (stillLocked) win::MessageBeep(win::MB_OK);
  return stillLocked;
}

void FreeBlock(HGLOBAL block) { win::GlobalFree(block); }

PageTable::PageTable(Ctx ctx) : block_(ctx ? ctx.GetU(kPageTable) : 0) {
  if (!block_) return;
  pages_ = static_cast<PageRecord*>(win::GlobalLock(block_));
  if (!pages_) return;
  // Trust the record's count only as far as the block reaches.
  size_t held = win::GlobalSize(block_) / sizeof(PageRecord);
  // A count of 10 with a block of 192 bytes gives 4 entries, as each takes 48.
  capacity_ = uint32_t(std::min<size_t>({ctx.GetU(kPageCapacity), held, kMaxPages}));
}

PageTable::~PageTable() {
  if (pages_) win::GlobalUnlock(block_);
}

// The signed 64-bit index lets a negative page number be refused instead of wrapping to a large
// one.
PageRecord* PageTable::entry(int64_t index) const {
  return pages_ && index >= 0 && index < int64_t(capacity_) ? &pages_[index] : nullptr;
}

Pair& PageTable::pair(PageRecord& page, Objects kind) {
  switch (kind) {
    case Objects::Text: return page.text;
    case Objects::Box: return page.box;
    case Objects::Seg: return page.seg;
    case Objects::Image: return page.image;
    case Objects::Ole: return page.ole;
    case Objects::Chart: return page.chart;
  }
  return page.text;
}

namespace {

// Grows the pair's block to `size` bytes (a new block when the pair is
// empty), copies `length` bytes to `offset` and counts `added` more objects.
int32_t appendBytes(Pair& pair, const void* bytes, size_t length, size_t offset, size_t size, uint32_t added) {
  bool fresh = pair.count == 0 || pair.block == 0;
  HGLOBAL block = fresh ? AllocBlock(win::GMEM_MOVEABLE, size) : ReallocBlock(pair.block, size, 0);
  if (!block) return 0;
  auto* p = static_cast<uint8_t*>(LockBlock(block));
  if (!p) {
    // A new block that cannot be used is given back, not lost.
    if (fresh) FreeBlock(block);
    return 0;
  }
  // A pair with a count of 0 may still name a block; the new one replaces it, so the old one is
  // freed here.
  if (fresh && pair.block && pair.block != block) FreeBlock(pair.block);
  std::memcpy(p + offset, bytes, length);
  pair.block = block;
  pair.count += added;
  UnlockBlock(block);
  return 1;
}

}  // namespace

int32_t AppendRecord(Ctx ctx, Objects kind, const void* record, uint32_t size) {
  if (!ctx || !record) return 0;
  PageTable table(ctx);
  PageRecord* page = table.entry(ctx.Get(kPage));
  if (!page) return 0;
  Pair& pair = PageTable::pair(*page, kind);
  // Worked out in 64 bits so that an overflow is seen and refused. With 2 records of 36 bytes the
  // third goes to offset 72 and the block grows to 108.
  uint64_t bytes = (uint64_t(pair.count) + 1) * size;
  if (bytes > UINT32_MAX) return 0;
  return appendBytes(pair, record, size, size_t(pair.count) * size, size_t(bytes), 1);
}

int32_t AppendText(Ctx ctx, const void* bytes, uint32_t length, uint64_t limit) {
  if (!ctx) return 0;
  PageTable table(ctx);
  PageRecord* page = table.entry(ctx.Get(kPage));
  if (!page) return 0;
  if (length == 0) return 1;
  if (!bytes) return 0;
  Pair& pair = page->text;
  uint64_t count = pair.count;
  // Equality is refused to leave room for the final zero: with 90 bytes stored and a limit of 100,
  // 9 more fit and 10 do not.
  if (count + length >= limit) return 0;
  // One zero byte stays after the counted bytes.
  return appendBytes(pair, bytes, length, size_t(count), size_t(count + length + 1), length);
}

void FreePageRecords(PageRecord& page) {
  for (Objects kind : {Objects::Text, Objects::Box, Objects::Seg, Objects::Image, Objects::Ole, Objects::Chart}) {
    Pair& pair = PageTable::pair(page, kind);
    if (pair.count && pair.block) FreeBlock(pair.block);
    pair = {0, 0};
  }
}

void FreeUnlockedRecords(PageRecord& page) {
  for (Objects kind : {Objects::Text, Objects::Box, Objects::Seg, Objects::Image, Objects::Ole, Objects::Chart}) {
    Pair& pair = PageTable::pair(page, kind);
    // A locked pair keeps its count as well as its block, so the code reading it still sees
    // matching values.
    if (pair.block && (win::GlobalFlags(pair.block) & win::GMEM_LOCKCOUNT)) continue;
    if (pair.count && pair.block) FreeBlock(pair.block);
    pair = {0, 0};
  }
}

void FreeAllPages(Ctx ctx) {
  PageTable table(ctx);
  // A table that could not be locked has capacity 0, so the entry is not null inside the loop.
  for (uint32_t i = 0; i < table.capacity(); ++i) FreePageRecords(*table.entry(i));
}

}  // namespace tresk
