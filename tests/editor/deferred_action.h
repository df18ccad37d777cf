// Work handed to the thread's message loop, whichever loop runs it: the way a test gets
// control back inside the modal loop of a dialog or message box it has just opened.
#ifndef MORVEX_TESTS_EDITOR_DEFERRED_ACTION_H
#define MORVEX_TESTS_EDITOR_DEFERRED_ACTION_H

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace morvex::tests {

// Runs `action` once, from the next message loop of this thread that dispatches a timer
// message, unless it is destroyed first.
class DeferredAction {
public:
  explicit DeferredAction(std::function<void()> action)
      : action_(std::move(action)), timer_(SetTimer(nullptr, 0, USER_TIMER_MINIMUM, &fire)) {
    EXPECT_NE(timer_, 0u) << "SetTimer failed";
    armed()[timer_] = this;
  }
  ~DeferredAction() {
    if (armed().erase(timer_) != 0) {
      KillTimer(nullptr, timer_);
    }
  }
  DeferredAction(const DeferredAction &) = delete;
  DeferredAction &operator=(const DeferredAction &) = delete;

  bool ran() const { return ran_; }

private:
  // The armed actions of this thread, by timer.
  static std::map<UINT_PTR, DeferredAction *> &armed() {
    static std::map<UINT_PTR, DeferredAction *> actions;
    return actions;
  }
  static void CALLBACK fire(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    const auto found = armed().find(timer);
    if (found != armed().end()) {
      DeferredAction &deferred = *found->second;
      armed().erase(found);
      deferred.ran_ = true;
      deferred.action_();
    }
  }

  std::function<void()> action_;
  UINT_PTR timer_;
  bool ran_ = false;
};

} // namespace morvex::tests

#endif
