// The setup dialog scenarios on the Linux stand-in dialogs, worked through the messages an
// author's clicks and keys send: BM_CLICK, LB_SETCURSEL, WM_CHAR into the name field.
#ifndef _WIN32

#include "editor/resource_ids.h"
#include "tests/editor/module_resources.h"
#include "tests/editor/setup_dialog_scenarios.h"
#include "winapi/hooks.h"

#include <gtest/gtest.h>

#include <functional>

namespace morvex::tests {
namespace {

// The work waiting for the next dialog to open: the innermost click's is last.
std::vector<std::function<void(HWND)>> &waitingWork() {
  static std::vector<std::function<void(HWND)>> work;
  return work;
}

void workDialog(HWND dialog) {
  if (!waitingWork().empty()) { // else nobody is there, and the dialog is cancelled
    const std::function<void(HWND)> work = std::move(waitingWork().back());
    waitingWork().pop_back();
    work(dialog);
  }
}

std::vector<ShownMessage> &shownMessages() {
  static std::vector<ShownMessage> messages;
  return messages;
}

int answerMessageBox(HWND, LPCSTR text, LPCSTR caption, UINT type) {
  shownMessages().push_back(
      {caption, text, (type & 0xF0) == MB_ICONWARNING, (type & 0xF) == MB_OK});
  return IDOK;
}

// Runs `open`, with `work` waiting for the dialog it opens, if any.
void withNextDialog(std::function<void(HWND)> work, const std::function<void()> &open) {
  const std::size_t waiting = waitingWork().size();
  waitingWork().push_back(std::move(work));
  open();
  waitingWork().resize(waiting);
}

std::string textOf(HWND window) {
  std::vector<char> text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1);
  GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
  return text.data();
}

int listOf(NameListId list) {
  return list == kFunctions ? IDC_FUNCTION_LIST : IDC_VARIABLE_LIST;
}

int boxOf(SetupOption option) {
  return option == SetupOption::verifyFunctionNames ? IDC_VERIFY_NAMES : IDC_LOOP_UNTIL_RETURN;
}

class StandinDriver : public SetupDialogDriver {
public:
  explicit StandinDriver(HWND dialog) : dialog_(dialog) {}

  std::optional<std::string> clickNew(NameListId list, const NameInput &input) override {
    return clickOpening(list == kFunctions ? IDC_NEW_FUNCTION : IDC_NEW_VARIABLE, list, input);
  }
  std::optional<std::string> clickEdit(NameListId list, const NameInput &input) override {
    return clickOpening(list == kFunctions ? IDC_EDIT_FUNCTION : IDC_EDIT_VARIABLE, list, input);
  }
  void clickRemove(NameListId list) override {
    clickOpening(list == kFunctions ? IDC_REMOVE_FUNCTION : IDC_REMOVE_VARIABLE, list,
                 NameInput{std::nullopt, false});
  }
  void select(NameListId list, int index) override {
    if (!closed_) {
      SendDlgItemMessageA(dialog_, listOf(list), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
  }
  void toggle(SetupOption option) override { click(boxOf(option)); }
  bool isChecked(SetupOption option) const override {
    return IsDlgButtonChecked(dialog_, boxOf(option)) == BST_CHECKED;
  }
  std::vector<std::string> names(NameListId list) const override {
    std::vector<std::string> shown;
    const LRESULT count = SendDlgItemMessageA(dialog_, listOf(list), LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      const auto index = static_cast<WPARAM>(i);
      std::vector<char> text(static_cast<std::size_t>(SendDlgItemMessageA(
                                 dialog_, listOf(list), LB_GETTEXTLEN, index, 0)) +
                             1);
      SendDlgItemMessageA(dialog_, listOf(list), LB_GETTEXT, index,
                          reinterpret_cast<LPARAM>(text.data()));
      shown.emplace_back(text.data());
    }
    return shown;
  }
  std::vector<ShownMessage> messages() const override { return shownMessages(); }
  void *owner() const override { return GetWindow(dialog_, GW_OWNER); }
  void clickOk() override {
    click(IDOK);
    closed_ = true;
  }
  void clickCancel() override {
    click(IDCANCEL);
    closed_ = true;
  }

private:
  void click(int control) {
    if (!closed_) {
      SendDlgItemMessageA(dialog_, control, BM_CLICK, 0, 0);
    }
  }

  // Clicks `button`; works the name dialog it opens, if any, and answers the text its field
  // opened with.
  std::optional<std::string> clickOpening(int button, NameListId list, const NameInput &input) {
    std::optional<std::string> openedWith;
    withNextDialog(
        [&](HWND popup) {
          HWND field =
              GetDlgItem(popup, list == kFunctions ? IDC_FUNCTION_NAME : IDC_VARIABLE_NAME);
          openedWith = textOf(field);
          if (input.keys) {
            SendMessageA(field, EM_SETSEL, 0, -1);
            SendMessageA(field, WM_CHAR, VK_BACK, 0);
            for (const char key : *input.keys) {
              SendMessageA(field, WM_CHAR, static_cast<unsigned char>(key), 0);
            }
          }
          SendDlgItemMessageA(popup, input.pressOk ? IDOK : IDCANCEL, BM_CLICK, 0, 0);
        },
        [&] { click(button); });
    return openedWith;
  }

  HWND dialog_;
  bool closed_ = false;
};

// Shows the stand-in dialogs over a window that stands for the host's (only its address
// matters), with the hooks that play the author.
class StandinBinding {
public:
  StandinBinding()
      : dialogHook_(winapi::setDialogHook(&workDialog)),
        messageHook_(winapi::setMessageBoxHook(&answerMessageBox)) {
    useModuleResources();
    context_.mainWindow = &mainWindow_;
  }
  ~StandinBinding() {
    winapi::setDialogHook(dialogHook_);
    winapi::setMessageBoxHook(messageHook_);
  }

  host::EditorContext &context() { return context_; }
  bool run(host::EditStructure &edit, const SetupDialogUser &user) {
    shownMessages().clear();
    bool accepted = false;
    bool opened = false;
    withNextDialog(
        [&](HWND dialog) {
          opened = true;
          StandinDriver driver(dialog);
          user(driver);
        },
        [&] { accepted = editor::runSetupDialog(&context_, edit); });
    EXPECT_TRUE(opened) << "the setup dialog did not open";
    return accepted;
  }

private:
  winapi::DialogHook dialogHook_;
  winapi::MessageBoxHook messageHook_;
  int mainWindow_ = 0;
  host::EditorContext context_{};
};

INSTANTIATE_TYPED_TEST_SUITE_P(Standin, SetupDialogScenarios, StandinBinding);

} // namespace
} // namespace morvex::tests

#endif
