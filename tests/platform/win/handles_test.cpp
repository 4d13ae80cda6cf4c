/*
 * Checks that a registered address becomes a numeric token that resolves to a pointer only while
 * it is registered, inside its size and under the right tag, and that a handle is found only as
 * its own kind. A table then checks the rounding and failure results of MulDiv.
 */
#include <gtest/gtest.h>

#include "win/address.h"
#include "win/system.h"

namespace win {
namespace {

TEST(AddressTest, ATokenResolvesOnlyWithinItsExtent) {
  int32_t values[4] = {1, 2, 3, 4};
  Handle token = RegisterAddress(values, sizeof values);
  ASSERT_NE(token, 0u);
  EXPECT_EQ(ResolveAddress(token, 0, 16), values);
  // Offset 12 plus 4 bytes ends exactly at the 16-byte extent; 13 plus 4 would pass it by one.
  EXPECT_EQ(ResolveAddress(token, 12, 4), &values[3]);
  EXPECT_EQ(ResolveAddress(token, 13, 4), nullptr);
  EXPECT_EQ(ResolveAddress(token, 0, 17), nullptr);
  EXPECT_EQ(ResolveAddress(token + 1, 0, 1), nullptr);
  EXPECT_EQ(ResolveAddress(token, 0, 4, 7), nullptr);  // another tag
  // Zero is never a live handle, so it serves as the failure result.
  EXPECT_EQ(RegisterAddress(nullptr, 4), 0u);
  EXPECT_TRUE(UnregisterAddress(token));
  EXPECT_EQ(ResolveAddress(token, 0, 1), nullptr);
  EXPECT_FALSE(UnregisterAddress(token));
}

TEST(HandlesTest, AHandleIsFoundOnlyAsItsOwnKind) {
  int32_t v = 0;
  Handle token = RegisterAddress(&v, 4);
  EXPECT_EQ(KindOf(token), Kind::Address);
  EXPECT_EQ(FindHandle(token, Kind::Memory), nullptr);
  EXPECT_EQ(KindOf(0), Kind::Free);
  UnregisterAddress(token);
  EXPECT_EQ(KindOf(token), Kind::Free);
}

struct MulDivCase {
  int32_t a, b, c, expected;
};

class MulDivTest : public ::testing::TestWithParam<MulDivCase> {};

TEST_P(MulDivTest, RoundsHalfAwayFromZero) {
  const MulDivCase& m = GetParam();
  EXPECT_EQ(MulDiv(m.a, m.b, m.c), m.expected);
}

// 7 * 2 / -4 is -3.5 and gives -4. The product must be held in more than 32 bits, or INT32_MAX
// squared could not be divided back to INT32_MAX. A zero divisor and a quotient beyond 32 bits
// both give -1, which is also a valid result, as for -1 * 1 / 2.
INSTANTIATE_TEST_SUITE_P(Cases, MulDivTest,
                         ::testing::Values(MulDivCase{300, 1440, 1440, 300}, MulDivCase{1, 1, 2, 1},
                                           MulDivCase{-1, 1, 2, -1}, MulDivCase{5, 3, 4, 4},
                                           MulDivCase{-5, 3, 4, -4}, MulDivCase{7, 2, -4, -4},
                                           MulDivCase{1, 1, 0, -1}, MulDivCase{INT32_MAX, 2, 1, -1},
                                           MulDivCase{INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX}));

}  // namespace
}  // namespace win
