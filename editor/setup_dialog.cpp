// The setup and name dialogs: the module's dialog resources, run modally, with their
// buttons handed to the dialog logic.
#include "editor/setup_dialog.h"

#include "editor/module.h"
#include "editor/resource_ids.h"
#include "editor/setup_dialog_logic.h"

#include <windows.h>

#include <string>
#include <vector>

namespace morvex::editor {

namespace {

// What the dialog procedures end their dialogs with. Neither is 0 or -1, which
// DialogBoxParamA answers when it could not show the dialog at all.
constexpr INT_PTR kClosedWithOk = 1;
constexpr INT_PTR kClosedWithCancel = 2;

// Runs one message's work for a dialog procedure. Nothing may unwind through the system's
// dialog code: a step that runs out of memory closes the dialog as cancelled, which leaves
// the block (or the name) as it was.
template <class Work>
INT_PTR handleGuarded(HWND dialog, Work &&work) noexcept {
  try {
    return work();
  } catch (...) {
    EndDialog(dialog, kClosedWithCancel);
    return TRUE;
  }
}

// Every list other than the function list maps to the variable list's control.
int listControl(NameListId list) {
  return list == NameListId::functions ? IDC_FUNCTION_LIST : IDC_VARIABLE_LIST;
}

// Every option other than verifyFunctionNames maps to the loop-until-return check box.
int checkControl(SetupOption option) {
  return option == SetupOption::verifyFunctionNames ? IDC_VERIFY_NAMES : IDC_LOOP_UNTIL_RETURN;
}

// Text of a control, as long as it is.
std::string controlText(HWND control) {
  // GetWindowTextLengthA gives the length without the terminating zero, so one more byte is
  // reserved for it. Returning text.data() then builds the string up to that zero.
  std::vector<char> text(static_cast<std::size_t>(GetWindowTextLengthA(control)) + 1);
  GetWindowTextA(control, text.data(), static_cast<int>(text.size()));
  return text.data();
}

// What a name dialog works on; it lives on the stack of runNameDialog for the dialog's run.
struct NameDialogState {
  // Control identifier of the dialog's edit field, chosen per list by runNameDialog.
  int field;
  // The name handed in: set when an entry is being edited, empty when a new one is being typed.
  std::optional<NameBuffer> given;
  // Stays empty until OK or Cancel writes the answer that runNameDialog returns.
  std::optional<NameBuffer> result;
};

class Win32NameView : public NameView {
public:
  explicit Win32NameView(HWND field) : field_(field) {}
  void setFieldText(const std::string &text) override { SetWindowTextA(field_, text.c_str()); }
  void limitField(std::size_t characters) override {
    SendMessageA(field_, EM_LIMITTEXT, static_cast<WPARAM>(characters), 0);
  }
  std::string fieldText() const override { return controlText(field_); }

private:
  // The edit control itself, not the dialog, so every call goes straight to the field.
  HWND field_;
};

INT_PTR handleNameDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    // The state pointer from DialogBoxParamA is only present in WM_INITDIALOG, so it is kept in
    // DWLP_USER for the WM_COMMAND messages that follow.
    SetWindowLongPtrA(dialog, DWLP_USER, lParam);
    auto &state = *reinterpret_cast<NameDialogState *>(lParam);
    Win32NameView view(GetDlgItem(dialog, state.field));
    openNameDialog(view, state.given);
    // TRUE lets the system give the focus to its default control.
    return TRUE;
  }
  if (message != WM_COMMAND) {
    return FALSE;
  }
  auto *state = reinterpret_cast<NameDialogState *>(GetWindowLongPtrA(dialog, DWLP_USER));
  // Messages arriving before WM_INITDIALOG find no pointer stored yet and are left to the system.
  if (state == nullptr) {
    return FALSE;
  }
  switch (LOWORD(wParam)) {
  case IDOK: {
    const Win32NameView view(GetDlgItem(dialog, state->field));
    // The field is read before EndDialog, and the result is stored so runNameDialog can return it
    // once the modal loop ends.
    state->result = acceptNameDialog(view, state->given);
    EndDialog(dialog, kClosedWithOk);
    return TRUE;
  }
  case IDCANCEL:
    state->result = cancelNameDialog(state->given);
    EndDialog(dialog, kClosedWithCancel);
    return TRUE;
  default:
    return FALSE;
  }
}

INT_PTR CALLBACK nameDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Every message goes through handleGuarded, so an exception thrown by the logic ends the dialog
  // as cancelled instead of leaving the callback.
  return handleGuarded(dialog, [&] { return handleNameDialog(dialog, message, wParam, lParam); });
}

class Win32SetupView : public SetupView {
public:
  explicit Win32SetupView(HWND dialog) : dialog_(dialog) {}

