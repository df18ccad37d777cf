// The host's side of the editor tests: its window and editor context, the module's
// resources, and a scripted user working an open setup dialog through its windows.
#ifndef MORVEX_TESTS_EDITOR_SETUP_DIALOG_DRIVER_H
#define MORVEX_TESTS_EDITOR_SETUP_DIALOG_DRIVER_H

#include "editor/module.h"
#include "host/contract.h"

#include <windows.h>
#if !defined(_WIN32)
#include "editor/embedded_resources.h"
#endif

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace morvex::tests {

// A hidden top-level window standing for the host's main window. The stand-in services
// make only dialogs, so on Linux any address serves.
class HostWindow {
public:
  HostWindow();
  ~HostWindow();
  HostWindow(const HostWindow &) = delete;
  HostWindow &operator=(const HostWindow &) = delete;

  // Owned by this object and alive as long as it is.
  HWND handle() const { return window_; }

private:
  HWND window_;
};

inline constexpr std::uint32_t kGoodHostWord = 0x0200'0000u | 228u; // version 0x0200, build 228

// The words HostVersion answers, one per call; the last one repeats.
struct HostVersionScript {
  static inline std::vector<std::uint32_t> words{kGoodHostWord};
  static inline int calls = 0;

  static std::uint32_t MORVEX_CALL answer() {
    const auto index = static_cast<std::size_t>(calls++);
    return index < words.size() ? words[index] : words.back();
  }
};

// A context whose HostVersion answers `words` from now on.
inline host::EditorContext scriptedContext(std::vector<std::uint32_t> words = {kGoodHostWord}) {
  HostVersionScript::words = std::move(words);
  HostVersionScript::calls = 0;
  host::EditorContext context{};
  context.HostVersion = &HostVersionScript::answer;
  return context;
}

// Points the editor's resource loads at the library's resources: compiled into the test
// program on Windows, carried by morvex_editor on Linux.
inline void useModuleResources() {
#if defined(_WIN32)
  editor::setModuleHandle(GetModuleHandleA(nullptr));
#else
  editor::setModuleHandle(editor::embeddedResources());
#endif
}

// The driver of one open setup dialog.
class SetupDialogDriver {
public:
  explicit SetupDialogDriver(HWND dialog) : dialog_(dialog) {}

  // Works the dialog as `script` says: steps apart by ";" (empty ones are skipped), each one of
  //   new LIST [KEYS [cancel]]   click "New" under a list, LIST being f or m
  //   edit LIST [KEYS [cancel]]  click "Edit" under a list
  //   remove LIST                click "Remove" under a list
  //   select LIST INDEX          select an entry in the list's shown order (-1: none)
  //   toggle verify|loop         click a check box
  //   ok | cancel                close the dialog: later steps do nothing
  // A name dialog that opens gets KEYS typed over its field and OK pressed (Cancel after
  // "cancel"); without KEYS, OK on the name as it opened. A message box gets OK, and must
  // be a warning captioned "Error" with an OK button alone, or the test fails.
  void play(const std::string &script);
  // What opened over the dialog so far, oldest first: a name dialog as the text its field
  // opened with, in brackets ("[walk]"), a message box as its text.
  const std::vector<std::string> &shown() const { return shown_; }

  bool isOpen() const { return IsWindow(dialog_) && !closed_; }
  // The setup dialog, owned by the code that showed it and alive while it is open.
  HWND window() const { return dialog_; }

private:
  // Clicks `button`, which may open a name dialog (whose field is `field`) or a message box,
  // and works what opens.
  void clickOpening(int button, int field, const std::optional<std::string> &keys, bool pressOk);

  HWND dialog_;
  bool closed_ = false;
  std::vector<std::string> shown_;
};

// Shows a setup dialog through `show`, which must open it modally over `owner`, and has
// `user` work it once it is up. A user who leaves it open has it cancelled. Answers what
// `show` answered; a dialog that never opened fails the test.
std::intptr_t driveSetupDialog(HWND owner, const std::function<void(SetupDialogDriver &)> &user,
                               const std::function<std::intptr_t()> &show);

// Runs `opening`, which opens a modal dialog or message box, and hands `action` to the
// first message loop of this thread that dispatches a timer message meanwhile: the way a
// test gets control inside the modal loop of a window it opens. Answers whether it ran.
bool runInModalLoop(const std::function<void()> &opening, const std::function<void()> &action);

// The open dialog box of this thread owned by `owner` (a dialog over it), or null; owned
// by the code that showed it.
HWND findOwnedDialog(HWND owner);

} // namespace morvex::tests

#endif
