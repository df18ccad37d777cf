// A hidden top-level window standing for the host's main window, which the setup dialog
// is modal over. The stand-in services make only dialogs, so on Linux any address serves.
#ifndef MORVEX_TESTS_EDITOR_HOST_WINDOW_H
#define MORVEX_TESTS_EDITOR_HOST_WINDOW_H

#include <windows.h>

#include <gtest/gtest.h>

namespace morvex::tests {

class HostWindow {
public:
#if defined(_WIN32)
  HostWindow()
      : window_(CreateWindowExA(0, "STATIC", "Host", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr,
                                nullptr, GetModuleHandleA(nullptr), nullptr)) {
    EXPECT_NE(window_, nullptr) << "CreateWindowExA failed: " << GetLastError();
  }
  ~HostWindow() {
    DestroyWindow(window_);
  }
#else
  HostWindow() : window_(reinterpret_cast<HWND>(this)) {
  }
#endif
  HostWindow(const HostWindow &) = delete;
  HostWindow &operator=(const HostWindow &) = delete;

  // Owned by this object and alive as long as it is.
  HWND handle() const {
    return window_;
  }

private:
  HWND window_;
};

} // namespace morvex::tests

#endif
