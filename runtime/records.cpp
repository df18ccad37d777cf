// Construction and assignment of instance and variable records.
#include "runtime/records.h"

#include <algorithm>

namespace morvex::runtime {

// Copies first, then lower-cases each byte in place with lowerCaseLetter; a null text gives the
// empty string.
std::string lowerCased(const char *text) {
  std::string result = text ? text : "";
  std::transform(result.begin(), result.end(), result.begin(), lowerCaseLetter);
  return result;
}

void assignLowerCased(std::string &into, const char *text) {
  into.assign(text ? text : ""); // when it throws, `into` is left as it was
  std::transform(into.begin(), into.end(), into.begin(), lowerCaseLetter);
}

// A negative member count is clamped to 0, so such a record gets no values instead of a vector
// sized from a negative number cast to size_t.
InstanceRecord::InstanceRecord(const char *instanceName, std::int32_t memberCount)
    : name(lowerCased(instanceName)), values(static_cast<std::size_t>(std::max(memberCount, 0))) {
}

void InstanceRecord::assign(const InstanceRecord &other) {
  values = other.values;
}

VariableRecord::VariableRecord(const char *variableName) : name(lowerCased(variableName)) {
}

void VariableRecord::assign(const VariableRecord &other) {
  value = other.value;
}

// Only the name assignment can throw, and it runs before any field is reset, so a failure leaves
// the record as it was; clear keeps the string's capacity.
void VariableRecord::reuse(const char *variableName) {
  if (!isLoweredName(name, variableName)) { // a kept parameter often has its name already
    assignLowerCased(name, variableName);
  }
  value.intValue = 0;
  value.floatValue = 0.0f;
  value.stringValue.clear();
}

// The member count is ignored: the record keeps the number of values it was made with.
void InstanceRecord::reuse(const char *instanceName, std::int32_t) {
  if (!isLoweredName(name, instanceName)) {
    assignLowerCased(name, instanceName);
  }
  for (Value &value : values) {
    value.intValue = 0;
    value.floatValue = 0.0f;
    value.stringValue.clear();
  }
  instanceBusy = 0;
}

} // namespace morvex::runtime
