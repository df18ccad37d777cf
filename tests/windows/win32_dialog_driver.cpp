// The real dialogs, worked through their windows.
#include "tests/windows/win32_dialog_driver.h"

#include "tests/windows/deferred_action.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvex::tests {
namespace {

using editor::NameListId;
using editor::SetupOption;

// The controls of the setup and name dialogs, by the numbers the host knows them by.
constexpr int kFunctionList = 20007;
constexpr int kVariableList = 20008;
constexpr int kFunctionNameField = 20009;
constexpr int kVariableNameField = 20011;
constexpr int kNewFunction = 20013;
constexpr int kEditFunction = 20014;
constexpr int kNewVariable = 20015;
constexpr int kEditVariable = 20016;
constexpr int kRemoveFunction = 20017;
constexpr int kRemoveVariable = 20018;
constexpr int kVerifyNames = 20020;
constexpr int kLoopUntilReturn = 20021;

// Any list other than `functions` is treated as the variables list by the helpers below.
bool isFunctions(NameListId list) {
  return list == NameListId::functions;
}
int listControl(NameListId list) {
  return isFunctions(list) ? kFunctionList : kVariableList;
}
int nameField(NameListId list) {
  return isFunctions(list) ? kFunctionNameField : kVariableNameField;
}

// The buffer holds the reported length plus one for the terminator, e.g. 3 chars for "OK"; the
// string stops at the first null if fewer were copied.
std::string windowText(HWND window) {
  std::vector<char> text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1);
  GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
  return text.data();
}

// Names longer than 63 characters are cut off; callers compare only against short class names.
std::string className(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

// Window enumeration calls back in Windows' own convention (stdcall on 32-bit Windows),
// which a lambda cannot have.
BOOL CALLBACK collectChild(HWND child, LPARAM list) {
  // `list` carries the address of the caller's vector; returning TRUE keeps the enumeration going,
  // so every child is collected.
  reinterpret_cast<std::vector<HWND> *>(list)->push_back(child);
  return TRUE;
}

// EnumChildWindows also visits children of children, so the result holds every descendant window,
// not just direct children.
std::vector<HWND> children(HWND parent) {
  std::vector<HWND> found;
  EnumChildWindows(parent, &collectChild, reinterpret_cast<LPARAM>(&found));
  return found;
}

// `found` stays null when no window matches.
struct DialogSearch {
  HWND owner;
  HWND found;
};

BOOL CALLBACK matchOwnedDialog(HWND window, LPARAM state) {
  auto &search = *reinterpret_cast<DialogSearch *>(state);
  // "#32770" is the system dialog class, which message boxes also use, so this matches both name
  // dialogs and message boxes; returning FALSE stops at the first match in enumeration order.
  if (GetWindow(window, GW_OWNER) == search.owner && className(window) == "#32770") {
    search.found = window;
    return FALSE;
  }
  return TRUE;
}

// Sends a button the press and release of a left click.
void clickButton(HWND button) {
  // The button's top-level window is activated first, so the click arrives with its dialog active,
  // as a user's click would.
  SetActiveWindow(GetAncestor(button, GA_ROOT));
  SendMessageA(button, BM_CLICK, 0, 0);
}

// Types `keys` over the whole text of an edit field, one character at a time.
void typeOver(HWND field, const std::string &keys) {
  SetFocus(field);
  // Selecting everything makes the first typed character replace the old text; with no keys, a
  // backspace deletes the selection and leaves the field empty.
  SendMessageA(field, EM_SETSEL, 0, -1);
  if (keys.empty()) {
    SendMessageA(field, WM_CHAR, VK_BACK, 1);
  }
  for (const char key : keys) {
    // Going through unsigned char keeps bytes above 127 from being sign-extended into a huge
    // WPARAM; the lParam of 1 is a repeat count of one.
    SendMessageA(field, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(key)), 1);
  }
}

} // namespace

