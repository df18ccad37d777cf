// The stand-in menus: building, querying and destroying them, and refusing handles that
// are not live menus; the stand-in heaps: fixed, zero-filled blocks that know their size.
#include "winapi/hooks.h"

#include <gtest/gtest.h>

namespace morvex::tests {
namespace {

// (The library's menus, walked item by item, show the rest: see the emulator's menus test.)
TEST(StandInMenus, PopupsAreSearchedByCommandAndTextsCutToTheBuffer) {
  HMENU menu = CreatePopupMenu();
  HMENU inner = CreatePopupMenu();
  ASSERT_TRUE(AppendMenuA(inner, MF_STRING | MF_CHECKED, 8, "Eight"));
  ASSERT_TRUE(AppendMenuA(menu, MF_STRING | MF_GRAYED, 5, "Five"));
  ASSERT_TRUE(AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(inner), "Inner"));
  EXPECT_EQ(GetMenuState(menu, 1, MF_BYPOSITION), UINT{(1u << 8) | MF_POPUP}); // its item count
  EXPECT_EQ(GetMenuState(menu, 8, MF_BYCOMMAND), UINT{MF_CHECKED}); // found in the pop-up
  EXPECT_EQ(GetMenuState(menu, 9, MF_BYCOMMAND), static_cast<UINT>(-1));
  EXPECT_EQ(GetMenuItemID(menu, 1), static_cast<UINT>(-1));               // a pop-up
  EXPECT_EQ(GetMenuState(menu, 2, MF_BYPOSITION), static_cast<UINT>(-1)); // past the last
  EXPECT_EQ(GetMenuStringA(menu, 8, nullptr, 0, MF_BYCOMMAND), 5);        // the length alone
  char small[3] = {'a', 'b', 'c'};
  EXPECT_EQ(GetMenuStringA(menu, 0, small, 3, MF_BYPOSITION), 2);
  EXPECT_STREQ(small, "Fi");
  EXPECT_EQ(GetMenuStringA(menu, 0, small, 1, MF_BYPOSITION), 0); // room for the zero alone
  EXPECT_EQ(GetMenuStringA(menu, 0, small, 0, MF_BYPOSITION), 4); // no room: the length alone
  EXPECT_EQ(small[0], '\0');
  EXPECT_EQ(GetMenuStringA(menu, 99, small, 3, MF_BYCOMMAND), 0);
  EXPECT_TRUE(DestroyMenu(menu)); // takes the pop-up with it
  EXPECT_EQ(GetMenuItemCount(inner), -1);
}

TEST(StandInMenus, HandlesThatAreNotLiveMenusAreRefused) {
  const std::size_t before = winapi::liveMenuCount();
  HMENU menu = CreatePopupMenu();
  HMENU inner = CreatePopupMenu();
  ASSERT_TRUE(AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(inner), "Inner"));

  EXPECT_FALSE(DestroyMenu(inner)); // owned by `menu`
  // A pop-up placed already, in itself, or in a pop-up of its own:
  EXPECT_FALSE(AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(inner), "Again"));
  EXPECT_FALSE(AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(menu), "Self"));
  EXPECT_FALSE(AppendMenuA(inner, MF_POPUP, reinterpret_cast<UINT_PTR>(menu), "Loop"));
  EXPECT_EQ(GetMenuItemCount(menu), 1);

  EXPECT_EQ(winapi::liveMenuCount(), before + 2);
  EXPECT_TRUE(DestroyMenu(menu));
  EXPECT_EQ(winapi::liveMenuCount(), before);
  EXPECT_FALSE(DestroyMenu(menu)); // already gone
  EXPECT_FALSE(AppendMenuA(menu, MF_STRING, 1, "Late"));
  EXPECT_EQ(GetMenuItemCount(nullptr), -1);
  EXPECT_EQ(GetMenuState(menu, 0, MF_BYPOSITION), static_cast<UINT>(-1));
  EXPECT_EQ(GetMenuStringA(menu, 0, nullptr, 0, MF_BYPOSITION), 0);
}

TEST(StandInHeaps, ZeroFilledFixedBlocksOfTheSizeAsked) {
  auto *block = static_cast<unsigned char *>(GlobalAlloc(GPTR, 26042));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(GlobalSize(block), 26042u);
  EXPECT_EQ(block[0] | block[13000] | block[26041], 0);
  EXPECT_EQ(GlobalFree(block), nullptr);
  EXPECT_EQ(LocalFree(LocalAlloc(LPTR, 80)), nullptr);
  EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 16), nullptr);
  EXPECT_EQ(GlobalAlloc(GMEM_FIXED, static_cast<SIZE_T>(-1)), nullptr);
  EXPECT_EQ(GlobalSize(nullptr), 0u);
}

} // namespace
} // namespace morvex::tests
