// The stand-in menus: building, querying and destroying them, and refusing handles that
// are not live menus.
#include "winapi/hooks.h"

#include <gtest/gtest.h>

#include <string>

namespace morvex::tests {
namespace {

std::string textAt(HMENU menu, UINT item, UINT flags) {
  char text[64] = {};
  GetMenuStringA(menu, item, text, sizeof text, flags);
  return text;
}

TEST(StandInMenus, ItemsAnswerTheirCommandsTextsAndStates) {
  HMENU menu = CreatePopupMenu();
  HMENU inner = CreatePopupMenu();
  ASSERT_TRUE(AppendMenuA(inner, MF_STRING, 7, "Seven"));
  ASSERT_TRUE(AppendMenuA(inner, MF_STRING | MF_CHECKED, 8, "Eight"));
  ASSERT_TRUE(AppendMenuA(menu, MF_STRING | MF_GRAYED, 5, "Five"));
  ASSERT_TRUE(AppendMenuA(menu, MF_SEPARATOR, 0, nullptr));
  ASSERT_TRUE(AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(inner), "Inner"));

  // Only the parent's own three items count; the two items inside the pop-up are not added.
  EXPECT_EQ(GetMenuItemCount(menu), 3);
  EXPECT_EQ(GetMenuItemID(menu, 0), 5u);
  EXPECT_EQ(GetMenuItemID(menu, 1), 0u);                    // separator
  EXPECT_EQ(GetMenuItemID(menu, 2), static_cast<UINT>(-1)); // pop-up
  EXPECT_EQ(GetMenuItemID(menu, 3), static_cast<UINT>(-1)); // no item
  EXPECT_EQ(GetSubMenu(menu, 2), inner);
  EXPECT_EQ(GetSubMenu(menu, 0), nullptr);

  EXPECT_EQ(GetMenuState(menu, 0, MF_BYPOSITION), UINT{MF_GRAYED});
  EXPECT_EQ(GetMenuState(menu, 1, MF_BYPOSITION), UINT{MF_SEPARATOR});
  // The pop-up's state holds its own item count in the second byte: 2 << 8 is 512, ORed with
  // MF_POPUP.
  EXPECT_EQ(GetMenuState(menu, 2, MF_BYPOSITION), UINT{(2u << 8) | MF_POPUP}); // item count above
  EXPECT_EQ(GetMenuState(menu, 8, MF_BYCOMMAND), UINT{MF_CHECKED}); // found in the pop-up
  EXPECT_EQ(GetMenuState(menu, 9, MF_BYCOMMAND), static_cast<UINT>(-1));

  EXPECT_EQ(textAt(menu, 2, MF_BYPOSITION), "Inner");
  EXPECT_EQ(textAt(menu, 7, MF_BYCOMMAND), "Seven");
  EXPECT_EQ(textAt(menu, 1, MF_BYPOSITION), "");
  EXPECT_EQ(textAt(menu, 99, MF_BYCOMMAND), "");
  EXPECT_EQ(GetMenuStringA(menu, 7, nullptr, 0, MF_BYCOMMAND), 5); // the length alone

  char small[3] = {'a', 'b', 'c'};
  // A 3-byte buffer holds two characters and the zero, so "Five" comes back as "Fi" and the call
  // answers 2.
  EXPECT_EQ(GetMenuStringA(menu, 0, small, 3, MF_BYPOSITION), 2);
  EXPECT_STREQ(small, "Fi");
  EXPECT_EQ(GetMenuStringA(menu, 0, small, 1, MF_BYPOSITION), 0); // room for the zero alone
  EXPECT_EQ(small[0], '\0');

  EXPECT_TRUE(DestroyMenu(menu)); // takes the pop-up with it
  EXPECT_EQ(GetMenuItemCount(inner), -1);
}

TEST(StandInMenus, HandlesThatAreNotLiveMenusAreRefused) {
  // Counts are compared with this starting value, so menus made elsewhere do not affect the test.
  const std::size_t before = winapi::liveMenuCount();
  HMENU menu = CreatePopupMenu();
  HMENU inner = CreatePopupMenu();
  ASSERT_TRUE(AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(inner), "Inner"));

  EXPECT_FALSE(DestroyMenu(inner)); // owned by `menu`
  EXPECT_FALSE(
      AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(inner), "Again")); // already placed
  EXPECT_FALSE(
      AppendMenuA(inner, MF_POPUP, reinterpret_cast<UINT_PTR>(menu), "Loop")); // its own parent
  EXPECT_FALSE(AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(menu), "Self"));
  // All three refused appends left the menu unchanged, so only the first pop-up item remains.
  EXPECT_EQ(GetMenuItemCount(menu), 1);

  EXPECT_EQ(winapi::liveMenuCount(), before + 2);
  // Destroying the parent frees the nested pop-up too, so both menus leave the count.
  EXPECT_TRUE(DestroyMenu(menu));
  EXPECT_EQ(winapi::liveMenuCount(), before);
  EXPECT_FALSE(DestroyMenu(menu)); // already gone
  // From here the handle is dead, and each call refuses it as it refuses a null handle.
  EXPECT_FALSE(AppendMenuA(menu, MF_STRING, 1, "Late"));
  EXPECT_EQ(GetMenuItemCount(nullptr), -1);
  EXPECT_EQ(GetMenuState(menu, 0, MF_BYPOSITION), static_cast<UINT>(-1));
  EXPECT_EQ(GetMenuStringA(menu, 0, nullptr, 0, MF_BYPOSITION), 0);
}

} // namespace
} // namespace morvex::tests
