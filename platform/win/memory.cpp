#include "win/memory.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#if defined(__has_include)
#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#endif
#endif
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#endif

namespace win {
namespace {

// Larger requests fail as if memory were exhausted.
constexpr size_t kLargestBlock = size_t(1) << 30;

struct Block : Object {
  uint8_t* bytes = nullptr;
  size_t size = 0;
  // Bytes held: a growing block keeps room ahead, so that growing it line
  // by line neither copies it each time nor leaves a trail of freed
  // pieces behind. Only `size` bytes are the block's; the rest is
  // unreachable to sanitised builds.
  size_t capacity = 0;
  uint32_t locks = 0;
  ~Block() override {
    ASAN_UNPOISON_MEMORY_REGION(bytes, capacity);
    std::free(bytes);
  }
  void Fit() {
    ASAN_UNPOISON_MEMORY_REGION(bytes, size);
    if (capacity > size) ASAN_POISON_MEMORY_REGION(bytes + size, capacity - size);
  }
};

struct Injection {
  unsigned skip = 0;
  unsigned count = 0;
  // True when this call is to fail.
  bool Take() {
    if (count == 0) return false;
    if (skip > 0) {
      --skip;
      return false;
    }
    --count;
    return true;
  }
};

Injection allocFailures, lockFailures;
uint64_t attempts = 0;

Block* blockOf(HGLOBAL h) { return Find<Block>(h, Kind::Memory); }

}  // namespace

HGLOBAL GlobalAlloc(uint32_t flags, size_t size) {
  ++attempts;
  if (size > kLargestBlock || allocFailures.Take()) return 0;
  auto block = std::make_unique<Block>();
  // Keep at least one byte so that a locked empty block still has an address.
  size_t bytes = size ? size : 1;
  block->bytes = static_cast<uint8_t*>((flags & GMEM_ZEROINIT) ? std::calloc(bytes, 1) : std::malloc(bytes));
  if (!block->bytes) return 0;
  block->size = size;
  block->capacity = bytes;
  return AddHandle(Kind::Memory, std::move(block));
}

HGLOBAL GlobalReAlloc(HGLOBAL h, size_t size, uint32_t flags) {
  ++attempts;
  Block* b = blockOf(h);
  if (!b) return 0;
  if (size > kLargestBlock || allocFailures.Take()) return 0;
  if (b->locks > 0 && !(flags & GMEM_MOVEABLE)) {
    // A locked block that may not move cannot grow, and shrinks in place:
    // whoever holds the lock keeps a valid address.
    if (size > b->size) return 0;
    b->size = size;
    b->Fit();
    return h;
  }
  size_t bytes = size ? size : 1;
  // Growth past the room held takes half as much again; a block that shrinks
  // to under half of what it holds gives the rest back.
  if (bytes > b->capacity || bytes < b->capacity / 2) {
    size_t ahead = std::min(b->capacity + b->capacity / 2 + 64, kLargestBlock);
    size_t capacity = bytes > b->capacity ? std::max(bytes, ahead) : bytes;
    ASAN_UNPOISON_MEMORY_REGION(b->bytes, b->capacity);
    auto* grown = static_cast<uint8_t*>(std::realloc(b->bytes, capacity));
    if (!grown) {
      b->Fit();
      return 0;
    }
    b->bytes = grown;
    b->capacity = capacity;
  }
  size_t old = b->size;
  b->size = size;
  b->Fit();
  if ((flags & GMEM_ZEROINIT) && size > old) std::memset(b->bytes + old, 0, size - old);
  return h;
}

void* GlobalLock(HGLOBAL h) {
  Block* b = blockOf(h);
  if (!b || lockFailures.Take()) return nullptr;
  ++b->locks;
  return b->bytes;
}

bool GlobalUnlock(HGLOBAL h) {
  Block* b = blockOf(h);
  if (!b || b->locks == 0) return false;
  return --b->locks > 0;
}

HGLOBAL GlobalFree(HGLOBAL h) {
  if (!blockOf(h)) return h;
  RemoveHandle(h);
  return 0;
}

size_t GlobalSize(HGLOBAL h) {
  Block* b = blockOf(h);
  return b ? b->size : 0;
}

uint32_t GlobalFlags(HGLOBAL h) {
  Block* b = blockOf(h);
  if (!b) return GMEM_INVALID_HANDLE;
  return b->locks > GMEM_LOCKCOUNT ? GMEM_LOCKCOUNT : b->locks;
}

size_t GlobalCompact(size_t) { return kLargestBlock; }

void FailAllocations(unsigned skip, unsigned count) { allocFailures = {skip, count}; }
void FailLocks(unsigned skip, unsigned count) { lockFailures = {skip, count}; }
void ClearFailures() {
  allocFailures = {};
  lockFailures = {};
}
size_t LiveBlockCount() { return CountHandles(Kind::Memory); }
uint64_t AllocationAttempts() { return attempts; }

}  // namespace win
