// The edit structure's defaults, rectangle, conversion and name lists.
#include "editor/edit_structure.h"

#include "editor/global_heap.h"

#include <algorithm>
#include <cstring>

namespace morvex::editor {

namespace {

// Bytes of the head that a conversion copies: the 40-byte head and the two bytes after it
// (the padding of a block without names, else the start of the first name entry).
constexpr std::size_t kCopiedHeadSize = host::kEditHeadSize + 2;

constexpr std::int16_t kDefaultExtent = 32;

unsigned char *bytesOf(host::EditStructure &edit) {
  return reinterpret_cast<unsigned char *>(&edit);
}
const unsigned char *bytesOf(const host::EditStructure &edit) {
  return reinterpret_cast<const unsigned char *>(&edit);
}

// The number of names of a list that get written: its size capped at kMaxNames, so a longer list
// keeps only its first kMaxNames names.
std::int32_t writtenCount(const std::vector<std::string> &names) {
  return static_cast<std::int32_t>(std::min(names.size(), std::size_t{host::kMaxNames}));
}

} // namespace

void copyName(char *entry, const std::string &name) {
  // strlen stops at the first zero inside the string, so a name holding an embedded zero is cut
  // there. The length is at most kMaxNameLength, so the terminating zero lands within the entry.
  const std::size_t length = std::min(std::strlen(name.c_str()), kMaxNameLength);
  std::memcpy(entry, name.data(), length);
  entry[length] = '\0';
}

void writeCreationDefaults(host::EditStructure &edit) {
  edit.unused20 = 0;
  edit.unused22 = 0;
  edit.width = kDefaultExtent;
  edit.height = kDefaultExtent;
  edit.unused28 = 0;
  edit.functionCount = 0;
  edit.memberCount = 0;
}

void getObjectRect(const host::EditStructure &edit, host::Rect &rect) {
  // Wraps as the host's 32-bit addition would rather than overflowing.
  rect.right = static_cast<std::int32_t>(std::int64_t{rect.left} + edit.width);
  rect.bottom = static_cast<std::int32_t>(std::int64_t{rect.top} + edit.height);
}

// Entries follow the 40-byte head back to back, 26 bytes each; entry 2, for example, starts at 40
// + 2 * 26 = 92.
char *nameEntry(host::EditStructure &edit, std::size_t index) {
  return reinterpret_cast<char *>(bytesOf(edit) + host::kEditHeadSize +
                                  index * host::kNameEntrySize);
}

const char *nameEntry(const host::EditStructure &edit, std::size_t index) {
  return reinterpret_cast<const char *>(bytesOf(edit) + host::kEditHeadSize +
                                        index * host::kNameEntrySize);
}

std::string entryText(const char *entry) {
  // The search covers only kMaxNameLength bytes, so an entry with no zero among them yields all 25
  // characters.
  const void *zero = std::memchr(entry, '\0', kMaxNameLength);
  const auto length =
      zero ? static_cast<std::size_t>(static_cast<const char *>(zero) - entry) : kMaxNameLength;
  return std::string(entry, length);
}

void *updateEditStructure(const host::EditStructure *stored) {
  if (!stored || stored->version != kOldEditVersion || stored->size < host::kEditHeadSize) {
    return nullptr;
  }
  // Counts are clamped before sizing, so the new block holds only the entries readable within the
  // stored block's size field.
  const NameCounts counts = readableCounts(*stored);
  const auto entries = static_cast<std::size_t>(counts.functions + counts.members);
  const std::size_t newSize = host::editStructureSize(entries, 0);
  void *block = allocateGlobalZeroed(newSize);
  if (!block) {
    return nullptr;
  }
  auto *target = static_cast<unsigned char *>(block);
  // The size check above guarantees the whole head is copied. A size of 40 or 41 copies fewer than
  // 42 bytes, and the block's zero fill supplies the rest.
  std::memcpy(target, bytesOf(*stored), std::min<std::size_t>(kCopiedHeadSize, stored->size));
  // readableCounts keeps these entries within the stored block's bytes, so this copy never reads
  // past it.
  std::memcpy(target + host::kEditHeadSize, bytesOf(*stored) + host::kEditHeadSize,
              entries * host::kNameEntrySize);

  auto &converted = *static_cast<host::EditStructure *>(block);
  // The head copy brought over the stored counts, version and size, and those can exceed what was
  // read. They are overwritten here with values that describe the new block.
  converted.functionCount = counts.functions;
  converted.memberCount = counts.members;
  converted.version = host::kEditVersion;
  converted.size = static_cast<std::uint32_t>(newSize);
  return block;
}

EditSettings readSettings(const host::EditStructure &edit) {
  EditSettings settings;
  settings.verifyFunctionNames = edit.verifyFunctionNames != 0;
  settings.loopUntilReturn = edit.loopUntilReturn != 0;
  const NameCounts counts = readableCounts(edit);
  // Member names continue the run straight after the function names, so one index spans both
  // loops; with 2 functions, the members start at entry 2.
  std::size_t index = 0;
  for (std::int32_t i = 0; i < counts.functions; ++i) {
    settings.functionNames.push_back(entryText(nameEntry(edit, index++)));
  }
  for (std::int32_t i = 0; i < counts.members; ++i) {
    settings.memberNames.push_back(entryText(nameEntry(edit, index++)));
  }
  return settings;
}

void writeSettings(host::EditStructure &edit, const EditSettings &settings) {
  edit.verifyFunctionNames = settings.verifyFunctionNames ? 1 : 0;
  edit.loopUntilReturn = settings.loopUntilReturn ? 1 : 0;

  const std::int32_t functions = writtenCount(settings.functionNames);
  edit.functionCount = functions;
  // Member entries begin right after the function entries just written, so a shorter function list
  // moves the member names up.
  std::size_t index = 0;
  for (std::int32_t i = 0; i < functions; ++i) {
    copyName(nameEntry(edit, index++), settings.functionNames[static_cast<std::size_t>(i)]);
  }

  const std::int32_t members = writtenCount(settings.memberNames);
  edit.memberCount = members;
  for (std::int32_t i = 0; i < members; ++i) {
    copyName(nameEntry(edit, index++), settings.memberNames[static_cast<std::size_t>(i)]);
  }

  // index now counts every entry written; with 3 functions and 1 member, the size is taken from 4
  // entries.
  edit.size = static_cast<std::uint32_t>(host::editStructureSize(index, 0));
}

} // namespace morvex::editor
