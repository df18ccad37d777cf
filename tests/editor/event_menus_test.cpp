// The event menus the host is given: the compatibility test in front of them and who owns
// each copy. (Their items are listed through the library by the emulator's menus test.)
#include "editor/event_menus.h"
#include "tests/editor/editor_context.h"
#include "tests/editor/module_resources.h"

#include <gtest/gtest.h>

#include <string>

namespace morvex::tests {
namespace {

using editor::buildEventMenu;
using editor::EventKind;

class EventMenus : public ::testing::Test {
protected:
  void SetUp() override { useModuleResources(); }

  // "none" when no menu is given, else "menu"; the menu is destroyed.
  std::string menuOf(EventKind kind, const host::EditorContext *editor) {
    HMENU menu = buildEventMenu(editor, kind);
    if (menu == nullptr) {
      return "none";
    }
    EXPECT_TRUE(DestroyMenu(menu)); // a top-level menu: the caller's to destroy
    return "menu";
  }

  host::EditorContext context = scriptedContext();
};

TEST_F(EventMenus, IncompatibleHostsGetNoMenus) {
  constexpr std::uint32_t kVersion2 = 0x0200'0000u;
  for (const std::uint32_t word :
       {kVersion2 | 227u, 0x0100'0000u | 228u, kVersion2 | 0x8000u | 228u, 0xFFFF'F000u}) {
    host::EditorContext old = scriptedContext({word});
    EXPECT_EQ(menuOf(EventKind::condition, &old), "none") << std::hex << word;
    EXPECT_EQ(menuOf(EventKind::action, &old), "none") << std::hex << word;
    EXPECT_EQ(menuOf(EventKind::expression, &old), "none") << std::hex << word;
  }
  EXPECT_EQ(menuOf(EventKind::action, nullptr), "none");
  host::EditorContext withoutService{};
  EXPECT_EQ(menuOf(EventKind::action, &withoutService), "none");
}

// The word is asked for once for each of the three conditions, and each answer counts.
TEST_F(EventMenus, TheHostWordIsReadAfreshForEachCondition) {
  host::EditorContext good = scriptedContext();
  EXPECT_NE(menuOf(EventKind::condition, &good), "none");
  EXPECT_EQ(HostVersionScript::calls, 3);

  const std::uint32_t oldVersion = 0x0100'0000u | 228u;
  const std::uint32_t flagged = kGoodHostWord | 0x8000u;
  host::EditorContext changesToOld = scriptedContext({kGoodHostWord, oldVersion, kGoodHostWord});
  EXPECT_EQ(menuOf(EventKind::condition, &changesToOld), "none");
  host::EditorContext changesToFlagged = scriptedContext({kGoodHostWord, kGoodHostWord, flagged});
  EXPECT_EQ(menuOf(EventKind::condition, &changesToFlagged), "none");
}

// Each call gives a new menu: destroying one leaves the next intact.
TEST_F(EventMenus, EachCallGivesANewMenu) {
  HMENU first = buildEventMenu(&context, EventKind::condition);
  HMENU second = buildEventMenu(&context, EventKind::condition);
  EXPECT_TRUE(DestroyMenu(first));
  EXPECT_EQ(GetMenuItemCount(second), 5);
  EXPECT_TRUE(DestroyMenu(second));
}

} // namespace
} // namespace morvex::tests
