// LoadStringA: string resources come in blocks of sixteen (block id / 16 + 1), each string
// a count of UTF-16 characters and the characters, an empty one for a number not in use.
#include "winapi/byte_reader.h"
#include "winapi/resources.h"

#include <algorithm>
#include <cstring>

extern "C" int WINAPI LoadStringA(HINSTANCE module, UINT id, LPSTR buffer, int size) try {
  if (buffer == nullptr || size <= 0) {
    return 0;
  }
  buffer[0] = '\0';
  if (id > 0xFFFF) {
    return 0;
  }
  morvex::winapi::ByteReader reader(
      morvex::winapi::findResource(module, RT_STRING, static_cast<WORD>((id >> 4) + 1)));
  for (UINT skipped = 0; skipped < (id & 15); ++skipped) {
    reader.take(std::size_t{reader.word()} * 2);
  }
  const std::string text = reader.characters(reader.word());
  if (!reader.ok()) {
    return 0;
  }
  const std::size_t length = std::min(text.size(), static_cast<std::size_t>(size) - 1);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
  return static_cast<int>(length);
} catch (...) {
  return 0;
}
