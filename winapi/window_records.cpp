// The stand-in windows: dialogs made from their templates, their controls, and what every
// window answers (its number, owner, text and words).
#include "winapi/window_records.h"

#include "winapi/resources.h"
#include "winapi/text_buffer.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace morvex::winapi {
namespace {

// Every dialog and control alive; isLiveWindow checks each handle against it, so a destroyed
// window is refused rather than read.
std::unordered_set<HWND> &liveWindows() {
  static std::unordered_set<HWND> windows;
  return windows;
}

std::vector<HWND> &dialogsFromTop() {
  static std::vector<HWND> dialogs;
  return dialogs;
}

} // namespace

// The dialog and its controls are built whole before any is recorded, so a throw while building
// frees them through their unique_ptrs; a throw while recording is undone by destroyDialog, whose
// erasing skips what was never inserted, and then passed on.
HWND newDialog(const DialogTemplate &source, HWND owner, DLGPROC procedure) {
  auto dialog = std::make_unique<HWND__>();
  dialog->windowClass = "#32770";
  dialog->style = source.style;
  dialog->text = source.caption;
  dialog->owner = owner;
  dialog->procedure = procedure;
  for (const DialogItem &item : source.items) {
    auto control = std::make_unique<HWND__>();
    control->windowClass = item.windowClass;
    control->style = item.style;
    control->id = item.id;
    control->text = item.text;
    control->dialog = dialog.get();
    dialog->controls.push_back(std::move(control));
  }
  try {
    liveWindows().insert(dialog.get());
    // Inserted at the front, so topLevelWindows lists the newest dialog first.
    dialogsFromTop().insert(dialogsFromTop().begin(), dialog.get());
    for (const auto &control : dialog->controls) {
      liveWindows().insert(control.get());
    }
  } catch (...) {
    destroyDialog(dialog.release());
    throw;
  }
  return dialog.release();
}

// Forgets the controls and the dialog, then deletes the dialog, which deletes its controls with
// it.
void destroyDialog(HWND dialog) {
  for (const auto &control : dialog->controls) {
    liveWindows().erase(control.get());
  }
  liveWindows().erase(dialog);
  std::erase(dialogsFromTop(), dialog);
  // Swapping with empty containers hands back their storage, which clear would keep.
  if (liveWindows().empty()) { // no memory stays taken once every dialog has closed
    std::unordered_set<HWND>().swap(liveWindows());
    std::vector<HWND>().swap(dialogsFromTop());
  }
  delete dialog;
}

bool isLiveWindow(HWND window) {
  return window != nullptr && liveWindows().contains(window);
}

const std::vector<HWND> &topLevelWindows() {
  return dialogsFromTop();
}

} // namespace morvex::winapi

using morvex::winapi::isLiveWindow;

extern "C" {

// The first control with that id; a control passed as the dialog has no controls, so it answers
// null.
HWND WINAPI GetDlgItem(HWND dialog, int id) {
  if (!isLiveWindow(dialog)) {
    return nullptr;
  }
  const auto found = std::find_if(dialog->controls.begin(), dialog->controls.end(),
                                  [id](const auto &control) { return control->id == id; });
  return found == dialog->controls.end() ? nullptr : found->get();
}

// Goes through SendMessageA so each class of window answers WM_SETTEXT its own way; TRUE when that
// answer is nonzero.
BOOL WINAPI SetWindowTextA(HWND window, LPCSTR text) {
  return SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0 ? TRUE : FALSE;
}

int WINAPI GetWindowTextA(HWND window, LPSTR buffer, int size) {
  if (!isLiveWindow(window) || buffer == nullptr || size <= 0) {
    return 0;
  }
  return morvex::winapi::copyToBuffer(window->text, buffer, size);
}

int WINAPI GetWindowTextLengthA(HWND window) {
  return isLiveWindow(window) ? static_cast<int>(window->text.size()) : 0;
}

// Only a dialog keeps DWLP_USER, and its old value is answered; a control or any other index
// stores nothing and answers 0.
LONG_PTR WINAPI SetWindowLongPtrA(HWND window, int index, LONG_PTR value) {
  const bool dialog = isLiveWindow(window) && window->dialog == nullptr;
  return dialog && index == DWLP_USER ? std::exchange(window->user, value) : 0;
}

// GWL_STYLE is answered for any live window, a control too; DWLP_USER only for a dialog.
LONG_PTR WINAPI GetWindowLongPtrA(HWND window, int index) {
  if (isLiveWindow(window) && index == GWL_STYLE) {
    return static_cast<LONG_PTR>(window->style);
  }
  const bool dialog = isLiveWindow(window) && window->dialog == nullptr;
  return dialog && index == DWLP_USER ? window->user : 0;
}

} // extern "C"
