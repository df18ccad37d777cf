// Handing a text to a caller's buffer the way the system's text services do: cut to the
// buffer, always ended with a zero.
#ifndef MORVEX_WINAPI_TEXT_BUFFER_H
#define MORVEX_WINAPI_TEXT_BUFFER_H

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace morvex::winapi {

// Copies at most `size` - 1 characters of `text` and a zero into `buffer` (not null, `size`
// above 0); answers how many characters were copied.
inline int copyToBuffer(std::string_view text, char *buffer, int size) {
  const std::size_t length = std::min(text.size(), static_cast<std::size_t>(size) - 1);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
  return static_cast<int>(length);
}

} // namespace morvex::winapi

#endif
