// DialogBoxParamA and EndDialog: a modal dialog worked by the thread's timers or the hook
// that plays the user, else by a user who presses the default button at once.
#include "winapi/hooks.h"
#include "winapi/window_records.h"

#include <memory>
#include <utility>

namespace morvex::winapi {
namespace {

DialogHook currentHook = nullptr;

// How many rounds of timers a modal loop fires before its user is taken to have left.
constexpr int kMaxTimerRounds = 10000;

// The number of the dialog's default push button; IDOK when it has none.
int defaultButton(HWND dialog) {
  for (const auto &control : dialog->controls) {
    if (control->windowClass == "Button" && (control->style & 0xF) == BS_DEFPUSHBUTTON) {
      return control->id;
    }
  }
  return IDOK;
}

void command(HWND dialog, int id) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

} // namespace

DialogHook setDialogHook(DialogHook hook) {
  return std::exchange(currentHook, hook);
}

INT_PTR runModalDialog(const DialogTemplate &source, HWND owner, DLGPROC procedure, LPARAM param) {
  const std::unique_ptr<HWND__, void (*)(HWND)> dialog(newDialog(source, owner, procedure),
                                                       &destroyDialog);
  procedure(dialog.get(), WM_INITDIALOG, 0, param);
  dialog->style |= WS_VISIBLE;
  for (int round = 0; round < kMaxTimerRounds && !dialog->ended && fireTimers(); ++round) {
  }
  if (!dialog->ended) {
    if (const DialogHook hook = currentHook) {
      hook(dialog.get());
    } else {
      command(dialog.get(), defaultButton(dialog.get()));
    }
  }
  if (!dialog->ended) { // left open: cancelled, as the Escape key does
    command(dialog.get(), IDCANCEL);
  }
  return dialog->ended ? dialog->result : -1;
}

} // namespace morvex::winapi

extern "C" {

INT_PTR WINAPI DialogBoxParamA(HINSTANCE module, LPCSTR name, HWND owner, DLGPROC procedure,
                               LPARAM param) try {
  using namespace morvex::winapi;
  const std::optional<DialogTemplate> source = loadDialogTemplate(module, name);
  if (!source || procedure == nullptr) {
    return -1;
  }
  return runModalDialog(*source, owner, procedure, param);
} catch (...) {
  return -1;
}

BOOL WINAPI EndDialog(HWND dialog, INT_PTR result) {
  if (!morvex::winapi::isLiveWindow(dialog) || dialog->dialog != nullptr) {
    return FALSE;
  }
  dialog->ended = true;
  dialog->result = result;
  return TRUE;
}

} // extern "C"
