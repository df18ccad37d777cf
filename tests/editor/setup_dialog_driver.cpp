// The setup dialog and the dialogs over it, worked through their windows.
#include "tests/editor/setup_dialog_driver.h"

#include "editor/resource_ids.h"
#include "editor/setup_dialog_logic.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace morvex::tests {
namespace {

// The actions waiting for their timer to fire, by timer.
std::map<UINT_PTR, const std::function<void()> *> waiting;

// Kills the timer before running the action, so each action runs at most once even when its own
// modal loops dispatch further timer messages. Extracting the entry lets runInModalLoop see that
// the action ran.
void CALLBACK fireWaiting(HWND, UINT, UINT_PTR timer, DWORD) {
  EXPECT_TRUE(KillTimer(nullptr, timer));
  if (const auto node = waiting.extract(timer)) {
    (*node.mapped())();
  }
}

// The controls of each list, functions first: the list box, its buttons, and its name
// dialog's field.
struct ListControls {
  int list, newButton, editButton, removeButton, nameField;
};
// Index 0 is the functions list and index 1 the variables list; play picks 0 for "f" and 1 for any
// other list word.
constexpr ListControls kLists[] = {{IDC_FUNCTION_LIST, IDC_NEW_FUNCTION, IDC_EDIT_FUNCTION,
                                    IDC_REMOVE_FUNCTION, IDC_FUNCTION_NAME},
                                   {IDC_VARIABLE_LIST, IDC_NEW_VARIABLE, IDC_EDIT_VARIABLE,
                                    IDC_REMOVE_VARIABLE, IDC_VARIABLE_NAME}};

std::string windowText(HWND window) {
  // One extra byte is needed for the terminating zero; for an empty window the one-byte buffer
  // gives "".
  std::vector<char> text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1);
  GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
  return text.data();
}

// Sends button `id` of `dialog` the press and release of a left click, the dialog active.
void clickButton(HWND dialog, int id) {
  EXPECT_NE(GetDlgItem(dialog, id), nullptr) << "a dialog without control " << id;
  SetActiveWindow(dialog);
  SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

// The text of message box `box`, checked to be a warning captioned "Error" with an OK
// button alone.
std::string readMessageBox(HWND box) {
  std::string text;
  bool warning = false;
  std::vector<int> buttons;
  // Children are walked in z-order and hidden ones are skipped; the text ends as that of the last
  // visible static with non-empty text.
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char kind[16] = {};
    GetClassNameA(child, kind, sizeof kind);
    const auto style = static_cast<DWORD>(GetWindowLongPtrA(child, GWL_STYLE));
    if (!IsWindowVisible(child)) {
      continue;
    } else if (std::string(kind) == "Button") {
      buttons.push_back(GetDlgCtrlID(child));
    } else if ((style & SS_TYPEMASK) == SS_ICON) {
      const auto icon = reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0));
      // It counts as a warning only if the shown icon is the very handle LoadIconA gives for
      // IDI_WARNING; a missing icon is no warning.
      warning = icon != nullptr && icon == LoadIconA(nullptr, IDI_WARNING);
    } else if (std::string(kind) == "Static" && !windowText(child).empty()) {
      text = windowText(child);
    }
  }
  EXPECT_EQ(windowText(box), editor::kErrorCaption) << text;
  EXPECT_TRUE(warning) << text;
  // There must be exactly one visible button, and it must be IDOK.
  EXPECT_EQ(buttons, std::vector<int>{IDOK}) << text;
  return text;
}

} // namespace

#if defined(_WIN32)
HostWindow::HostWindow()
    : window_(CreateWindowExA(0, "STATIC", "Host", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr,
                              nullptr, GetModuleHandleA(nullptr), nullptr)) {
  EXPECT_NE(window_, nullptr) << "CreateWindowExA failed: " << GetLastError();
}
HostWindow::~HostWindow() {
  DestroyWindow(window_);
}
#else
HostWindow::HostWindow() : window_(reinterpret_cast<HWND>(this)) {
}
HostWindow::~HostWindow() = default;
#endif

bool runInModalLoop(const std::function<void()> &opening, const std::function<void()> &action) {
  // A thread timer with no window fires in whatever message loop this thread runs next, including
  // the loop of the modal window that opening shows.
  const UINT_PTR timer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, &fireWaiting);
  EXPECT_NE(timer, 0u) << "SetTimer failed";
  // Only the address of action is kept; the erase below removes it before action goes out of
  // scope.
  waiting[timer] = &action;
  opening();
  // The entry is already gone if fireWaiting ran the action. Otherwise opening returned without
  // any loop firing, so the timer is killed and no later loop can reach the dead action.
  if (waiting.erase(timer) == 0) {
    return true;
  }
  KillTimer(nullptr, timer);
  return false;
}

