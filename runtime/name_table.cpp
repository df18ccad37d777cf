// Finding a name among a RunObject's declared function or member names.
#include "runtime/name_table.h"

#include "runtime/name_list.h"

#include <cstring>

namespace morvex::runtime {

namespace {

bool holdsCapital(const char *text) {
  for (; *text != '\0'; ++text) {
    if (lowerCaseLetter(*text) != *text) {
      return true;
    }
  }
  return false;
}

} // namespace

// The slot count is the smallest power of two at least twice the entry count, so at least half the
// slots stay -1 and every probe ends; for example, 5 entries give 16 slots.
void NameTableIndex::build(const std::vector<NameEntry> &table) {
  std::size_t size = 1;
  while (size < table.size() * 2) {
    size *= 2;
  }
  std::vector<std::int32_t> slots(size, -1);
  for (std::size_t i = 0; i < table.size(); ++i) {
    const char *text = table[i].text;
    // find compares a lower-cased name with the entry as stored, so an entry with a capital could
    // never match.
    if (holdsCapital(text)) {
      continue;
    }
    std::size_t length = 0;
    std::size_t at = loweredNameHash(text, length) & (size - 1);
    while (slots[at] >= 0 &&
           std::strcmp(table[static_cast<std::size_t>(slots[at])].text, text) != 0) {
      at = (at + 1) & (size - 1);
    }
    // A slot already holding an equal entry is left alone, so the first of equal entries wins.
    if (slots[at] < 0) {
      slots[at] = static_cast<std::int32_t>(i);
    }
  }
  // Swapping in only after the whole build leaves the old index intact if allocation throws.
  slots_.swap(slots);
  table_ = table.data();
}

std::int32_t NameTableIndex::find(const char *name) const {
  if (!name || slots_.empty()) {
    return -1;
  }
  std::size_t length = 0;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = loweredNameHash(name, length) & mask; slots_[at] >= 0;
       at = (at + 1) & mask) {
    const char *entry = table_[static_cast<std::size_t>(slots_[at])].text;
    if (equalsLowered(entry, std::strlen(entry), name, length)) {
      return slots_[at];
    }
  }
  return -1;
}

} // namespace morvex::runtime
