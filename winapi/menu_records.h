// What a stand-in menu handle points at, and the record of the menus alive, through which
// every handle is checked before it is read.
#ifndef MORVEX_WINAPI_MENU_RECORDS_H
#define MORVEX_WINAPI_MENU_RECORDS_H

#include <windows.h>

#include <string>
#include <vector>

namespace morvex::winapi {

struct MenuItem {
  UINT flags = 0; // MF_POPUP, MF_SEPARATOR and the state flags
  UINT id = 0;
  std::string text;
  HMENU popup = nullptr; // owned by this item's menu
};

inline constexpr UINT kStateFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_MENUBARBREAK |
                                    MF_MENUBREAK | MF_HILITE | MF_DEFAULT | MF_HELP;

// A new, empty menu, alive until destroyMenu; it belongs to the caller.
HMENU newMenu();
bool isLive(HMENU menu);
// Destroys `menu` and every pop-up under it.
void destroyMenu(HMENU menu);

} // namespace morvex::winapi

struct HMENU__ {
  std::vector<morvex::winapi::MenuItem> items;
  HMENU parent = nullptr; // the menu this one is appended to, which owns it
};

#endif
