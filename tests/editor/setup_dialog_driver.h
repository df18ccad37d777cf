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

// A message box the setup dialog showed, as the user saw it.
struct ShownMessage {
  std::string caption;
  std::string text;
  bool warningIcon = false;
  bool okButtonOnly = false;
};

// The driver of one open setup dialog.
class SetupDialogDriver {
public:
  explicit SetupDialogDriver(HWND dialog) : dialog_(dialog) {}

  // Click "New" or "Edit" under a list; if a name dialog opens, `input` is worked in it.
  // Answer the text the name dialog's field held as it opened, or none when no name
  // dialog opened. Every message box shown is answered with OK.
  std::optional<std::string> clickNew(NameListId list, const NameInput &input);
  std::optional<std::string> clickEdit(NameListId list, const NameInput &input);
  void clickRemove(NameListId list);
  // Selects entry `index` of a list in its shown order; -1 selects none.
  void select(NameListId list, int index);
  void toggle(SetupOption option);
  bool isChecked(SetupOption option) const;
  // The entries of a list as shown, top to bottom.
  std::vector<std::string> names(NameListId list) const;
  // The message boxes shown so far, oldest first.
  std::vector<ShownMessage> messages() const { return messages_; }
  // The window the setup dialog is modal over (not owned by the driver).
  void *owner() const { return GetWindow(dialog_, GW_OWNER); }
  // Close the dialog; nothing else has an effect afterwards.
  void clickOk();
  void clickCancel();

  bool isOpen() const { return IsWindow(dialog_) && !closed_; }
  // The setup dialog, owned by the code that showed it and alive while it is open.
  HWND window() const { return dialog_; }

private:
  // Clicks `button`, which may open a name dialog for `list` or a message box; works it.
  // Answers the name field's text as it opened, or none when no name dialog opened.
  std::optional<std::string> clickOpening(int button, NameListId list, const NameInput &input);
  void workPopup(NameListId list, const NameInput &input, std::optional<std::string> &openedWith);
  void answerMessageBox(HWND box);
  void click(int control);

  HWND dialog_;
  bool closed_ = false;
  std::vector<ShownMessage> messages_;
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
