// The stand-in modal dialogs: made from their templates, worked by the hook that plays the
// user or closed with the default button, and the edit field and sorted list box in them.
#include "winapi/hooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvex::tests {

HINSTANCE embeddedResources(); // test_module.rc: dialog 400 has field 7, OK and list 8

namespace {

// What the dialog procedure was sent, as "init 42", "command 1"...; it ends the dialog with
// the command's number unless `keepOpen`.
std::vector<std::string> received;
bool keepOpen = false;

INT_PTR CALLBACK record(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    received.push_back("init " + std::to_string(lParam));
  } else if (message == WM_COMMAND) {
    received.push_back("command " + std::to_string(LOWORD(wParam)));
    if (!keepOpen) {
      EndDialog(dialog, LOWORD(wParam));
    }
  }
  return TRUE;
}

std::string textOf(HWND window) {
  char text[16] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

std::vector<std::string> entriesOf(HWND list) {
  std::vector<std::string> entries;
  for (WPARAM i = 0; i < static_cast<WPARAM>(SendMessageA(list, LB_GETCOUNT, 0, 0)); ++i) {
    char text[16] = {};
    SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
    entries.emplace_back(text);
  }
  return entries;
}

class StandInDialogs : public ::testing::Test {
protected:
  void SetUp() override { received.clear(), keepOpen = false; }
  void TearDown() override { winapi::setDialogHook(nullptr); }

  INT_PTR show(WORD id = 400) {
    return DialogBoxParamA(embeddedResources(), MAKEINTRESOURCEA(id), owner, &record, 42);
  }

  HWND owner = reinterpret_cast<HWND>(&received); // only its address matters
};

TEST_F(StandInDialogs, WithoutAUserTheDefaultButtonIsPressed) {
  EXPECT_EQ(show(), IDOK);
  EXPECT_EQ(received, (std::vector<std::string>{"init 42", "command 1"}));
  EXPECT_EQ(show(402), -1); // no such dialog
  keepOpen = true;          // a dialog that will not close
  EXPECT_EQ(show(), -1);
  EXPECT_EQ(received.back(), "command 2");
}

TEST_F(StandInDialogs, TheFieldTakesKeysLowerCasedUpToItsLimit) {
  winapi::setDialogHook([](HWND dialog) {
    HWND field = GetDlgItem(dialog, 7);
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), reinterpret_cast<HWND>(&received));
    EXPECT_EQ(GetDlgCtrlID(field), 7);
    EXPECT_EQ(GetDlgItem(dialog, 99), nullptr);
    SetWindowTextA(field, "Old");
    EXPECT_EQ(textOf(field), "old");
    SendMessageA(field, EM_LIMITTEXT, 8, 0);
    for (const char key : std::string("AZ@[zX")) { // the letters' edges, then one too many
      SendMessageA(field, WM_CHAR, static_cast<WPARAM>(key), 0);
    }
    EXPECT_EQ(textOf(field), "oldaz@[z");
    SendMessageA(field, WM_CHAR, VK_BACK, 0);
    EXPECT_EQ(textOf(field), "oldaz@[");
    SendMessageA(field, EM_SETSEL, 0, -1);
    SendMessageA(field, WM_CHAR, 'Q', 0);
    EXPECT_EQ(textOf(field), "q");
    SendDlgItemMessageA(dialog, IDOK, BM_CLICK, 0, 0);
    EXPECT_TRUE(IsWindow(field)); // until DialogBoxParamA returns
  });
  EXPECT_EQ(show(), IDOK);
}

TEST_F(StandInDialogs, TheListSortsByClassThenWithoutCaseAndKeepsItsSelection) {
  static HWND list = nullptr;
  winapi::setDialogHook([](HWND dialog) {
    list = GetDlgItem(dialog, 8);
    for (const char *entry : {"b", "\x80", "Zeta", "9", "alpha", "-"}) {
      SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    }
    EXPECT_EQ(entriesOf(list), (std::vector<std::string>{"-", "9", "alpha", "b", "Zeta", "\x80"}));
    EXPECT_EQ(SendMessageA(list, LB_SETCURSEL, 3, 0), 3);
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("B")); // before its equal
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 4);
    SendMessageA(list, LB_DELETESTRING, 0, 0);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 3);
    SendMessageA(list, LB_DELETESTRING, 3, 0);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), LB_ERR); // went with its entry
    EXPECT_EQ(SendMessageA(list, LB_SETCURSEL, 9, 0), LB_ERR);
    EXPECT_EQ(SendMessageA(list, LB_GETTEXTLEN, 9, 0), LB_ERR);
  }); // returns with the dialog open: cancelled
  EXPECT_EQ(show(), IDCANCEL);
  EXPECT_FALSE(IsWindow(list));
}

} // namespace
} // namespace morvex::tests
