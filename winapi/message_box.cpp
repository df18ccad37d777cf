// MessageBoxA: a modal dialog of an icon, the text and its buttons; and the system's icons.
#include "winapi/window_records.h"

#include <array>

// A system icon is only its number; LoadIconA answers the address of one of the records below, so
// the same name always gives the same handle.
struct HICON__ {
  WORD id;
};

namespace morvex::winapi {
namespace {

constexpr int kIconId = 20;
constexpr int kTextId = 0xFFFF;
constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;

// The icons LoadIconA can answer, each matched by its number against an integer name.
std::array<HICON__, 4> systemIcons{{{32513}, {32514}, {32515}, {32516}}};

// On WM_INITDIALOG, lParam is the icon handle MessageBoxA passed to runModalDialog, handed on to
// the icon static. Any command ends the box with its id, except that IDCANCEL in a box with no
// Cancel button ends it as IDOK.
INT_PTR CALLBACK boxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SendDlgItemMessageA(box, kIconId, STM_SETICON, static_cast<WPARAM>(lParam), 0);
  } else if (message == WM_COMMAND) {
    const bool escapeToOk = LOWORD(wParam) == IDCANCEL && GetDlgItem(box, IDCANCEL) == nullptr;
    EndDialog(box, escapeToOk ? IDOK : LOWORD(wParam));
  }
  return TRUE;
}

DialogTemplate boxTemplate(LPCSTR text, LPCSTR caption, UINT type) {
  DialogTemplate box{
      WS_POPUP | WS_CAPTION | DS_MODALFRAME, caption == nullptr ? "Error" : caption, {}};
  // Any bit in the icon nibble adds the icon control, which is sent a null icon when the bits
  // match none of the four icons.
  if ((type & 0xF0) != 0) {
    box.items.push_back({"Static", "", kIconId, kShown | SS_ICON});
  }
  box.items.push_back({"Static", text == nullptr ? "" : text, kTextId, kShown});
  box.items.push_back({"Button", "OK", IDOK, kShown | BS_DEFPUSHBUTTON});
  // Only MB_OKCANCEL adds Cancel; every other button type shows OK alone.
  if ((type & 0xF) == MB_OKCANCEL) {
    box.items.push_back({"Button", "Cancel", IDCANCEL, kShown});
  }
  return box;
}

} // namespace
} // namespace morvex::winapi

extern "C" {

// Answers the id the box ended with, -1 when it could not be shown, and 0 when building it throws.
int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) try {
  using namespace morvex::winapi;
  const UINT icon = type & 0xF0;
  const HICON shown = icon == MB_ICONHAND          ? LoadIconA(nullptr, IDI_HAND)
                      : icon == MB_ICONQUESTION    ? LoadIconA(nullptr, IDI_QUESTION)
                      : icon == MB_ICONEXCLAMATION ? LoadIconA(nullptr, IDI_EXCLAMATION)
                      : icon == MB_ICONASTERISK    ? LoadIconA(nullptr, IDI_ASTERISK)
                                                   : nullptr;
  return static_cast<int>(runModalDialog(boxTemplate(text, caption, type), owner, &boxProcedure,
                                         reinterpret_cast<LPARAM>(shown)));
} catch (...) {
  return 0;
}

HICON WINAPI LoadIconA(HINSTANCE module, LPCSTR name) {
  for (HICON__ &icon : morvex::winapi::systemIcons) {
    if (module == nullptr && IS_INTRESOURCE(name) && LOWORD(name) == icon.id) {
      return &icon;
    }
  }
  return nullptr;
}

} // extern "C"
