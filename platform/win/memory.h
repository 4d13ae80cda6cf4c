#pragma once
// Movable global memory: blocks named by a handle, locked to reach their
// bytes, grown without changing the handle.
#include <cstddef>
#include <cstdint>

#include "win/handles.h"

namespace win {

using HGLOBAL = Handle;

constexpr uint32_t GMEM_FIXED = 0x0000;
constexpr uint32_t GMEM_MOVEABLE = 0x0002;
constexpr uint32_t GMEM_ZEROINIT = 0x0040;
constexpr uint32_t GMEM_LOCKCOUNT = 0x00FF;
constexpr uint32_t GMEM_INVALID_HANDLE = 0x8000;

// 0 when the block cannot be had.
HGLOBAL GlobalAlloc(uint32_t flags, size_t size);
// Resizes the block and keeps its handle; GMEM_ZEROINIT clears the bytes
// added. A locked block moves only with GMEM_MOVEABLE; without it, it
// cannot grow and shrinks where it is. 0 on failure, the
// block unchanged.
HGLOBAL GlobalReAlloc(HGLOBAL block, size_t size, uint32_t flags);
// Adds a lock and gives the bytes; null for an unknown handle.
void* GlobalLock(HGLOBAL block);
// Takes one lock off; true while the block is still locked after it.
bool GlobalUnlock(HGLOBAL block);
// 0 when freed, else the handle.
HGLOBAL GlobalFree(HGLOBAL block);
size_t GlobalSize(HGLOBAL block);
// The lock count in the low byte, or GMEM_INVALID_HANDLE.
uint32_t GlobalFlags(HGLOBAL block);
// Nothing to compact here; answers the largest block that could be had.
size_t GlobalCompact(size_t wanted);

// Test hooks. After `skip` more successful allocations or re-allocations,
// the next `count` fail; FailLocks does the same for GlobalLock.
void FailAllocations(unsigned skip, unsigned count);
void FailLocks(unsigned skip, unsigned count);
void ClearFailures();
size_t LiveBlockCount();
// Allocation and re-allocation attempts since the process started.
uint64_t AllocationAttempts();

}  // namespace win
