// Reads the little-endian words, texts and names of compiled resources without ever
// passing the end of their bytes: a read that would fails the reader and answers zero.
#ifndef MORVEX_WINAPI_BYTE_READER_H
#define MORVEX_WINAPI_BYTE_READER_H

#include <windows.h>

#include <cstddef>
#include <span>
#include <string>

namespace morvex::winapi {

// A name-or-number field of a resource: 0xFFFF and a number, or a text ended by a zero.
struct NameOrNumber {
  bool isNumber = false;
  WORD number = 0;
  std::string text;
};

class ByteReader {
public:
  explicit ByteReader(std::span<const std::byte> bytes) : bytes_(bytes) {}

  // False once a read went past the end; every read after that answers zero or empty.
  bool ok() const { return ok_; }
  std::size_t position() const { return position_; }
  bool atEnd() const { return position_ >= bytes_.size(); }

  WORD word();
  DWORD dword();
  // A UTF-16 text ended by a zero, as the system's one-byte text: a character above 0xFF
  // becomes '?'.
  std::string text();
  // `count` UTF-16 characters with no zero after them, converted as text() converts.
  std::string characters(std::size_t count);
  NameOrNumber nameOrNumber();
  // The next `count` bytes, which stay owned by whoever owns the reader's bytes.
  std::span<const std::byte> take(std::size_t count);
  // Moves on to the next multiple of `boundary`, counted from the first byte, or to
  // `position`; past the end, to the end, where the next read fails.
  void alignTo(std::size_t boundary);
  void moveTo(std::size_t position);

private:
  std::span<const std::byte> bytes_;
  std::size_t position_ = 0;
  bool ok_ = true;
};

} // namespace morvex::winapi

#endif
