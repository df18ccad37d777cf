// Named records kept by the runtime: instances and variables, each carrying its own links
// within the NameList that owns it (see name_list.h).
#ifndef MORVEX_RUNTIME_RECORDS_H
#define MORVEX_RUNTIME_RECORDS_H

#include "runtime/name_list.h"

#include <cstdint>
#include <string>
#include <vector>

namespace morvex::runtime {

// Lower-cases A to Z and leaves every other byte alone; a missing text gives "".
std::string lowerCased(const char *text);
// The same into `into`, keeping its capacity; `into` is unchanged when it throws.
void assignLowerCased(std::string &into, const char *text);

// Whether `stored` (which holds no zero byte) and `text` are equal when A to Z are taken as
// a to z.
inline bool equalIgnoringCase(const std::string &stored, const char *text) {
  const char *at = stored.data();
  const std::size_t length = stored.size();
  for (std::size_t i = 0; i < length; ++i) {
    // The end of a shorter text differs from every stored byte, so the loop stops there.
    if (at[i] != text[i] && lowerCaseLetter(at[i]) != lowerCaseLetter(text[i])) {
      return false;
    }
  }
  return text[length] == '\0';
}

// Three independent views of one datum; writing one leaves the others as they are.
struct Value {
  std::int32_t intValue = 0;
  float floatValue = 0.0f;
  std::string stringValue;
};

// A named instance: one Value per declared member name of its object.
struct InstanceRecord {
  InstanceRecord() = default; // an end marker: name "", no values
  // A lower-cased copy of `name`; `memberCount` values of 0, 0.0 and "" (none when negative).
  InstanceRecord(const char *name, std::int32_t memberCount);

  // Takes the other's values; keeps this record's name, links and busy flag.
  void assign(const InstanceRecord &other);
  // Makes this unlinked, idle record a new one, as the constructor would; keeps the
  // capacity of its strings. It has its `memberCount` values already: a list's records are
  // all made for its object, whose member count never changes.
  void reuse(const char *name, std::int32_t memberCount);
  std::int32_t valueCount() const { return static_cast<std::int32_t>(values.size()); }

  std::string name;
  std::vector<Value> values;
  std::uint8_t instanceBusy = 0;
  InstanceRecord *next = nullptr;
  InstanceRecord *prev = nullptr;
  IndexLinks<InstanceRecord> index;
};

// A named global or local variable.
struct VariableRecord {
  VariableRecord() = default;                // an end marker: name "", 0, 0.0, ""
  explicit VariableRecord(const char *name); // a missing name counts as ""

  // Takes the other's value; keeps this record's name and links.
  void assign(const VariableRecord &other);
  // Makes this unlinked record a new one named `name`: 0, 0.0, "". Keeps the capacity of
  // its strings; nothing changes when it throws.
  void reuse(const char *name);

  std::string name;
  Value value;
  VariableRecord *next = nullptr;
  VariableRecord *prev = nullptr;
  IndexLinks<VariableRecord> index;
};

} // namespace morvex::runtime

#endif
