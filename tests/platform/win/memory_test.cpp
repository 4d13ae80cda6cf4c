/*
 * Exercises memory blocks reached through handles, whose bytes are used between GlobalLock and
 * GlobalUnlock because a resize may move them while the handle stays the same. The fixture
 * compares the count of live blocks before and after, so a test must free what it allocates.
 * Injected failures are shared state as well and are cleared at both ends.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "win/memory.h"

namespace win {
namespace {

class MemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearFailures();
    live = LiveBlockCount();
  }
  void TearDown() override {
    // Injected failures left unspent would otherwise hit a later test.
    ClearFailures();
    EXPECT_EQ(LiveBlockCount(), live);
  }
  size_t live = 0;
};

TEST_F(MemoryTest, ZeroFilledBlocksGrowKeepingHandleAndBytes) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 4);
  ASSERT_NE(h, 0u);
  auto* p = static_cast<uint8_t*>(GlobalLock(h));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p[0] | p[1] | p[2] | p[3], 0);
  std::memcpy(p, "abcd", 4);
  // The result tells whether the block is still locked, so false means that the count has reached
  // zero.
  EXPECT_FALSE(GlobalUnlock(h));
  EXPECT_EQ(GlobalReAlloc(h, 4096, GMEM_ZEROINIT), h);
  EXPECT_EQ(GlobalSize(h), 4096u);
  // Locked afresh, because the resize may have moved the bytes and left the old p stale.
  p = static_cast<uint8_t*>(GlobalLock(h));
  EXPECT_EQ(std::memcmp(p, "abcd", 4), 0);
  for (int i = 4; i < 4096; ++i) ASSERT_EQ(p[i], 0) << i;
  GlobalUnlock(h);
  EXPECT_EQ(GlobalFree(h), 0u);
}

TEST_F(MemoryTest, LockCountsNestAndALockedBlockMovesOnlyWhenAllowed) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 8);
  ASSERT_NE(GlobalLock(h), nullptr);
  ASSERT_NE(GlobalLock(h), nullptr);
  EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 2u);
  EXPECT_EQ(GlobalReAlloc(h, 64, 0), 0u);
  EXPECT_EQ(GlobalSize(h), 8u);
  // GMEM_MOVEABLE lets the block move despite its two locks, where flags of 0 made the same growth
  // fail. Addresses from the earlier locks must not be used after this.
  EXPECT_EQ(GlobalReAlloc(h, 64, GMEM_MOVEABLE), h);
  EXPECT_TRUE(GlobalUnlock(h));
  EXPECT_FALSE(GlobalUnlock(h));
  // One unlock too many leaves the count at zero instead of wrapping below it.
  EXPECT_FALSE(GlobalUnlock(h));
  EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 0u);
  GlobalFree(h);
}

TEST_F(MemoryTest, ALockedBlockThatMayNotMoveShrinksWhereItIs) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 1 << 20);
  auto* p = static_cast<uint8_t*>(GlobalLock(h));
  ASSERT_NE(p, nullptr);
  std::memcpy(p, "kept", 4);
  // Shrinking needs no move, so it succeeds on a locked block with the flags that refuse growth,
  // and p stays valid.
  EXPECT_EQ(GlobalReAlloc(h, 16, 0), h);
  EXPECT_EQ(GlobalSize(h), 16u);
  // The holder of the lock still writes through its address.
  p[15] = 'x';
  EXPECT_EQ(std::memcmp(p, "kept", 4), 0);
  EXPECT_FALSE(GlobalUnlock(h));
  // Grown again once unlocked, the new bytes are zero.
  EXPECT_EQ(GlobalReAlloc(h, 64, GMEM_ZEROINIT), h);
  p = static_cast<uint8_t*>(GlobalLock(h));
  EXPECT_EQ(std::memcmp(p, "kept", 4), 0);
  EXPECT_EQ(p[15], 'x');
  for (int i = 16; i < 64; ++i) ASSERT_EQ(p[i], 0) << i;
  GlobalUnlock(h);
  GlobalFree(h);
}

TEST_F(MemoryTest, AFreedHandleIsDeadEvenWhenItsSlotIsReused) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 8);
  ASSERT_EQ(GlobalFree(h), 0u);
  HGLOBAL next = GlobalAlloc(GMEM_MOVEABLE, 8);
  EXPECT_NE(next, h);
  EXPECT_EQ(GlobalLock(h), nullptr);
  EXPECT_EQ(GlobalFlags(h), GMEM_INVALID_HANDLE);
  // GlobalFree reports failure by handing the handle back; success is 0.
  EXPECT_EQ(GlobalFree(h), h);
  EXPECT_EQ(GlobalReAlloc(h, 16, 0), 0u);
  GlobalFree(next);
}

TEST_F(MemoryTest, InjectedFailuresSkipThenFail) {
  // Lets one allocation through, then fails two. Resizes count too: the first GlobalAlloc passes,
  // the second and the first GlobalReAlloc fail, and the next GlobalReAlloc works again.
  FailAllocations(1, 2);
  HGLOBAL a = GlobalAlloc(GMEM_MOVEABLE, 8);
  EXPECT_NE(a, 0u);
  EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 8), 0u);
  EXPECT_EQ(GlobalReAlloc(a, 16, 0), 0u);
  // A failed resize leaves the block and its size as they were.
  EXPECT_EQ(GlobalSize(a), 8u);
  EXPECT_EQ(GlobalReAlloc(a, 16, 0), a);
  FailLocks(0, 1);
  EXPECT_EQ(GlobalLock(a), nullptr);
  EXPECT_NE(GlobalLock(a), nullptr);
  GlobalUnlock(a);
  GlobalFree(a);
}

TEST_F(MemoryTest, OversizedRequestsFailAsExhaustion) {
  EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, size_t(1) << 40), 0u);
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 1);
  EXPECT_EQ(GlobalReAlloc(h, size_t(1) << 40, 0), 0u);
  // The refused resize left h alive, so it still has to be freed.
  GlobalFree(h);
}

}  // namespace
}  // namespace win
