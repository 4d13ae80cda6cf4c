/*
 * Checks that windows of one class share its procedure, that lookup by class and title works, and
 * that scroll positions are kept per bar. The class procedure logs WM_COMMAND parameters, and two
 * windows, created, used and destroyed in turn, show which one is found.
 */
#include <gtest/gtest.h>

#include <vector>

#include "win/window.h"

namespace win {
namespace {

TEST(WindowTest, MessagesReachTheClassProcedureOfTheWindowFound) {
  std::vector<uintptr_t> got;
  ASSERT_TRUE(RegisterWindowClass("LogClass", [&](HWND, uint32_t msg, uintptr_t wp, intptr_t) -> intptr_t {
    if (msg == WM_COMMAND) got.push_back(wp);
    return 7;
  }));
  EXPECT_FALSE(RegisterWindowClass("LogClass", nullptr));
  EXPECT_EQ(CreateWindow("NoSuchClass", "x"), 0u);
  HWND a = CreateWindow("LogClass", "first");
  HWND b = CreateWindow("LogClass", "second");
  EXPECT_EQ(FindWindow("LogClass", nullptr), a);
  EXPECT_EQ(FindWindow("LogClass", "second"), b);
  EXPECT_EQ(FindWindow("OtherClass", nullptr), 0u);
  EXPECT_EQ(SendMessage(b, WM_COMMAND, 30049, 0), 7);
  EXPECT_EQ(got, std::vector<uintptr_t>{30049});
  // SetScrollPos answers the previous position: 0 at first, then 12 when 13 replaces it.
  EXPECT_EQ(SetScrollPos(b, SB_VERT, 12, true), 0);
  EXPECT_EQ(SetScrollPos(b, SB_VERT, 13, true), 12);
  EXPECT_EQ(GetScrollPos(b, SB_VERT), 13);
  EXPECT_EQ(GetScrollPos(b, SB_HORZ), 0);
  EXPECT_TRUE(DestroyWindow(a));
  EXPECT_EQ(FindWindow("LogClass", nullptr), b);
  EXPECT_EQ(SendMessage(a, WM_COMMAND, 1, 0), 0);
  DestroyWindow(b);
  UnregisterWindowClass("LogClass");
}

}  // namespace
}  // namespace win
