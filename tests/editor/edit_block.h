// Edit structures for tests: blocks of an exact number of bytes, so the sanitizer reports
// any access past them, written and read byte by byte at the stored offsets.
#ifndef MORVEX_TESTS_EDITOR_EDIT_BLOCK_H
#define MORVEX_TESTS_EDITOR_EDIT_BLOCK_H

#include "host/contract.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace morvex::tests {

inline constexpr std::size_t kSizeOffset = 0;
inline constexpr std::size_t kVersionOffset = 8;
inline constexpr std::size_t kVerifyOffset = 29;
inline constexpr std::size_t kLoopOffset = 30;
inline constexpr std::size_t kFunctionCountOffset = 32;
inline constexpr std::size_t kMemberCountOffset = 36;
inline constexpr std::size_t kFirstNameOffset = 40;

class EditBlock {
public:
  // A block of exactly `bytes` bytes, each holding `fill`.
  explicit EditBlock(std::size_t bytes = host::kMaxEditStructureSize, unsigned char fill = 0)
      : bytes_(bytes, fill) {}

  // A block of `bytes` bytes holding the lists as a host stores them: the size field, the
  // version, the counts, then the names.
  static EditBlock holding(const std::vector<std::string> &functions,
                           const std::vector<std::string> &members,
                           std::size_t bytes = host::kMaxEditStructureSize,
                           std::uint32_t version = host::kEditVersion) {
    EditBlock block(bytes);
    block.putU32(kSizeOffset, static_cast<std::uint32_t>(
                                  host::editStructureSize(functions.size(), members.size())));
    block.putU32(kVersionOffset, version);
    block.putU32(kFunctionCountOffset, static_cast<std::uint32_t>(functions.size()));
    block.putU32(kMemberCountOffset, static_cast<std::uint32_t>(members.size()));
    std::size_t entry = 0;
    for (const std::vector<std::string> *list : {&functions, &members}) {
      for (const std::string &name : *list) {
        std::memcpy(block.bytes() + entryOffset(entry++), name.c_str(), name.size() + 1);
      }
    }
    return block;
  }

  host::EditStructure &edit() { return *reinterpret_cast<host::EditStructure *>(bytes()); }
  unsigned char *bytes() { return bytes_.data(); }
  const std::vector<unsigned char> &snapshot() const { return bytes_; }

  std::uint32_t u32(std::size_t offset) const {
    return static_cast<std::uint32_t>(bytes_[offset] | bytes_[offset + 1] << 8 |
                                      bytes_[offset + 2] << 16) |
           static_cast<std::uint32_t>(bytes_[offset + 3]) << 24;
  }
  void putU32(std::size_t offset, std::uint32_t value) { // little-endian, as the host is
    std::memcpy(bytes_.data() + offset, &value, sizeof value);
  }
  static std::size_t entryOffset(std::size_t entry) {
    return kFirstNameOffset + entry * host::kNameEntrySize;
  }
  // The lists as the block's counts give them, each name up to its zero.
  std::vector<std::string> functionNames() const { return names(0, u32(kFunctionCountOffset)); }
  std::vector<std::string> memberNames() const {
    return names(u32(kFunctionCountOffset), u32(kMemberCountOffset));
  }

private:
  std::vector<std::string> names(std::size_t first, std::size_t count) const {
    std::vector<std::string> result;
    for (std::size_t entry = first; entry < first + count; ++entry) {
      const auto *at = reinterpret_cast<const char *>(bytes_.data() + entryOffset(entry));
      result.emplace_back(at, strnlen(at, host::kNameEntrySize));
    }
    return result;
  }

  std::vector<unsigned char> bytes_;
};

// "name0", "name1", ... as many as asked.
inline std::vector<std::string> numberedNames(const std::string &stem, std::size_t count) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < count; ++i) {
    names.push_back(stem + std::to_string(i));
  }
  return names;
}

} // namespace morvex::tests

#endif
