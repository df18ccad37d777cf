// Name comparison and hashing shared by every NameList.
#include "runtime/name_list.h"

#include <cstring>

namespace morvex::runtime {

namespace {

constexpr std::uint64_t kEveryByte = 0x0101010101010101u;
constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15u;

// The eight bytes of `word` with A to Z made a to z, the others unchanged.
std::uint64_t lowerWord(std::uint64_t word) {
  const std::uint64_t low = word & (kEveryByte * 0x7F); // no carry crosses a byte below
  const std::uint64_t atLeastA = low + kEveryByte * (0x80 - 'A');
  const std::uint64_t beyondZ = low + kEveryByte * (0x80 - 'Z' - 1);
  const std::uint64_t capitals = atLeastA & ~beyondZ & ~word & (kEveryByte * 0x80);
  return word | (capitals >> 2); // 0x80 >> 2 is the 0x20 between the two cases
}

} // namespace

std::uint32_t loweredNameHash(const char *name, std::size_t &length) {
  length = name ? std::strlen(name) : 0;
  std::uint64_t hash = 0x243F6A8885A308D3u ^ length;
  std::size_t at = 0;
  for (; at + 8 <= length; at += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, name + at, 8);
    hash = (hash ^ lowerWord(word)) * kMultiplier;
  }
  if (at < length) {
    std::uint64_t word = 0;
    std::memcpy(&word, name + at, length - at);
    hash = (hash ^ lowerWord(word)) * kMultiplier;
  }
  // Folds the high bits down: buckets are chosen by the low ones.
  hash ^= hash >> 32;
  hash *= kMultiplier;
  hash ^= hash >> 29;
  return static_cast<std::uint32_t>(hash);
}

namespace {

// The `length` bytes at `text`, 0 to 8 of them, gathered into one word. Every byte has a lane
// of its own, so two texts of one length give equal words exactly when their bytes are equal.
std::uint64_t gatheredWord(const char *text, std::size_t length) {
  if (length >= 4) {
    std::uint32_t low = 0;
    std::uint32_t high = 0;
    std::memcpy(&low, text, 4);
    std::memcpy(&high, text + length - 4, 4);
    return low | (std::uint64_t{high} << 32);
  }
  if (length == 0) {
    return 0;
  }
  const auto byte = [text](std::size_t at) {
    return std::uint64_t{static_cast<unsigned char>(text[at])};
  };
  return byte(0) | byte(length / 2) << 8 | byte(length - 1) << 16;
}

std::uint64_t wordAt(const char *text) {
  std::uint64_t word = 0;
  std::memcpy(&word, text, 8);
  return word;
}

// Whether the `length` bytes at `a` equal those at `b` lower-cased: eight bytes at a time,
// the last eight overlapping the ones before.
bool equalWords(const char *a, const char *b, std::size_t length) {
  const auto same = [](std::uint64_t wordA, std::uint64_t wordB) {
    return wordA == lowerWord(wordB);
  };
  if (length <= 8) {
    return same(gatheredWord(a, length), gatheredWord(b, length));
  }
  for (std::size_t at = 0; at + 8 < length; at += 8) {
    if (!same(wordAt(a + at), wordAt(b + at))) {
      return false;
    }
  }
  return same(wordAt(a + length - 8), wordAt(b + length - 8));
}

} // namespace

bool equalsLowered(const char *stored, std::size_t storedLength, const char *name,
                   std::size_t length) {
  return storedLength == length && equalWords(stored, name, length);
}

} // namespace morvex::runtime