// Only this thread's top-level windows are searched, since the modal dialog is created on the
// thread that called show().
HWND findOwnedDialog(HWND owner) {
  DialogSearch search{owner, nullptr};
  EnumThreadWindows(GetCurrentThreadId(), &matchOwnedDialog, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::intptr_t driveSetupDialog(HWND owner, const SetupDialogUser &user,
                               const std::function<std::intptr_t()> &show) {
  // The author's script runs inside this work; if the script leaves the dialog open, Cancel is
  // clicked so the modal call in show() can return.
  DeferredAction work([&] {
    HWND dialog = findOwnedDialog(owner);
    if (dialog == nullptr) {
      ADD_FAILURE() << "no setup dialog over the host's window";
      return;
    }
    Win32SetupDialogDriver driver(dialog);
    user(driver);
    if (driver.isOpen()) {
      driver.clickCancel(); // the user walked away
    }
  });
  // The result is show()'s own return value, such as CreateObject's answer in the loaded-DLL test.
  const std::intptr_t result = show();
  EXPECT_TRUE(work.ran()) << "the setup dialog did not open";
  return result;
}

// The result is the text the name field held when its dialog opened, or nullopt when no name
// dialog came up or the setup dialog was already closed.
std::optional<std::string> Win32SetupDialogDriver::clickNew(NameListId list,
                                                            const NameInput &input) {
  return clickOpening(isFunctions(list) ? kNewFunction : kNewVariable, list, input);
}

std::optional<std::string> Win32SetupDialogDriver::clickEdit(NameListId list,
                                                             const NameInput &input) {
  return clickOpening(isFunctions(list) ? kEditFunction : kEditVariable, list, input);
}

void Win32SetupDialogDriver::clickRemove(NameListId list) {
  // Opens nothing but a message box, if anything: a name dialog would be cancelled.
  clickOpening(isFunctions(list) ? kRemoveFunction : kRemoveVariable, list,
               NameInput{std::nullopt, false});
}

std::optional<std::string> Win32SetupDialogDriver::clickOpening(int button, NameListId list,
                                                                const NameInput &input) {
  if (!isOpen()) {
    return std::nullopt;
  }
  std::optional<std::string> openedWith;
  // The popup handler is created before the click, so it is in place for whatever window the click
  // opens; it fills `openedWith` by reference.
  DeferredAction popup([&] { workPopup(list, input, openedWith); });
  click(button);
  return openedWith;
}

void Win32SetupDialogDriver::workPopup(NameListId list, const NameInput &input,
                                       std::optional<std::string> &openedWith) {
  HWND popup = findOwnedDialog(dialog_);
  if (popup == nullptr) {
    ADD_FAILURE() << "a message loop ran, but no window opened over the setup dialog";
    return;
  }
  // A popup without this list's name field is taken for a message box and answered as one.
  HWND field = GetDlgItem(popup, nameField(list));
  if (field == nullptr) {
    answerMessageBox(popup);
    return;
  }
  openedWith = windowText(field);
  // Without keys the field keeps its text; OK or Cancel is then pressed as `input` asks.
  if (input.keys) {
    typeOver(field, *input.keys);
  }
  clickButton(GetDlgItem(popup, input.pressOk ? IDOK : IDCANCEL));
}

// Reads a message box as the author sees it (caption, text, icon, buttons) and presses OK.
void Win32SetupDialogDriver::answerMessageBox(HWND box) {
  ShownMessage shown;
  shown.caption = windowText(box);
  // System icons loaded with a null instance share one handle, so comparing handles identifies the
  // warning icon.
  const HICON warning = LoadIconA(nullptr, IDI_WARNING);
  std::vector<int> buttons;
  for (HWND child : children(box)) {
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
  // This holds only when exactly one visible button exists and its id is IDOK.
  shown.okButtonOnly = buttons == std::vector<int>{IDOK};
  messages_.push_back(shown);
  HWND ok = GetDlgItem(box, IDOK);
  if (ok != nullptr) {
    clickButton(ok);
  } else {
    ADD_FAILURE() << "a window over the setup dialog without an OK button: " << shown.caption;
    // Sending IDCANCEL closes a box that has no OK button, so the click that opened it can return.
    SendMessageA(box, WM_COMMAND, IDCANCEL, 0);
  }
}

void Win32SetupDialogDriver::select(NameListId list, int index) {
  if (isOpen()) {
    // An index of -1 clears the selection; LB_SETCURSEL sends the dialog no selection-change
    // notification.
    SendDlgItemMessageA(dialog_, listControl(list), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
}

void Win32SetupDialogDriver::toggle(SetupOption option) {
  // Each click flips the box; any option other than verifyFunctionNames clicks the loop box.
  click(option == SetupOption::verifyFunctionNames ? kVerifyNames : kLoopUntilReturn);
}

bool Win32SetupDialogDriver::isChecked(SetupOption option) const {
  const int box = option == SetupOption::verifyFunctionNames ? kVerifyNames : kLoopUntilReturn;
  return IsDlgButtonChecked(dialog_, box) == BST_CHECKED;
}

std::vector<std::string> Win32SetupDialogDriver::names(NameListId list) const {
  HWND box = GetDlgItem(dialog_, listControl(list));
  std::vector<std::string> shown;
  const auto count = SendMessageA(box, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    // LB_GETTEXTLEN excludes the terminator, hence the extra byte.
    std::vector<char> text(static_cast<std::size_t>(SendMessageA(box, LB_GETTEXTLEN, i, 0)) + 1);
    SendMessageA(box, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
    shown.emplace_back(text.data());
  }
  return shown;
}

void *Win32SetupDialogDriver::owner() const {
  return GetWindow(dialog_, GW_OWNER);
}

void Win32SetupDialogDriver::clickOk() {
  click(IDOK);
  // `closed_` is set even when the click found no OK button.
  closed_ = true;
}

void Win32SetupDialogDriver::clickCancel() {
  click(IDCANCEL);
  closed_ = true;
}

void Win32SetupDialogDriver::click(int control) {
  // Clicks do nothing once the dialog is closed, so actions after OK or Cancel are ignored.
  if (!isOpen()) {
    return;
  }
  HWND button = GetDlgItem(dialog_, control);
  if (button == nullptr) {
    ADD_FAILURE() << "the setup dialog has no control " << control;
    return;
  }
  clickButton(button);
}

} // namespace morvex::tests
