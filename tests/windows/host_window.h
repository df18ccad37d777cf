// A hidden top-level window standing for the host's main window, which the setup dialog
// is modal over.
#ifndef MORVEX_TESTS_WINDOWS_HOST_WINDOW_H
#define MORVEX_TESTS_WINDOWS_HOST_WINDOW_H

#include <windows.h>

#include <gtest/gtest.h>

namespace morvex::tests {

class HostWindow {
public:
  HostWindow()
      : window_(CreateWindowExA(0, "STATIC", "Host", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr,
                                nullptr, GetModuleHandleA(nullptr), nullptr)) {
    EXPECT_NE(window_, nullptr) << "CreateWindowExA failed: " << GetLastError();
  }
  ~HostWindow() {
    if (window_ != nullptr) {
      DestroyWindow(window_);
    }
  }
  HostWindow(const HostWindow &) = delete;
  HostWindow &operator=(const HostWindow &) = delete;

  HWND handle() const { return window_; }

private:
  HWND window_;
};

} // namespace morvex::tests

#endif
