// LoadStringA: string resources come in blocks of sixteen (block id / 16 + 1), each string
// a count of UTF-16 characters and the characters, an empty one for a number not in use.
#include "winapi/byte_reader.h"
#include "winapi/resources.h"
#include "winapi/text_buffer.h"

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
  return morvex::winapi::copyToBuffer(text, buffer, size);
} catch (...) {
  return 0;
}
