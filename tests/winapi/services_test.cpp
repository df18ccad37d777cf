// Reading a module's compiled resources: strings within the caller's buffer, menus and
// both forms of dialog template as the resource compiler wrote them, and damaged bytes;
// menus built, queried and destroyed, and handles that are not live menus refused; the
// heaps' fixed, zero-filled blocks that know their size.
#include "winapi/hooks.h"
#include "winapi/resources.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace morvex::tests {

HINSTANCE embeddedResources(); // test_module.rc, compiled into this program

namespace {

TEST(StandInResources, StringsComeFromTheirBlockWithinTheBuffer) {
  HINSTANCE module = embeddedResources();
  char buffer[8] = "zzzzzzz";
  EXPECT_EQ(LoadStringA(module, 2, buffer, 5), 4);
  EXPECT_STREQ(buffer, "Twen");
  EXPECT_EQ(buffer[5], 'z');
  EXPECT_EQ(LoadStringA(module, 17, buffer, 8), 7); // the second block
  EXPECT_STREQ(buffer, "Sevente");
  EXPECT_EQ(LoadStringA(module, 0xFFFF, buffer, 8), 4); // the last id there is
  for (const UINT missing : {3u, 16u, 40u, 0x10001u}) { // in a block, or no block at all
    EXPECT_EQ(LoadStringA(module, missing, buffer, 8), 0);
    EXPECT_STREQ(buffer, "");
  }
  buffer[0] = 'z';
  EXPECT_EQ(LoadStringA(module, 1, buffer, 0), 0); // no room: nothing written
  EXPECT_EQ(buffer[0], 'z');
  EXPECT_EQ(LoadStringA(module, 1, buffer, 1), 0); // room for the zero alone
  EXPECT_EQ(buffer[0], '\0');
}

TEST(StandInResources, MenusLoadAsWrittenAndOnlyByNumber) {
  HINSTANCE module = embeddedResources();
  HMENU bar = LoadMenuA(module, MAKEINTRESOURCEA(300));
  ASSERT_EQ(GetMenuItemCount(bar), 3);
  EXPECT_EQ(GetMenuState(GetSubMenu(bar, 0), 0, MF_BYPOSITION), UINT{MF_GRAYED});
  EXPECT_EQ(GetMenuItemID(GetSubMenu(bar, 0), 0), 11u);
  EXPECT_FALSE(DestroyMenu(GetSubMenu(bar, 0))); // the bar's own
  EXPECT_EQ(GetMenuState(bar, 1, MF_BYPOSITION), UINT{MF_SEPARATOR});
  EXPECT_EQ(GetMenuState(bar, 2, MF_BYPOSITION), UINT{MF_CHECKED}); // the last: no MF_END
  EXPECT_TRUE(DestroyMenu(bar));
  EXPECT_TRUE(DestroyMenu(LoadMenuA(module, MAKEINTRESOURCEA(310)))); // pop-ups 32 deep
  EXPECT_EQ(LoadMenuA(module, MAKEINTRESOURCEA(311)), nullptr);       // 33: taken for damage
  EXPECT_EQ(LoadMenuA(module, "named"), nullptr);
}

TEST(StandInResources, BothDialogTemplateFormsReadAlike) {
  for (const WORD id : {400, 401}) {
    const auto dialog = winapi::loadDialogTemplate(embeddedResources(), MAKEINTRESOURCEA(id));
    ASSERT_TRUE(dialog) << id;
    EXPECT_EQ(dialog->caption, "Names");
    EXPECT_EQ(dialog->style, DWORD{DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION});
    ASSERT_EQ(dialog->items.size(), 5u);
    const winapi::DialogItem &field = dialog->items[0];
    EXPECT_EQ(field.windowClass + " " + std::to_string(field.id), "Edit 7");
    EXPECT_EQ(field.style & (WS_CHILD | ES_LOWERCASE), WS_CHILD | (id == 400 ? ES_LOWERCASE : 0));
    EXPECT_EQ(dialog->items[1].windowClass + " " + dialog->items[1].text, "Button OK");
    EXPECT_EQ(dialog->items[1].style & 0xF, DWORD{BS_DEFPUSHBUTTON});
    EXPECT_EQ(dialog->items[2].windowClass + " " + std::to_string(dialog->items[2].id),
              "ListBox 8");
    EXPECT_EQ(dialog->items[3].windowClass + " " + dialog->items[3].text, "Static Name");
  }
  const auto plain = winapi::loadDialogTemplate(embeddedResources(), MAKEINTRESOURCEA(402));
  EXPECT_TRUE(plain->items.empty()); // no font, no controls
  EXPECT_FALSE(winapi::loadDialogTemplate(embeddedResources(), MAKEINTRESOURCEA(403)));
}

// Loads everything the test module holds from `module`, destroying what it gets.
void readAll(HINSTANCE module) {
  char text[16];
  LoadStringA(module, 17, text, sizeof text);
  for (const WORD menu : {300, 310, 311}) {
    DestroyMenu(LoadMenuA(module, MAKEINTRESOURCEA(menu)));
  }
  winapi::loadDialogTemplate(module, MAKEINTRESOURCEA(400));
  winapi::loadDialogTemplate(module, MAKEINTRESOURCEA(401));
}

// Every cut of the bytes, and each byte made 0xFF in turn: the sanitizer watches each read,
// and no menu is left behind.
TEST(StandInResources, DamagedBytesAreNeverReadPastTheirEnd) {
  const HINSTANCE__ &whole = *embeddedResources();
  const std::size_t menus = winapi::liveMenuCount();
  const auto extended = winapi::findResource(embeddedResources(), RT_DIALOG, 401);
  const auto extendedEnd =
      static_cast<std::size_t>(extended.data() - whole.bytes) + extended.size();
  for (std::size_t size = 0; size < whole.size; ++size) {
    std::vector<std::byte> cut(whole.bytes, whole.bytes + size);
    HINSTANCE__ module{cut.data(), cut.size()};
    readAll(&module);
    if (size == extendedEnd - 1) { // the dialog lost its last byte: it is gone
      EXPECT_FALSE(winapi::loadDialogTemplate(&module, MAKEINTRESOURCEA(401)));
      EXPECT_TRUE(winapi::loadDialogTemplate(&module, MAKEINTRESOURCEA(400)));
    }
  }
  std::vector<std::byte> bytes(whole.bytes, whole.bytes + whole.size);
  HINSTANCE__ module{bytes.data(), bytes.size()};
  for (std::byte &byte : bytes) {
    const std::byte kept = std::exchange(byte, std::byte{0xFF});
    readAll(&module);
    byte = kept;
  }
  const auto menu = winapi::findResource(embeddedResources(), RT_MENU, 300);
  bytes[static_cast<std::size_t>(menu.data() - whole.bytes)] = std::byte{1}; // another version
  EXPECT_EQ(LoadMenuA(&module, MAKEINTRESOURCEA(300)), nullptr);
  EXPECT_EQ(winapi::liveMenuCount(), menus);
}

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
