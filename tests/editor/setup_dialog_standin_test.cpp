// The setup dialog scenarios on the Linux stand-in dialogs, worked through the messages an
// author's clicks and keys send: BM_CLICK, LB_SETCURSEL, WM_CHAR into the name field.
#ifndef _WIN32

#include "editor/resource_ids.h"
#include "tests/editor/editor_context.h"
#include "tests/editor/setup_dialog_scenarios.h"
#include "winapi/hooks.h"

#include <gtest/gtest.h>

#include <functional>

namespace morvex::tests {
namespace {

// The work waiting for the next dialog to open, the innermost click's last; and the
// message boxes shown, each answered with OK.
std::vector<std::function<void(HWND)>> waitingWork;
std::vector<ShownMessage> shownMessages;

void workDialog(HWND dialog) {
  if (!waitingWork.empty()) { // else nobody is there, and the dialog is cancelled
    const std::function<void(HWND)> work = std::move(waitingWork.back());
    waitingWork.pop_back();
    work(dialog);
  }
}

int answerMessageBox(HWND, LPCSTR text, LPCSTR caption, UINT type) {
  shownMessages.push_back({caption, text, (type & 0xF0) == MB_ICONWARNING, (type & 0xF) == MB_OK});
  return IDOK;
}

// Runs `open`, with `work` waiting for the dialog it opens, if any.
void withNextDialog(std::function<void(HWND)> work, const std::function<void()> &open) {
  const std::size_t waiting = waitingWork.size();
  waitingWork.push_back(std::move(work));
  open();
  waitingWork.resize(waiting);
}

class StandinDriver : public SetupDialogDriver {
public:
  explicit StandinDriver(HWND dialog) : dialog_(dialog) {}

  std::optional<std::string> clickNew(NameListId list, const NameInput &input) override {
    return clickOpening(functions(list) ? IDC_NEW_FUNCTION : IDC_NEW_VARIABLE, list, input);
  }
  std::optional<std::string> clickEdit(NameListId list, const NameInput &input) override {
    return clickOpening(functions(list) ? IDC_EDIT_FUNCTION : IDC_EDIT_VARIABLE, list, input);
  }
  void clickRemove(NameListId list) override {
    clickOpening(functions(list) ? IDC_REMOVE_FUNCTION : IDC_REMOVE_VARIABLE, list, {{}, false});
  }
  void select(NameListId list, int index) override {
    send(functions(list) ? IDC_FUNCTION_LIST : IDC_VARIABLE_LIST, LB_SETCURSEL,
         static_cast<WPARAM>(index));
  }
  void toggle(SetupOption option) override { send(box(option), BM_CLICK); }
  bool isChecked(SetupOption option) const override {
    return IsDlgButtonChecked(dialog_, box(option)) == BST_CHECKED;
  }
  std::vector<std::string> names(NameListId list) const override {
    HWND box = GetDlgItem(dialog_, functions(list) ? IDC_FUNCTION_LIST : IDC_VARIABLE_LIST);
    std::vector<std::string> shown(static_cast<std::size_t>(SendMessageA(box, LB_GETCOUNT, 0, 0)));
    for (std::size_t i = 0; i < shown.size(); ++i) {
      shown[i].resize(static_cast<std::size_t>(SendMessageA(box, LB_GETTEXTLEN, i, 0)) + 1);
      SendMessageA(box, LB_GETTEXT, i, reinterpret_cast<LPARAM>(shown[i].data()));
      shown[i].pop_back();
    }
    return shown;
  }
  std::vector<ShownMessage> messages() const override { return shownMessages; }
  void *owner() const override { return GetWindow(dialog_, GW_OWNER); }
  void clickOk() override { close(IDOK); }
  void clickCancel() override { close(IDCANCEL); }

private:
  static bool functions(NameListId list) { return list == NameListId::functions; }
  static int box(SetupOption option) {
    return option == SetupOption::verifyFunctionNames ? IDC_VERIFY_NAMES : IDC_LOOP_UNTIL_RETURN;
  }
  void send(int control, UINT message, WPARAM wParam = 0) {
    if (!closed_) {
      SendDlgItemMessageA(dialog_, control, message, wParam, 0);
    }
  }
  void close(int button) {
    send(button, BM_CLICK);
    closed_ = true;
  }

  // Clicks `button` and works the name dialog it opens, if any: answers the text its field
  // opened with.
  std::optional<std::string> clickOpening(int button, NameListId list, const NameInput &input) {
    std::optional<std::string> openedWith;
    const auto workNameDialog = [&](HWND popup) {
      HWND field = GetDlgItem(popup, functions(list) ? IDC_FUNCTION_NAME : IDC_VARIABLE_NAME);
      char text[64] = {};
      GetWindowTextA(field, text, sizeof text);
      openedWith = text;
      if (input.keys) {
        SendMessageA(field, EM_SETSEL, 0, -1);
        SendMessageA(field, WM_CHAR, VK_BACK, 0);
        for (const char key : *input.keys) {
          SendMessageA(field, WM_CHAR, static_cast<unsigned char>(key), 0);
        }
      }
      SendDlgItemMessageA(popup, input.pressOk ? IDOK : IDCANCEL, BM_CLICK, 0, 0);
    };
    withNextDialog(workNameDialog, [&] { send(button, BM_CLICK); });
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
    context_.mainWindow = &context_;
  }
  ~StandinBinding() {
    winapi::setDialogHook(dialogHook_);
    winapi::setMessageBoxHook(messageHook_);
  }

  host::EditorContext &context() { return context_; }
  bool run(host::EditStructure &edit, const SetupDialogUser &user) {
    shownMessages.clear();
    bool accepted = false, opened = false;
    const auto work = [&](HWND dialog) {
      opened = true;
      StandinDriver driver(dialog);
      user(driver);
    };
    withNextDialog(work, [&] { accepted = editor::runSetupDialog(&context_, edit); });
    EXPECT_TRUE(opened) << "the setup dialog did not open";
    return accepted;
  }

private:
  winapi::DialogHook dialogHook_;
  winapi::MessageBoxHook messageHook_;
  host::EditorContext context_{};
};

INSTANTIATE_TYPED_TEST_SUITE_P(Standin, SetupDialogScenarios, StandinBinding);

} // namespace
} // namespace morvex::tests

#endif
