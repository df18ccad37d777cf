// The stand-in modal dialogs: closed by the default button without a user, and the edit
// field and sorted list box a user works in them.
#include "winapi/hooks.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace morvex::tests {

HINSTANCE embeddedResources(); // test_module.rc: dialog 400: field 7, OK 9, list 8, label 6, bar 5

namespace {

std::vector<std::string> received; // what the dialog procedure was sent
bool keepOpen = false;

// Records WM_INITDIALOG's parameter and each command; a command ends the dialog unless kept open.
INT_PTR CALLBACK record(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG || message == WM_COMMAND) {
    received.push_back(std::to_string(message == WM_COMMAND ? LOWORD(wParam) : lParam));
  }
  if (message == WM_COMMAND && !keepOpen) {
    EndDialog(dialog, LOWORD(wParam));
  }
  return TRUE;
}

INT_PTR show(WORD id = 400) {
  return DialogBoxParamA(embeddedResources(), MAKEINTRESOURCEA(id), nullptr, &record, 42);
}

std::string textOf(HWND window, int size = 16) {
  char text[16] = "xxxxxxxxxxxxxxx"; // so the zero must be written
  GetWindowTextA(window, text, size);
  return text;
}

TEST(StandInDialogs, WithoutAUserTheDefaultButtonCloses) {
  EXPECT_EQ(show(), 9);
  EXPECT_EQ(show(402), IDOK); // none: Enter still gives IDOK
  EXPECT_EQ(received, (std::vector<std::string>{"42", "9", "42", "1"}));
  EXPECT_EQ(show(403), -1); // no such dialog, nor a dialog without a procedure
  EXPECT_EQ(DialogBoxParamA(embeddedResources(), MAKEINTRESOURCEA(400), nullptr, nullptr, 0), -1);
  keepOpen = true; // nor one that will not close, even when cancelled
  EXPECT_EQ(show(), -1);
  EXPECT_EQ(received.back(), "2");
  keepOpen = false;
}

TEST(StandInDialogs, TheFieldTakesKeysUpToItsLimitLowerCasedByItsStyle) {
  winapi::setDialogHook([](HWND dialog) {
    HWND field = GetDlgItem(dialog, 7);
    char kind[8] = "x";
    SetWindowLongPtrA(field, DWLP_USER, 5); // refused: a control's, and another index
    SetWindowLongPtrA(dialog, 0, 6);        // (the message result)
    EXPECT_EQ(SetWindowLongPtrA(field, DWLP_USER, 0) + GetWindowLongPtrA(dialog, DWLP_USER) +
                  GetWindowLongPtrA(nullptr, DWLP_USER) + GetClassNameA(nullptr, kind, 8) +
                  GetClassNameA(field, kind, 0) + GetClassNameA(field, kind, 1) +
                  SendMessageA(nullptr, WM_SETTEXT, 0, 0) +
                  CheckDlgButton(dialog, 99, BST_CHECKED) + GetDlgCtrlID(nullptr),
              0); // nor has a missing window an id or takes a message, nor a missing button a check
    EXPECT_EQ(kind[0], '\0');                                          // room for the zero alone
    EXPECT_EQ(GetWindow(GetDlgItem(dialog, 5), GW_HWNDNEXT), nullptr); // the last control
    EXPECT_TRUE(SetWindowTextA(field, std::string(29999, 'o').c_str()));
    for (const char key : std::string("qr")) { // typing stops at 30000 characters
      SendMessageA(field, WM_CHAR, static_cast<WPARAM>(key), 0);
    }
    EXPECT_EQ(GetWindowTextLengthA(field), 30000);
    SendMessageA(field, EM_LIMITTEXT, 0, 0); // no limit
    SendMessageA(field, WM_CHAR, 'r', 0);
    EXPECT_EQ(GetWindowTextLengthA(field), 30001);
    EXPECT_TRUE(SetWindowTextA(field, nullptr) && GetWindowTextLengthA(field) == 0); // no text
    SetWindowTextA(field, "old");
    SendMessageA(field, EM_LIMITTEXT, 8, 0);
    SendMessageA(field, EM_SETSEL, 1, -1);         // not from the start: typing adds to the text
    for (const char key : std::string("AZ@[zX")) { // the letters' edges, then one too many
      SendMessageA(field, WM_CHAR, static_cast<WPARAM>(key), 0);
    }
    EXPECT_EQ(textOf(field), "oldaz@[z");
    EXPECT_EQ(textOf(field, 0), "xxxxxxxxxxxxxxx"); // no room: nothing written
    SendMessageA(field, WM_CHAR, VK_BACK, 0);
    EXPECT_EQ(textOf(field), "oldaz@[");
  }); // returns with the dialog open: cancelled
  EXPECT_EQ(show(), IDCANCEL);
  winapi::setDialogHook([](HWND dialog) { // 401's field has no ES_LOWERCASE
    SendDlgItemMessageA(dialog, 7, WM_CHAR, 'Q', 0);
    EXPECT_EQ(textOf(GetDlgItem(dialog, 7)), "Q");
  });
  show(401);
  winapi::setDialogHook(nullptr);
}

