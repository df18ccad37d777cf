// The setup dialog and the dialogs over it, worked through their windows.
#include "tests/editor/setup_dialog_driver.h"

#include "editor/resource_ids.h"
#include "tests/editor/deferred_action.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvex::tests {
namespace {

// The controls of one list: the list box, its buttons, and its name dialog's field.
struct ListControls {
  int list, newButton, editButton, removeButton, nameField;
};

const ListControls &controlsOf(NameListId list) {
  static constexpr ListControls kFunctions{IDC_FUNCTION_LIST, IDC_NEW_FUNCTION, IDC_EDIT_FUNCTION,
                                           IDC_REMOVE_FUNCTION, IDC_FUNCTION_NAME};
  static constexpr ListControls kVariables{IDC_VARIABLE_LIST, IDC_NEW_VARIABLE, IDC_EDIT_VARIABLE,
                                           IDC_REMOVE_VARIABLE, IDC_VARIABLE_NAME};
  return list == NameListId::functions ? kFunctions : kVariables;
}

std::string windowText(HWND window) {
  std::vector<char> text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1);
  GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
  return text.data();
}

// Sends button `id` of `dialog` the press and release of a left click, the dialog active.
void clickButton(HWND dialog, int id) {
  SetActiveWindow(dialog);
  SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

// The text of message box `box`, checked to be a warning captioned "Error" with an OK
// button alone.
std::string readMessageBox(HWND box) {
  std::string text;
  bool warning = false;
  std::vector<int> buttons;
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char kind[16] = {};
    GetClassNameA(child, kind, sizeof kind);
    const auto style = static_cast<DWORD>(GetWindowLongPtrA(child, GWL_STYLE));
    if (!IsWindowVisible(child)) {
      continue;
    } else if (std::string(kind) == "Button") {
      buttons.push_back(GetDlgCtrlID(child));
    } else if ((style & SS_TYPEMASK) == SS_ICON) {
      warning = reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0)) ==
                LoadIconA(nullptr, IDI_WARNING);
    } else if (std::string(kind) == "Static" && !windowText(child).empty()) {
      text = windowText(child);
    }
  }
  EXPECT_EQ(windowText(box), editor::kErrorCaption) << text;
  EXPECT_TRUE(warning) << text;
  EXPECT_EQ(buttons, std::vector<int>{IDOK}) << text;
  return text;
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

void SetupDialogDriver::clickNew(NameListId list, const NameInput &input) {
  clickOpening(controlsOf(list).newButton, controlsOf(list).nameField, input);
}

void SetupDialogDriver::clickEdit(NameListId list, const NameInput &input) {
  clickOpening(controlsOf(list).editButton, controlsOf(list).nameField, input);
}

void SetupDialogDriver::clickRemove(NameListId list) {
  // Opens a message box, if anything: a name dialog would be cancelled.
  clickOpening(controlsOf(list).removeButton, controlsOf(list).nameField, {std::nullopt, false});
}

void SetupDialogDriver::clickOpening(int button, int field, const NameInput &input) {
  DeferredAction popup([&] {
    HWND over = findOwnedDialog(dialog_);
    HWND name = GetDlgItem(over, field);
    if (name == nullptr) {
      shown_.push_back(readMessageBox(over));
      SendMessageA(over, WM_COMMAND, IDOK, 0);
      return;
    }
    shown_.push_back("[" + windowText(name) + "]");
    if (input.keys) {
      SetFocus(name);
      SendMessageA(name, EM_SETSEL, 0, -1);
      for (const char key : *input.keys) {
        SendMessageA(name, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(key)), 1);
      }
    }
    clickButton(over, input.pressOk ? IDOK : IDCANCEL);
  });
  click(button);
}

void SetupDialogDriver::select(NameListId list, int index) {
  if (isOpen()) {
    SendDlgItemMessageA(dialog_, controlsOf(list).list, LB_SETCURSEL, static_cast<WPARAM>(index),
                        0);
  }
}

void SetupDialogDriver::toggle(SetupOption option) {
  click(option == SetupOption::verifyFunctionNames ? IDC_VERIFY_NAMES : IDC_LOOP_UNTIL_RETURN);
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
  EXPECT_NE(GetDlgItem(dialog_, control), nullptr) << "the setup dialog has no control " << control;
  clickButton(dialog_, control);
}

} // namespace morvex::tests
