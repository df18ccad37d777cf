// How the stand-in windows hang together: dialogs over their owners, controls in their
// dialog, the open dialogs from the top.
#include "winapi/window_records.h"

#include "winapi/text_buffer.h"

#include <algorithm>

namespace morvex::winapi {
namespace {

// The control after `control` in its dialog, or null.
HWND nextControl(HWND control) {
  const auto &controls = control->dialog->controls;
  const auto found = std::find_if(controls.begin(), controls.end(),
                                  [control](const auto &other) { return other.get() == control; });
  return found == controls.end() || found + 1 == controls.end() ? nullptr : (found + 1)->get();
}

bool matches(const char *wanted, const std::string &actual) {
  return wanted == nullptr || actual == wanted;
}

} // namespace
} // namespace morvex::winapi

using morvex::winapi::isLiveWindow;

extern "C" {

HWND WINAPI GetWindow(HWND window, UINT relation) {
  if (!isLiveWindow(window)) {
    return nullptr;
  }
  const bool dialog = window->dialog == nullptr;
  switch (relation) {
  case GW_OWNER:
    return window->owner;
  case GW_CHILD:
    return dialog && !window->controls.empty() ? window->controls.front().get() : nullptr;
  case GW_HWNDNEXT:
    return dialog ? nullptr : morvex::winapi::nextControl(window);
  default:
    return nullptr;
  }
}

HWND WINAPI FindWindowExA(HWND parent, HWND after, LPCSTR windowClass, LPCSTR title) {
  using namespace morvex::winapi;
  const std::vector<HWND> &dialogs = topLevelWindows();
  auto from = dialogs.begin();
  if (after != nullptr) {
    from = std::find(dialogs.begin(), dialogs.end(), after);
    from = from == dialogs.end() ? from : from + 1;
  }
  const auto found = std::find_if(from, dialogs.end(), [&](HWND dialog) {
    return matches(windowClass, dialog->windowClass) && matches(title, dialog->text);
  });
  return parent != nullptr || found == dialogs.end() ? nullptr : *found;
}

BOOL WINAPI IsWindow(HWND window) {
  return isLiveWindow(window) ? TRUE : FALSE;
}

BOOL WINAPI IsWindowVisible(HWND window) {
  const auto shown = [](HWND w) { return (w->style & WS_VISIBLE) != 0; };
  return isLiveWindow(window) && shown(window) &&
                 (window->dialog == nullptr || shown(window->dialog))
             ? TRUE
             : FALSE;
}

int WINAPI GetDlgCtrlID(HWND window) {
  return isLiveWindow(window) && window->dialog != nullptr ? window->id : 0;
}

int WINAPI GetClassNameA(HWND window, LPSTR buffer, int size) {
  if (!isLiveWindow(window) || buffer == nullptr || size <= 0) {
    return 0;
  }
  return morvex::winapi::copyToBuffer(window->windowClass, buffer, size);
}

// Nothing the stand-ins do depends on which window is active or focused, so they keep
// neither: these accept any window and answer null, as when no window was.
HWND WINAPI SetActiveWindow(HWND) {
  return nullptr;
}

HWND WINAPI SetFocus(HWND) {
  return nullptr;
}

} // extern "C"
