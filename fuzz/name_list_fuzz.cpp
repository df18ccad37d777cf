// Drives a NameList with arbitrary inserts, replacements, finds and removals of names in
// any letter case, and checks its invariants and its agreement with a sorted map.
#include "runtime/name_list.h"
#include "runtime/records.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

using namespace morvex::runtime;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  NameList<VariableRecord> list;
  std::map<std::string, std::int32_t> model;
  for (std::size_t at = 0; at + 2 <= size; at += 2) {
    // A name of one or two bytes, so that the same names come back often.
    std::string name(1, static_cast<char>(data[at + 1] | 1));
    if (data[at] & 4) {
      name += static_cast<char>('A' + data[at] % 8);
    }
    const std::string stored = lowerCased(name.c_str());
    switch (data[at] % 3) {
    case 0: {
      auto record = std::make_unique<VariableRecord>(name.c_str());
      record->value.intValue = static_cast<std::int32_t>(at);
      list.insertOrReplace(std::move(record));
      model[stored] = static_cast<std::int32_t>(at);
      break;
    }
    case 1:
      list.remove(list.find(name.c_str()));
      model.erase(stored);
      break;
    default: {
      VariableRecord *found = list.find(name.c_str());
      const auto expected = model.find(stored);
      if ((found == list.end()) != (expected == model.end()) ||
          (found != list.end() && found->value.intValue != expected->second)) {
        std::abort();
      }
    }
    }
    if (!list.brokenInvariant().empty() || static_cast<std::size_t>(list.size()) != model.size()) {
      std::abort();
    }
  }
  auto expected = model.begin();
  for (const VariableRecord &record : list.elements()) {
    if (expected == model.end() || record.name != expected->first) {
      std::abort();
    }
    ++expected;
  }
  return 0;
}