TEST(StandInDialogs, TheListSortsByClassThenWithoutCaseAndKeepsItsSelection) {
  winapi::setDialogHook([](HWND dialog) {
    HWND list = GetDlgItem(dialog, 8);
    EXPECT_TRUE(IsWindowVisible(dialog) && !IsWindowVisible(list)); // the list made hidden
    EXPECT_EQ(GetWindowLongPtrA(dialog, GWL_STYLE) & WS_CAPTION, WS_CAPTION); // the template's
    for (const char *entry : {"b", "\xE9", "\x80", "Zeta", "9", "Alpha", "-", "B", "0", "_"}) {
      SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
      if (entry[0] == 'b') {
        SendMessageA(list, LB_SETCURSEL, 0, 0);
      }
    }
    std::vector<std::string> entries;
    for (WPARAM i = 0; i < 11; ++i) { // the last past the end
      char text[8] = "xxxxxxx";       // so the zero must be copied
      const LRESULT length = SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
      entries.emplace_back(length == LB_ERR ? "(none)" : text);
    }
    EXPECT_EQ(entries, (std::vector<std::string>{"-", "_", "0", "9", "Alpha", "B", "b", "Zeta",
                                                 "\x80", "\xE9", "(none)"}));
    EXPECT_EQ(SendMessageA(list, LB_GETTEXT, 0, 0), LB_ERR); // no buffer
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 6);    // "b" moved on as entries came
    EXPECT_EQ(SendMessageA(list, LB_DELETESTRING, 0, 0), 9); // the entries left
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 5);
    SendMessageA(list, LB_DELETESTRING, 5, 0);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), LB_ERR); // went with its entry
    for (const int id : {99, 5, 7, 9}) { // no control, a scroll bar, a field, a button: no lists
      EXPECT_EQ(SendDlgItemMessageA(dialog, id, LB_GETCOUNT, 0, 0), 0) << id;
    }
  });
  EXPECT_EQ(show(), IDCANCEL);
  winapi::setDialogHook(nullptr);
}

// (The setup dialog's scenarios read its message boxes: owner, icon, text and buttons.)
TEST(StandInDialogs, AMessageBoxLeftOpenAnswersCancelElseOkAndOpensOnTop) {
  winapi::setDialogHook([](HWND) {});
  EXPECT_EQ(MessageBoxA(nullptr, "Text", nullptr, MB_OKCANCEL | MB_ICONWARNING), IDCANCEL);
  EXPECT_EQ(MessageBoxA(nullptr, "Text", nullptr, MB_OK | MB_ICONWARNING), IDOK);
  std::set<HICON> icons; // each of the system's icons, and no other
  for (const LPCSTR icon : {IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK}) {
    icons.insert(LoadIconA(nullptr, icon));
  }
  EXPECT_TRUE(icons.size() == 4 && !icons.contains(nullptr) &&
              !LoadIconA(nullptr, MAKEINTRESOURCEA(32512)));
  // A box over a dialog: the dialog found by its title and below the box; then it alone.
  winapi::setDialogHook([](HWND dialog) {
    winapi::setDialogHook([](HWND box) {
      HWND below = FindWindowExA(nullptr, box, nullptr, nullptr);
      received = {textOf(FindWindowExA(nullptr, nullptr, nullptr, "Names")), textOf(below),
                  std::to_string(FindWindowExA(nullptr, below, nullptr, nullptr) == nullptr)};
    });
    MessageBoxA(dialog, "Text", "Box", MB_OK);
    received.push_back(textOf(FindWindowExA(nullptr, nullptr, nullptr, nullptr))); // box gone
  });
  show();
  EXPECT_EQ(received, (std::vector<std::string>{"Names", "Names", "1", "Names", "2"}));
  winapi::setDialogHook(nullptr);
}

} // namespace
} // namespace morvex::tests
