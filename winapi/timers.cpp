// The thread's timers: set and killed by number, fired by the modal loops while they wait
// for their user, who in a program without one is whatever the timers do.
#include "winapi/window_records.h"

#include <map>
#include <vector>

namespace morvex::winapi {
namespace {

std::map<UINT_PTR, TIMERPROC> &timers() {
  static std::map<UINT_PTR, TIMERPROC> set;
  return set;
}

UINT_PTR lastTimer = 0;

} // namespace

bool fireTimers() {
  std::vector<UINT_PTR> due;
  for (const auto &[timer, procedure] : timers()) {
    due.push_back(timer);
  }
  for (const UINT_PTR timer : due) { // a timer killed by an earlier one does not fire
    const auto found = timers().find(timer);
    if (found != timers().end()) {
      found->second(nullptr, WM_TIMER, timer, 0);
    }
  }
  return !due.empty();
}

} // namespace morvex::winapi

extern "C" {

UINT_PTR WINAPI SetTimer(HWND window, UINT_PTR, UINT, TIMERPROC procedure) try {
  using namespace morvex::winapi;
  if (window != nullptr || procedure == nullptr) {
    return 0;
  }
  timers()[++lastTimer] = procedure;
  return lastTimer;
} catch (...) {
  return 0;
}

BOOL WINAPI KillTimer(HWND window, UINT_PTR timer) {
  return window == nullptr && morvex::winapi::timers().erase(timer) != 0 ? TRUE : FALSE;
}

} // extern "C"