  void addName(NameListId list, const std::string &name) override {
    // The list box places the string itself. The header describes these lists as sorted, so the
    // index of an added name depends on its text, not on the order of the calls.
    sendToList(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  }
  void deleteName(NameListId list, int index) override {
    sendToList(list, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
  }
  int nameCount(NameListId list) const override {
    return static_cast<int>(sendToList(list, LB_GETCOUNT, 0, 0));
  }
  std::string nameAt(NameListId list, int index) const override {
    const LRESULT length = sendToList(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    // LB_GETTEXTLEN answers LB_ERR for an index outside the list, which is returned as an empty
    // name rather than used to size a buffer.
    if (length == LB_ERR) {
      return {};
    }
    std::vector<char> text(static_cast<std::size_t>(length) + 1);
    sendToList(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    return text.data();
  }
  int selectedName(NameListId list) const override {
    // LB_GETCURSEL answers LB_ERR, which is -1, when nothing is selected, matching the -1 that
    // SetupView promises.
    return static_cast<int>(sendToList(list, LB_GETCURSEL, 0, 0));
  }
  bool isChecked(SetupOption option) const override {
    return IsDlgButtonChecked(dialog_, checkControl(option)) == BST_CHECKED;
  }
  void setChecked(SetupOption option, bool checked) override {
    CheckDlgButton(dialog_, checkControl(option), checked ? BST_CHECKED : BST_UNCHECKED);
  }
  void showError(const char *text) override {
    MessageBoxA(dialog_, text, kErrorCaption, MB_OK | MB_ICONWARNING);
  }
  std::optional<NameBuffer> runNameDialog(NameListId list,
                                          const std::optional<NameBuffer> &given) override {
    const bool functions = list == NameListId::functions;
    // The state lives on this stack frame. DialogBoxParamA does not return until the dialog ends,
    // so the pointer kept in DWLP_USER stays valid for the dialog's whole run.
    NameDialogState state{functions ? IDC_FUNCTION_NAME : IDC_VARIABLE_NAME, given, std::nullopt};
    const INT_PTR closed = DialogBoxParamA(
        moduleHandle(), MAKEINTRESOURCEA(functions ? IDD_EDIT_FUNCTION : IDD_EDIT_VARIABLE),
        dialog_, nameDialogProc, reinterpret_cast<LPARAM>(&state));
    // A name dialog that could not be shown counts as cancelled.
    return closed == kClosedWithOk ? state.result : cancelNameDialog(given);
  }

private:
  LRESULT sendToList(NameListId list, UINT message, WPARAM wParam, LPARAM lParam) const {
    // Every list operation is addressed through the dialog and a control identifier, so the view
    // keeps only the dialog's handle.
    return SendDlgItemMessageA(dialog_, listControl(list), message, wParam, lParam);
  }

  HWND dialog_;
};

INT_PTR handleSetupDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrA(dialog, DWLP_USER, lParam);
    Win32SetupView view(dialog);
    openSetupDialog(view, *reinterpret_cast<const host::EditStructure *>(lParam));
    return TRUE;
  }
  // Only button clicks are handled. IDOK and IDCANCEL sent by Enter or Escape carry notification
  // code 0, which is BN_CLICKED, so they pass as well.
  if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) {
    return FALSE;
  }
  auto *edit = reinterpret_cast<host::EditStructure *>(GetWindowLongPtrA(dialog, DWLP_USER));
  if (edit == nullptr) {
    return FALSE;
  }
  // The view holds nothing but the handle, so a fresh one per message costs nothing, and the list
  // boxes keep all the state.
  Win32SetupView view(dialog);
  switch (LOWORD(wParam)) {
  case IDC_NEW_FUNCTION:
    pressNew(view, NameListId::functions);
    return TRUE;
  case IDC_EDIT_FUNCTION:
    pressEdit(view, NameListId::functions);
    return TRUE;
  case IDC_REMOVE_FUNCTION:
    pressRemove(view, NameListId::functions);
    return TRUE;
  case IDC_NEW_VARIABLE:
    pressNew(view, NameListId::members);
    return TRUE;
  case IDC_EDIT_VARIABLE:
    pressEdit(view, NameListId::members);
    return TRUE;
  case IDC_REMOVE_VARIABLE:
    pressRemove(view, NameListId::members);
    return TRUE;
  case IDOK:
    // The block is written only here. Cancel and a failed dialog both leave it as it was.
    acceptSetupDialog(view, *edit);
    EndDialog(dialog, kClosedWithOk);
    return TRUE;
  case IDCANCEL:
    EndDialog(dialog, kClosedWithCancel);
    return TRUE;
  default:
    return FALSE;
  }
}

INT_PTR CALLBACK setupDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return handleGuarded(dialog, [&] { return handleSetupDialog(dialog, message, wParam, lParam); });
}

} // namespace

bool runSetupDialog(host::EditorContext *context, host::EditStructure &edit) {
  // Without a context the dialog has no owner window.
  HWND owner = context ? static_cast<HWND>(context->mainWindow) : nullptr;
  // Only an OK close answers true. Cancel, an exception, and the 0 or -1 that DialogBoxParamA
  // gives when the dialog cannot be shown all answer false.
  return DialogBoxParamA(moduleHandle(), MAKEINTRESOURCEA(IDD_SETUP), owner, setupDialogProc,
                         reinterpret_cast<LPARAM>(&edit)) == kClosedWithOk;
}

} // namespace morvex::editor
