// How a menu resource is copied, shown on the menus of test_menus.rc: state flags, long
// texts, items without a command, and resources that give no menu. Linux only: on Windows
// the module's resources are compiled in and cannot be swapped.
#include "editor/event_menus.h"
#include "tests/editor/editor_context.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include "winapi/hooks.h"

#include <string>

namespace morvex::tests {

HINSTANCE embeddedResources(); // test_menus.rc, compiled into this program

namespace {

using editor::buildEventMenu;
using editor::EventKind;

class MenuCopy : public ::testing::Test {
protected:
  void SetUp() override { editor::setModuleHandle(embeddedResources()); }
  void TearDown() override { useModuleResources(); }

  host::EditorContext context = scriptedContext();
};

TEST_F(MenuCopy, ItemsKeepTheirStateFlagsAndTextsAreCutAt79Characters) {
  const std::size_t menus = winapi::liveMenuCount();
  HMENU menu = buildEventMenu(&context, EventKind::condition);
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(GetMenuItemCount(menu), 5);

  EXPECT_EQ(GetMenuState(menu, 0, MF_BYPOSITION), UINT{MF_GRAYED});
  EXPECT_EQ(GetMenuState(menu, 1, MF_BYPOSITION), UINT{MF_CHECKED | MF_DISABLED});
  EXPECT_EQ(GetMenuItemID(menu, 1), 26010u);

  char text[200] = {};
  EXPECT_EQ(GetMenuStringA(menu, 2, text, sizeof text, MF_BYPOSITION), 79);
  EXPECT_EQ(std::string(text), std::string(79, 'x'));

  // An item without a command becomes a separator; a sub-menu keeps its items' states.
  EXPECT_EQ(GetMenuState(menu, 3, MF_BYPOSITION) & MF_SEPARATOR, UINT{MF_SEPARATOR});
  HMENU inner = GetSubMenu(menu, 4);
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(GetMenuState(inner, 0, MF_BYPOSITION), UINT{MF_GRAYED});
  EXPECT_EQ(GetMenuItemID(inner, 0), 26030u);
  EXPECT_TRUE(DestroyMenu(menu));
  EXPECT_EQ(winapi::liveMenuCount(), menus); // the loaded resource went with the copy
}

TEST_F(MenuCopy, NoMenuWhenTheResourceIsMissingOrHoldsNoPopup) {
  EXPECT_EQ(buildEventMenu(&context, EventKind::action), nullptr);
  EXPECT_EQ(buildEventMenu(&context, EventKind::expression), nullptr); // not in the module
  editor::setModuleHandle(nullptr);
  EXPECT_EQ(buildEventMenu(&context, EventKind::condition), nullptr);
}

} // namespace
} // namespace morvex::tests

#endif
