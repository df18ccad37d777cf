// The texts and menus the host's event editor is given (which `morvex menus` lists): the
// host test before them, titles, the limits of the host's buffers, a menu resource's copy.
#include "editor/event_menus.h"
#include "editor/event_texts.h"
#include "tests/editor/setup_dialog_driver.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include "winapi/hooks.h"
#endif

#include <array>
#include <cstring>
#include <string>

namespace morvex::tests {

#if !defined(_WIN32)
HINSTANCE embeddedResources(); // test_menus.rc, compiled into this program
#endif

namespace {

using editor::EventKind;

// What `write(buffer, size)` leaves in a host buffer of `size` characters, or "(untouched)";
// the bytes behind the buffer must stay as they were.
template <class Write>
std::string written(std::size_t size, Write write) {
  std::array<char, 300> bytes;
  bytes.fill('\x7F');
  write(bytes.data(), size);
  for (std::size_t i = size; i < bytes.size(); ++i) {
    EXPECT_EQ(bytes[i], '\x7F') << "written past the buffer at " << i;
  }
  return bytes[0] == '\x7F' ? "(untouched)"
                            : std::string(bytes.data(), strnlen(bytes.data(), size));
}

std::string title(EventKind kind, int code, std::size_t parameter, std::size_t size = 256) {
  return written(size, [&](char *buffer, std::size_t room) {
    editor::loadParameterTitle(kind, code, parameter, buffer, room);
  });
}

std::string display(const host::EditorContext *context, EventKind kind, int code) {
  return written(256, [&](char *buffer, std::size_t room) {
    editor::loadDisplayString(context, kind, code, buffer, room);
  });
}

class EventTexts : public ::testing::Test {
protected:
  void SetUp() override { useModuleResources(); }
  host::EditorContext context = scriptedContext();
};

TEST_F(EventTexts, TitlesArePromptsElseTheMenuItemText) {
  EXPECT_EQ(title(EventKind::condition, 1, 0), "On Error"); // no parameters at all
  EXPECT_EQ(title(EventKind::action, 28, 0), "");           // no such action
  for (const int code : {23, 25}) { // one the menu does not offer, one there is not
    EXPECT_EQ(
        written(256, [&](char *b, std::size_t s) { editor::loadExpressionTitle(code, b, s); }), "");
  }
  EXPECT_EQ(editor::findCode(EventKind::action, 26020), -1); // a command of no action
  EXPECT_EQ(display(&context, EventKind::expression, 25), "");
}

// A host failing the test (its word asked afresh for each condition) gets no menu or text.
TEST_F(EventTexts, IncompatibleHostsGetNoMenusOrDisplayStrings) {
  const std::uint32_t good = kGoodHostWord, old = 0x0100'0000u | 228u, flagged = good | 0x8000u;
  const std::vector<std::vector<std::uint32_t>> scripts = {
      {0x0200'0000u | 227u}, {old}, {flagged}, {0xFFFF'F000u}, {good, old, good},
      {good, good, flagged}};
  for (const std::vector<std::uint32_t> &words : scripts) {
    host::EditorContext failing = scriptedContext(words);
    EXPECT_EQ(editor::buildEventMenu(&failing, EventKind::action), nullptr) << words.back();
    failing = scriptedContext(words);
    EXPECT_EQ(display(&failing, EventKind::expression, 0), "(untouched)");
  }
  host::EditorContext withoutService{};
  EXPECT_EQ(editor::buildEventMenu(&withoutService, EventKind::action), nullptr);
  EXPECT_EQ(display(nullptr, EventKind::condition, 0), "(untouched)");
  context = scriptedContext();
  EXPECT_TRUE(DestroyMenu(editor::buildEventMenu(&context, EventKind::condition)));
  EXPECT_EQ(HostVersionScript::calls, 3);
}

// A prompt, and past the record's parameters its menu item's text, cut to the buffer.
TEST_F(EventTexts, BuffersAreFilledWithinTheirSize) {
  const std::string prompt = "Enter the Function Name", item = "On Function";
  for (const std::size_t size : {1u, 2u, 10u, 11u, 12u, 23u, 24u, 255u}) {
    EXPECT_EQ(title(EventKind::condition, 0, 0, size), prompt.substr(0, size - 1)) << size;
    EXPECT_EQ(title(EventKind::condition, 0, 1, size), item.substr(0, size - 1)) << size;
  }
  // Size 0 or no buffer: nothing is written, be it a prompt, a menu item's text or nothing.
  for (const auto &[code, parameter] : {std::pair{0, 0u}, std::pair{0, 1u}, std::pair{99, 0u}}) {
    EXPECT_EQ(title(EventKind::condition, code, parameter, 0), "(untouched)");
    editor::loadParameterTitle(EventKind::condition, code, parameter, nullptr, 10);
  }
  EXPECT_EQ(written(255, [](char *b, std::size_t s) { editor::loadResourceString(3, b, s); }), "");
}

// A menu resource's copy, shown on the menus of test_menus.rc (Linux only: on Windows the
// module's resources are compiled in and cannot be swapped).
#if !defined(_WIN32)
TEST_F(EventTexts, MenuItemsKeepTheirStateFlagsAndTextsAreCutAt79Characters) {
  editor::setModuleHandle(embeddedResources());
  const std::size_t menus = winapi::liveMenuCount();
  HMENU menu = editor::buildEventMenu(&context, EventKind::condition);
  ASSERT_EQ(GetMenuItemCount(menu), 4);

  EXPECT_EQ(GetMenuState(menu, 0, MF_BYPOSITION), UINT{MF_GRAYED});
  EXPECT_EQ(GetMenuState(menu, 1, MF_BYPOSITION), UINT{MF_CHECKED | MF_DISABLED});

  char text[200] = {};
  EXPECT_EQ(GetMenuStringA(menu, 2, text, sizeof text, MF_BYPOSITION), 79);
  EXPECT_EQ(std::string(text), std::string(79, 'x'));

  // An item without a command becomes a separator. (Pop-ups and commands, the library's
  // own menus show through `morvex menus`.)
  EXPECT_EQ(GetMenuState(menu, 3, MF_BYPOSITION) & MF_SEPARATOR, UINT{MF_SEPARATOR});
  EXPECT_TRUE(DestroyMenu(menu));
  EXPECT_EQ(winapi::liveMenuCount(), menus); // the loaded resource went with the copy

  // No menu when the resource is not in the module, or there is no module.
  EXPECT_EQ(editor::buildEventMenu(&context, EventKind::expression), nullptr);
  editor::setModuleHandle(nullptr);
  EXPECT_EQ(editor::buildEventMenu(&context, EventKind::condition), nullptr);
}
#endif

} // namespace
} // namespace morvex::tests
