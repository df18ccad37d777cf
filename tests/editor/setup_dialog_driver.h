// How a scripted user works an open setup dialog through its windows: BM_CLICK,
// LB_SETCURSEL, WM_CHAR into the name field, OK on every message box. The same calls work
// the stand-in dialogs of Linux and the real ones of Windows.
#ifndef MORVEX_TESTS_EDITOR_SETUP_DIALOG_DRIVER_H
#define MORVEX_TESTS_EDITOR_SETUP_DIALOG_DRIVER_H

#include "editor/setup_dialog_logic.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace morvex::tests {

using editor::NameListId;
using editor::SetupOption;

// What the user does in a name dialog once it is open.
struct NameInput {
  // Typed over the whole field, one key at a time; none leaves the field as it opened.
  std::optional<std::string> keys;
  // "OK", else "Cancel".
  bool pressOk = true;
};

// The driver of one open setup dialog. A window that opens over it while it is worked is
// worked at once: a name dialog with the NameInput given, a message box with OK (it must
// be a warning captioned "Error" with an OK button alone, or the test fails).
class SetupDialogDriver {
public:
  explicit SetupDialogDriver(HWND dialog) : dialog_(dialog) {}

  // Click "New", "Edit" or "Remove" under a list.
  void clickNew(NameListId list, const NameInput &input);
  void clickEdit(NameListId list, const NameInput &input);
  void clickRemove(NameListId list);
  // Selects entry `index` of a list in its shown order; -1 selects none.
  void select(NameListId list, int index);
  void toggle(SetupOption option);
  // What opened over the dialog so far, oldest first: a name dialog as the text its field
  // opened with, in brackets ("[walk]"), a message box as its text.
  const std::vector<std::string> &shown() const { return shown_; }
  // Close the dialog; nothing else has an effect afterwards.
  void clickOk();
  void clickCancel();

  bool isOpen() const { return IsWindow(dialog_) && !closed_; }
  // The setup dialog, owned by the code that showed it and alive while it is open.
  HWND window() const { return dialog_; }

private:
  // Clicks `button`, which may open a name dialog (whose field is `field`) or a message box.
  void clickOpening(int button, int field, const NameInput &input);
  void click(int control);

  HWND dialog_;
  bool closed_ = false;
  std::vector<std::string> shown_;
};

// A user working one setup dialog from the moment it is open.
using SetupDialogUser = std::function<void(SetupDialogDriver &dialog)>;

// Shows a setup dialog through `show`, which must open it modally over `owner`, and has
// `user` work it once it is up. A user who leaves it open has it cancelled. Answers what
// `show` answered; a dialog that never opened fails the test.
std::intptr_t driveSetupDialog(HWND owner, const SetupDialogUser &user,
                               const std::function<std::intptr_t()> &show);

// The open dialog box of this thread owned by `owner` (a dialog over it), or null; owned
// by the code that showed it.
HWND findOwnedDialog(HWND owner);

} // namespace morvex::tests

#endif
