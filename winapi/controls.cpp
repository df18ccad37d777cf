// Messages to the stand-in windows: a dialog hands them to its procedure, an edit field
// takes typed keys (lower-cased with ES_LOWERCASE, up to its limit), a button clicks, a
// static control holds an icon.
#include "winapi/window_records.h"

#include <utility>

namespace morvex::winapi {

// An edit field answers 0 to every message it takes here, as a Windows edit field does.
LRESULT sendToEdit(HWND field, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
  case EM_LIMITTEXT:
    field->limit = wParam == 0 ? 0x7FFFFFFE : wParam;
    break;
  case EM_SETSEL: // only a whole selection is kept: the next key replaces the text
    field->allSelected = wParam == 0 && !field->text.empty();
    break;
  case WM_CHAR:
    if (std::exchange(field->allSelected, false)) {
      field->text.clear();
    }
    if (wParam == VK_BACK) {
      if (!field->text.empty()) {
        field->text.pop_back();
      }
    } else if (field->text.size() < field->limit) {
      const auto key = static_cast<char>(wParam);
      field->text.push_back((field->style & ES_LOWERCASE) != 0 ? lowerCaseLetter(key) : key);
    }
    break;
  }
  return 0;
}

LRESULT sendToButton(HWND button, UINT message, WPARAM wParam, LPARAM) {
  const DWORD kind = button->style & 0xF;
  const bool checkBox = kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX;
  switch (message) {
  case BM_GETCHECK:
    return checkBox && button->checked ? BST_CHECKED : BST_UNCHECKED;
  case BM_SETCHECK:
    button->checked = checkBox && wParam == BST_CHECKED;
    break;
  case BM_CLICK:
    if (kind == BS_AUTOCHECKBOX) {
      button->checked = !button->checked;
    }
    return SendMessageA(button->dialog, WM_COMMAND,
                        MAKEWPARAM(static_cast<WORD>(button->id), BN_CLICKED),
                        reinterpret_cast<LPARAM>(button));
  }
  return 0; // BM_SETCHECK's answer too
}

} // namespace morvex::winapi

extern "C" {

LRESULT WINAPI SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  using namespace morvex::winapi;
  if (!isLiveWindow(window)) {
    return 0;
  }
  if (message == WM_SETTEXT) { // as given: a field's case and limit apply to typed keys
    window->text = lParam == 0 ? "" : reinterpret_cast<const char *>(lParam);
    window->allSelected = false;
    return TRUE;
  }
  if (window->dialog == nullptr) { // a dialog: each is made with its procedure
    return window->procedure(window, message, wParam, lParam);
  }
  if (window->windowClass == "ListBox") {
    return sendToListBox(window, message, wParam, lParam);
  }
  if (window->windowClass == "Edit") {
    return sendToEdit(window, message, wParam, lParam);
  }
  if (window->windowClass == "Static") { // an icon's picture
    if (message == STM_SETICON) {
      return reinterpret_cast<LRESULT>(
          std::exchange(window->icon, reinterpret_cast<HICON>(wParam)));
    }
    return message == STM_GETICON ? reinterpret_cast<LRESULT>(window->icon) : 0;
  }
  return window->windowClass == "Button" ? sendToButton(window, message, wParam, lParam) : 0;
}

LRESULT WINAPI SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam,
                                   LPARAM lParam) {
  return SendMessageA(GetDlgItem(dialog, id), message, wParam, lParam);
}

BOOL WINAPI CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND button = GetDlgItem(dialog, id);
  SendMessageA(button, BM_SETCHECK, check, 0);
  return button != nullptr ? TRUE : FALSE;
}

UINT WINAPI IsDlgButtonChecked(HWND dialog, int id) {
  return static_cast<UINT>(SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0));
}

} // extern "C"
