// LoadMenuA: a menu template is a header (version 0, then the size of what follows it) and
// the items, each its flags, its command unless it opens a pop-up, and its text; a pop-up's
// items follow it, and MF_END marks the last item of each level.
#include "winapi/byte_reader.h"
#include "winapi/menu_records.h"
#include "winapi/resources.h"

namespace morvex::winapi {
namespace {

constexpr WORD kLastItem = 0x80; // MF_END
constexpr int kDeepestPopup = 32;

// Reads one level of items into `menu`; false when the template is damaged.
bool readItems(ByteReader &reader, HMENU menu, int depth) {
  if (depth > kDeepestPopup) {
    return false;
  }
  WORD flags = 0;
  do {
    flags = reader.word();
    MenuItem item;
    item.id = (flags & MF_POPUP) != 0 ? 0 : reader.word();
    item.text = reader.text();
    if (!reader.ok()) {
      return false;
    }
    // An item with no flags, command or text is how the template writes a separator.
    const bool separator = (flags & ~kLastItem) == 0 && item.id == 0 && item.text.empty();
    item.flags = separator ? MF_SEPARATOR : (flags & (MF_POPUP | (kStateFlags & ~MF_HILITE)));
    menu->items.reserve(menu->items.size() + 1); // so the pop-up below always finds its place
    if ((flags & MF_POPUP) != 0) {
      item.popup = newMenu();
      item.popup->parent = menu;
    }
    menu->items.push_back(std::move(item));
    if (HMENU popup = menu->items.back().popup; popup != nullptr) {
      if (!readItems(reader, popup, depth + 1)) {
        return false;
      }
    }
  } while ((flags & kLastItem) == 0);
  return true;
}

} // namespace
} // namespace morvex::winapi

extern "C" HMENU WINAPI LoadMenuA(HINSTANCE module, LPCSTR name) {
  using namespace morvex::winapi;
  if (!IS_INTRESOURCE(name)) {
    return nullptr;
  }
  ByteReader reader(
      findResource(module, RT_MENU, static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name))));
  const WORD version = reader.word();
  const WORD headerRest = reader.word();
  reader.take(headerRest);
  if (!reader.ok() || version != 0) {
    return nullptr;
  }
  HMENU menu = nullptr;
  try {
    menu = newMenu();
    if (readItems(reader, menu, 0)) {
      return menu;
    }
  } catch (...) {
  }
  if (menu != nullptr) {
    destroyMenu(menu);
  }
  return nullptr;
}