HWND findOwnedDialog(HWND owner) {
  HWND dialog = nullptr;
  // The "#32770" class covers both dialog boxes and message boxes. The walk continues until one is
  // owned by owner, and yields null if none is.
  while ((dialog = FindWindowExA(nullptr, dialog, "#32770", nullptr)) != nullptr &&
         GetWindow(dialog, GW_OWNER) != owner) {
  }
  return dialog;
}

std::intptr_t driveSetupDialog(HWND owner, const std::function<void(SetupDialogDriver &)> &user,
                               const std::function<std::intptr_t()> &show) {
  const auto work = [&] {
    HWND dialog = findOwnedDialog(owner);
    if (dialog == nullptr) {
      ADD_FAILURE() << "no setup dialog over the host's window";
      return;
    }
    SetupDialogDriver driver(dialog);
    user(driver);
    // This does nothing if the user already closed the dialog, because play stops once isOpen is
    // false.
    driver.play("cancel"); // unless the user closed it, the user walked away
  };
  std::intptr_t result = 0;
  EXPECT_TRUE(runInModalLoop([&] { result = show(); }, work)) << "the setup dialog did not open";
  return result;
}

void SetupDialogDriver::play(const std::string &script) {
  std::istringstream steps(script);
  // For example, "new f Gamma; ok" runs " new f Gamma" (verb "new", list "f", keys "Gamma") and
  // then clicks OK; any step after a close is never read.
  for (std::string step; std::getline(steps, step, ';') && isOpen();) {
    std::istringstream words(step);
    std::string verb, list, keys, cancel;
    words >> verb >> list;
    // For toggle, the list word is "verify" or "loop", which selects the variables row, but that
    // row goes unused there.
    const ListControls &controls = kLists[list == "f" ? 0 : 1];
    const bool typed = static_cast<bool>(words >> keys);
    // A fourth word of any spelling presses Cancel instead of OK.
    const bool pressOk = !(words >> cancel);
    if (verb == "new" || verb == "edit" || verb == "remove") {
      const int button = verb == "new"    ? controls.newButton
                         : verb == "edit" ? controls.editButton
                                          : controls.removeButton;
      clickOpening(button, controls.nameField, typed ? std::optional(keys) : std::nullopt, pressOk);
    } else if (verb == "select") {
      // "-1" becomes -1 cast to WPARAM, which LB_SETCURSEL takes as clearing the selection. A step
      // with no index makes std::stoi throw.
      SendDlgItemMessageA(dialog_, controls.list, LB_SETCURSEL,
                          static_cast<WPARAM>(std::stoi(keys)), 0);
    } else if (verb == "toggle") {
      clickButton(dialog_, list == "verify" ? IDC_VERIFY_NAMES : IDC_LOOP_UNTIL_RETURN);
    } else if (verb == "ok" || verb == "cancel") {
      clickButton(dialog_, verb == "ok" ? IDOK : IDCANCEL);
      // Set here so that isOpen turns false even while the window still exists.
      closed_ = true;
    } else if (!verb.empty()) {
      ADD_FAILURE() << "no such step: " << step;
    }
  }
}

void SetupDialogDriver::clickOpening(int button, int field, const std::optional<std::string> &keys,
                                     bool pressOk) {
  const auto workPopup = [&] {
    HWND over = findOwnedDialog(dialog_);
    HWND name = GetDlgItem(over, field);
    // A popup with no name field is taken as a message box: its text is recorded and it is closed
    // with OK.
    if (name == nullptr) {
      shown_.push_back(readMessageBox(over));
      SendMessageA(over, WM_COMMAND, IDOK, 0);
      return;
    }
    shown_.push_back("[" + windowText(name) + "]");
#if defined(_WIN32) // the stand-ins keep no keyboard focus
    EXPECT_EQ(GetFocus(), name) << "the name dialog opens with its field ready for keys";
#endif
    if (keys) {
      SetFocus(name);
      // Selecting all text first makes the typed keys replace the name the field opened with.
      SendMessageA(name, EM_SETSEL, 0, -1);
      for (const char key : *keys) {
        SendMessageA(name, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(key)), 1);
      }
      EXPECT_LE(windowText(name).size(), 25u) << "a name field takes at most 25 characters";
    }
    clickButton(over, pressOk ? IDOK : IDCANCEL);
  };
  // The result is ignored, since a button that opens nothing, such as Remove with a selection,
  // leaves workPopup unrun.
  runInModalLoop([&] { clickButton(dialog_, button); }, workPopup);
}

} // namespace morvex::tests
