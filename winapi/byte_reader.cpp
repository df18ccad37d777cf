// Bounded reads of resource bytes.
#include "winapi/byte_reader.h"

#include <algorithm>

namespace morvex::winapi {

// The check subtracts rather than adds, so a huge `count` cannot overflow; moveTo keeps position_
// at most size. A failure sticks, so later reads answer empty.
std::span<const std::byte> ByteReader::take(std::size_t count) {
  if (!ok_ || count > bytes_.size() - position_) {
    ok_ = false;
    return {};
  }
  const std::span<const std::byte> taken = bytes_.subspan(position_, count);
  position_ += count;
  return taken;
}

// Little-endian: bytes 0x34 then 0x12 give 0x1234; a failed take gives 0.
WORD ByteReader::word() {
  const std::span<const std::byte> at = take(2);
  return at.empty() ? WORD{0}
                    : static_cast<WORD>(std::to_integer<unsigned>(at[0]) |
                                        std::to_integer<unsigned>(at[1]) << 8);
}

DWORD ByteReader::dword() {
  // The low word is read in its own statement so it is surely read first; words 0x0001 then 0x0002
  // give 0x00020001.
  const DWORD low = word();
  return low | static_cast<DWORD>(word()) << 16;
}

namespace {
char narrow(WORD character) {
  return character > 0xFF ? '?' : static_cast<char>(character);
}
} // namespace

std::string ByteReader::text() {
  std::string result;
  for (WORD character = word(); ok_ && character != 0; character = word()) {
    result.push_back(narrow(character));
  }
  return result;
}

std::string ByteReader::characters(std::size_t count) {
  std::string result;
  for (std::size_t i = 0; i < count && ok_; ++i) {
    result.push_back(narrow(word()));
  }
  return result;
}

NameOrNumber ByteReader::nameOrNumber() {
  NameOrNumber name;
  const std::size_t start = position_;
  // Not 0xFFFF: rewind so text() re-reads that first word as a character.
  if (word() == 0xFFFF) {
    name.isNumber = true;
    name.number = word();
  } else {
    moveTo(start);
    name.text = text();
  }
  return name;
}

void ByteReader::alignTo(std::size_t boundary) {
  // Rounds up: position 5 with boundary 4 gives (5 + 3) / 4 * 4 = 8.
  moveTo((position_ + boundary - 1) / boundary * boundary);
}

void ByteReader::moveTo(std::size_t position) {
  // Clamping keeps take's size minus position from wrapping below zero.
  position_ = std::min(position, bytes_.size());
}

} // namespace morvex::winapi
