// The stand-in sorted list box: entries in the system's case-insensitive order, and at
// most one selected entry, which stays on its entry as others come and go.
#include "winapi/window_records.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace morvex::winapi {
namespace {

// Where a byte sorts: its class first (other signs before digits before letters before
// bytes above 127), then its place within the class, letters without case.
int sortWeight(char c) {
  const auto byte = static_cast<unsigned char>(lowerCaseLetter(c));
  if (byte >= 'a' && byte <= 'z') {
    return 0x300 + byte;
  }
  if (byte >= '0' && byte <= '9') {
    return 0x200 + byte;
  }
  if (byte >= 0x80) {
    return 0x400 + byte;
  }
  return 0x100 + byte;
}

bool sortsBefore(std::string_view left, std::string_view right) {
  return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end(),
                                      [](char a, char b) { return sortWeight(a) < sortWeight(b); });
}

LRESULT add(HWND box, const char *text) {
  const std::string entry = text == nullptr ? "" : text;
  const auto place =
      (box->style & LBS_SORT) == 0
          ? box->entries.end()
          : std::find_if(box->entries.begin(), box->entries.end(),
                         [&](const std::string &other) { return !sortsBefore(other, entry); });
  const auto index = static_cast<int>(place - box->entries.begin());
  box->entries.insert(place, entry);
  if (box->selected >= index) {
    ++box->selected;
  }
  return index;
}

LRESULT remove(HWND box, std::size_t index) {
  if (index >= box->entries.size()) {
    return LB_ERR;
  }
  box->entries.erase(box->entries.begin() + static_cast<std::ptrdiff_t>(index));
  const auto removed = static_cast<int>(index);
  if (box->selected == removed) {
    box->selected = -1;
  } else if (box->selected > removed) {
    --box->selected;
  }
  return static_cast<LRESULT>(box->entries.size());
}

} // namespace

LRESULT sendToListBox(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  const bool inRange = wParam < box->entries.size();
  switch (message) {
  case LB_ADDSTRING:
    return add(box, reinterpret_cast<const char *>(lParam));
  case LB_DELETESTRING:
    return remove(box, wParam);
  case LB_GETCOUNT:
    return static_cast<LRESULT>(box->entries.size());
  case LB_SETCURSEL: // answers as LB_GETCURSEL does: the selection, or -1 (LB_ERR) for none
    box->selected = inRange ? static_cast<int>(wParam) : -1;
    [[fallthrough]];
  case LB_GETCURSEL:
    return box->selected;
  case LB_GETTEXTLEN:
    return inRange ? static_cast<LRESULT>(box->entries[wParam].size()) : LB_ERR;
  case LB_GETTEXT: // the caller's buffer has room for the text and its zero
    if (!inRange || lParam == 0) {
      return LB_ERR;
    }
    std::memcpy(reinterpret_cast<char *>(lParam), box->entries[wParam].c_str(),
                box->entries[wParam].size() + 1);
    return static_cast<LRESULT>(box->entries[wParam].size());
  default:
    return 0;
  }
}

} // namespace morvex::winapi
