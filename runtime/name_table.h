// Positions of names in a RunObject's declared function and member tables, found through
// an index built once.
#ifndef MORVEX_RUNTIME_NAME_TABLE_H
#define MORVEX_RUNTIME_NAME_TABLE_H

#include "host/contract.h"

#include <cstdint>
#include <vector>

namespace morvex::runtime {

// One declared function or member name: at most 25 characters and a terminating zero.
struct NameEntry {
  char text[host::kNameEntrySize];
};

// Where each name of one fixed table is, found in constant time: an open-addressed hash
// table of entry positions. An entry holding a capital letter can never equal a
// lower-cased name and is left out; of equal entries only the first is in.
class NameTableIndex {
public:
  // Indexes `table`, which must outlive the index and never change; may throw.
  void build(const std::vector<NameEntry> &table);
  // The position of the first entry equal to the lower-cased `name`, or -1; a missing name
  // is never found. Entries are compared as stored.
  std::int32_t find(const char *name) const;

private:
  const NameEntry *table_ = nullptr;
  std::vector<std::int32_t> slots_; // entry positions, -1 for none; empty or a power of two
};

} // namespace morvex::runtime

#endif
