// What a stand-in window handle points at (a dialog or one of its controls), and the record
// of the windows alive, through which every handle is checked before it is read.
#ifndef MORVEX_WINAPI_WINDOW_RECORDS_H
#define MORVEX_WINAPI_WINDOW_RECORDS_H

#include "winapi/resources.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

struct HWND__ {
  std::string windowClass; // "#32770" for a dialog, else the control's class
  DWORD style = 0;
  int id = 0;
  std::string text;
  HWND owner = nullptr;  // a dialog's: the window it is modal over
  HWND dialog = nullptr; // a control's: the dialog it is in
  std::vector<std::unique_ptr<HWND__>> controls;

  DLGPROC procedure = nullptr; // a dialog's
  LONG_PTR user = 0;           // DWLP_USER
  bool ended = false;
  INT_PTR result = -1;

  std::vector<std::string> entries; // a list box's, in their order
  int selected = -1;
  std::size_t limit = 30000; // an edit field's: the most characters typing keeps
  bool allSelected = false;  // an edit field's: the next key replaces the text
  bool checked = false;      // a check box's
  HICON icon = nullptr;      // an icon's (a static control)
};

namespace morvex::winapi {

// Makes a dialog from its template, alive (with its controls) until destroyDialog; the
// caller owns it.
HWND newDialog(const DialogTemplate &source, HWND owner, DLGPROC procedure);
void destroyDialog(HWND dialog);
bool isLiveWindow(HWND window);
// The open dialogs, the newest (topmost) first.
const std::vector<HWND> &topLevelWindows();

// Shows a dialog made from `source` modally over `owner` and runs it until it ends (see
// DialogBoxParamA); answers what EndDialog was given, -1 when it could not be shown.
INT_PTR runModalDialog(const DialogTemplate &source, HWND owner, DLGPROC procedure, LPARAM param);
// Fires each timer set, once, as a modal loop does while it waits; answers whether any was.
bool fireTimers();

// `c` with A to Z made a to z and every other byte unchanged: the system's letter case, as
// an edit field with ES_LOWERCASE types and a sorted list box compares.
constexpr char lowerCaseLetter(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The behaviour of each class of control: answers a message sent to `control`.
LRESULT sendToListBox(HWND control, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT sendToEdit(HWND control, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT sendToButton(HWND control, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace morvex::winapi

#endif
