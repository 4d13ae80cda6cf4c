#pragma once
// The page table and the blocks of each page's objects, all in movable
// global memory.
#include <cstdint>

#include "printlib/context.h"
#include "win/memory.h"

namespace tresk {

using win::HGLOBAL;

// A count and the block holding that many objects.
struct Pair {
  uint32_t count;
  uint32_t block;
};

struct PageRecord {
  Pair text, box, seg, image, ole, chart;
};
static_assert(sizeof(PageRecord) == 48);

enum class Objects { Text, Box, Seg, Image, Ole, Chart };

constexpr uint32_t kBoxSize = 66;
constexpr uint32_t kImageSize = 36;
constexpr uint32_t kOleSize = 32;
constexpr uint32_t kChartSize = 32;
constexpr uint32_t kMaxPages = 65535;

// Block operations: failures run the low-memory handler.
HGLOBAL AllocBlock(uint32_t flags, size_t size);
HGLOBAL ReallocBlock(HGLOBAL block, size_t size, uint32_t flags);
void* LockBlock(HGLOBAL block);
bool UnlockBlock(HGLOBAL block);
void FreeBlock(HGLOBAL block);

// The page table locked for the life of the object.
class PageTable {
 public:
  explicit PageTable(Ctx ctx);
  ~PageTable();
  PageTable(const PageTable&) = delete;
  PageTable& operator=(const PageTable&) = delete;
  explicit operator bool() const { return pages_ != nullptr; }
  // Entries that are both counted in the record and held by the block.
  uint32_t capacity() const { return capacity_; }
  // Null for an index outside the table.
  PageRecord* entry(int64_t index) const;
  static Pair& pair(PageRecord& page, Objects kind);

 private:
  HGLOBAL block_;
  PageRecord* pages_ = nullptr;
  uint32_t capacity_ = 0;
};

// Appends one fixed-size record to the objects of page `page`; 1 or 0.
int32_t AppendRecord(Ctx ctx, Objects kind, const void* record, uint32_t size);
// Appends text-stream bytes to page `page`; refused when the stream would
// reach `limit` bytes. 1 or 0.
int32_t AppendText(Ctx ctx, const void* bytes, uint32_t length, uint64_t limit);

void FreePageRecords(PageRecord& page);
// Frees the objects of the page at `index`; blocks still locked are kept.
void FreeUnlockedRecords(PageRecord& page);
void FreeAllPages(Ctx ctx);

}  // namespace tresk
