// The setup dialog and the dialogs over it, worked through their windows.
#include "tests/editor/setup_dialog_driver.h"

#include "editor/resource_ids.h"
#include "tests/editor/deferred_action.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvex::tests {
namespace {

bool isFunctions(NameListId list) {
  return list == NameListId::functions;
}
int listControl(NameListId list) {
  return isFunctions(list) ? IDC_FUNCTION_LIST : IDC_VARIABLE_LIST;
}
int checkBox(SetupOption option) {
  return option == SetupOption::verifyFunctionNames ? IDC_VERIFY_NAMES : IDC_LOOP_UNTIL_RETURN;
}

std::string windowText(HWND window) {
  std::vector<char> text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1);
  GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
  return text.data();
}

std::string className(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

// Sends button `id` of `dialog` the press and release of a left click, the dialog active.
void clickButton(HWND dialog, int id) {
  SetActiveWindow(dialog);
  SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

// Types `keys` over the whole text of an edit field, one character at a time.
void typeOver(HWND field, const std::string &keys) {
  SetFocus(field);
  SendMessageA(field, EM_SETSEL, 0, -1);
  if (keys.empty()) {
    SendMessageA(field, WM_CHAR, VK_BACK, 1);
  }
  for (const char key : keys) {
    SendMessageA(field, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(key)), 1);
  }
}

} // namespace

HWND findOwnedDialog(HWND owner) {
  HWND dialog = nullptr;
  while ((dialog = FindWindowExA(nullptr, dialog, "#32770", nullptr)) != nullptr &&
         GetWindow(dialog, GW_OWNER) != owner) {
  }
  return dialog;
}

std::intptr_t driveSetupDialog(HWND owner, const SetupDialogUser &user,
                               const std::function<std::intptr_t()> &show) {
  DeferredAction work([&] {
    HWND dialog = findOwnedDialog(owner);
    if (dialog == nullptr) {
      ADD_FAILURE() << "no setup dialog over the host's window";
      return;
    }
    SetupDialogDriver driver(dialog);
    user(driver);
    if (driver.isOpen()) {
      driver.clickCancel(); // the user walked away
    }
  });
  const std::intptr_t result = show();
  EXPECT_TRUE(work.ran()) << "the setup dialog did not open";
  return result;
}

std::optional<std::string> SetupDialogDriver::clickNew(NameListId list, const NameInput &input) {
  return clickOpening(isFunctions(list) ? IDC_NEW_FUNCTION : IDC_NEW_VARIABLE, list, input);
}

std::optional<std::string> SetupDialogDriver::clickEdit(NameListId list, const NameInput &input) {
  return clickOpening(isFunctions(list) ? IDC_EDIT_FUNCTION : IDC_EDIT_VARIABLE, list, input);
}

void SetupDialogDriver::clickRemove(NameListId list) {
  // Opens nothing but a message box, if anything: a name dialog would be cancelled.
  clickOpening(isFunctions(list) ? IDC_REMOVE_FUNCTION : IDC_REMOVE_VARIABLE, list,
               NameInput{std::nullopt, false});
}

std::optional<std::string> SetupDialogDriver::clickOpening(int button, NameListId list,
                                                           const NameInput &input) {
  if (!isOpen()) {
    return std::nullopt;
  }
  std::optional<std::string> openedWith;
  DeferredAction popup([&] { workPopup(list, input, openedWith); });
  click(button);
  return openedWith;
}

void SetupDialogDriver::workPopup(NameListId list, const NameInput &input,
                                  std::optional<std::string> &openedWith) {
  HWND popup = findOwnedDialog(dialog_);
  if (popup == nullptr) {
    ADD_FAILURE() << "a message loop ran, but no window opened over the setup dialog";
    return;
  }
  HWND field = GetDlgItem(popup, isFunctions(list) ? IDC_FUNCTION_NAME : IDC_VARIABLE_NAME);
  if (field == nullptr) {
    answerMessageBox(popup);
    return;
  }
  openedWith = windowText(field);
  if (input.keys) {
    typeOver(field, *input.keys);
  }
  clickButton(popup, input.pressOk ? IDOK : IDCANCEL);
}

// Reads a message box as the author sees it (caption, text, icon, buttons) and presses OK.
void SetupDialogDriver::answerMessageBox(HWND box) {
  ShownMessage shown;
  shown.caption = windowText(box);
  const HICON warning = LoadIconA(nullptr, IDI_WARNING);
  std::vector<int> buttons;
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) {
      continue;
    }
    const std::string kind = className(child);
    const auto style = static_cast<DWORD>(GetWindowLongPtrA(child, GWL_STYLE));
    if (kind == "Button") {
      buttons.push_back(GetDlgCtrlID(child));
    } else if (kind == "Static" && (style & SS_TYPEMASK) == SS_ICON) {
      shown.warningIcon =
          reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0)) == warning;
    } else if (kind == "Static" && !windowText(child).empty()) {
      shown.text = windowText(child);
    }
  }
  shown.okButtonOnly = buttons == std::vector<int>{IDOK};
  messages_.push_back(shown);
  if (GetDlgItem(box, IDOK) != nullptr) {
    clickButton(box, IDOK);
  } else {
    ADD_FAILURE() << "a window over the setup dialog without an OK button: " << shown.caption;
    SendMessageA(box, WM_COMMAND, IDCANCEL, 0);
  }
}

void SetupDialogDriver::select(NameListId list, int index) {
  if (isOpen()) {
    SendDlgItemMessageA(dialog_, listControl(list), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
}

void SetupDialogDriver::toggle(SetupOption option) {
  click(checkBox(option));
}

bool SetupDialogDriver::isChecked(SetupOption option) const {
  return IsDlgButtonChecked(dialog_, checkBox(option)) == BST_CHECKED;
}

std::vector<std::string> SetupDialogDriver::names(NameListId list) const {
  HWND box = GetDlgItem(dialog_, listControl(list));
  std::vector<std::string> shown;
  const auto count = SendMessageA(box, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    std::vector<char> text(static_cast<std::size_t>(SendMessageA(box, LB_GETTEXTLEN, i, 0)) + 1);
    SendMessageA(box, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
    shown.emplace_back(text.data());
  }
  return shown;
}

void SetupDialogDriver::clickOk() {
  click(IDOK);
  closed_ = true;
}

void SetupDialogDriver::clickCancel() {
  click(IDCANCEL);
  closed_ = true;
}

void SetupDialogDriver::click(int control) {
  if (!isOpen()) {
    return;
  }
  if (GetDlgItem(dialog_, control) == nullptr) {
    ADD_FAILURE() << "the setup dialog has no control " << control;
    return;
  }
  clickButton(dialog_, control);
}

} // namespace morvex::tests
