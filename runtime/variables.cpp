// Global and local variables: creating them, setting and reading one part of a variable,
// and the fourteen routines that events use for it.
#include "runtime/variables.h"

#include "runtime/errors.h"
#include "runtime/host_services.h"
#include "runtime/routines.h"

namespace morvex::runtime {
namespace {

// Creates named variables, writes one part of a variable (integer, float or string), and reads one
// part back as a host word. Each variable lives either in the global list or in the list that the
// object's localVariables currently names. Each routine entry point below picks a list and a part,
// then forwards to createVariable, setVariable or readVariable. Creating fails with an action
// error if the name already exists, setting fails with an action error if it does not, and reading
// fails with an expression error. Floats travel inside a HostWord as their bit pattern.
const char *textOf(HostWord word) {
  return reinterpret_cast<const char *>(word);
}

// The list that `localVariables` names at this moment: the running call's or event's, or
// the object's own.
VariableList &localsOf(RunObject &object) {
  return *object.localVariables;
}

void createVariable(RunObject &object, VariableList &list, const char *name) {
  // A duplicate name is rejected before insertion, so insertOrReplace never replaces an existing
  // variable here and its values survive.
  if (list.find(name) != list.end()) {
    raiseActionError(object, kVariableExists);
    return;
  }
  list.insertOrReplace(std::make_unique<VariableRecord>(name));
}

// Parameter 1 of the running action as the float's bit pattern, fetched by index; kept as
// bits so that the value is stored exactly as the host gave it.
HostWord fetchFloatBits(RunObject &object) {
  return static_cast<HostWord>(
      static_cast<std::uint32_t>(object.runHeader->FetchActionParamFloat(&object, 1, 0)));
}

HostWord readVariable(RunObject &object, VariableList &list, HostWord cookie,
                      std::int32_t valueType) {
  const char *name = fetchFirstExpressionText(object, cookie);
  const HostWord result = getVariable(object, list, name, valueType);
  // Float and string reads flag the result's type after the value is fetched, even when the
  // variable was missing; integer reads flag nothing.
  if (valueType == kFloatPart) {
    markFloatResult(object);
  } else if (valueType == kStringPart) {
    markStringResult(object);
  }
  return result;
}

} // namespace

void setVariable(RunObject &object, VariableList &list, const char *name, HostWord value,
                 std::int32_t valueType) {
  VariableRecord *variable = list.find(name);
  if (variable == list.end()) {
    // An unknown name writes nothing; the error goes to the running action.
    raiseActionError(object, kNoSuchVariable);
    return;
  }
  Value &target = variable->value;
  switch (valueType) {
  case kIntegerPart:
    // Only the selected part changes. For example, setting the integer to 5 leaves floatValue and
    // stringValue as they were.
    target.intValue = static_cast<std::int32_t>(value);
    break;
  case kFloatPart:
    target.floatValue = host::floatFromWord(value);
    break;
  case kStringPart: {
    const char *text = textOf(value);
    // A null text pointer stores an empty string rather than failing.
    target.stringValue = text ? text : "";
    break;
  }
  // Unknown part types are ignored without an error.
  default:
    break;
  }
}

HostWord getVariable(RunObject &object, VariableList &list, const char *name,
                     std::int32_t valueType) {
  VariableRecord *variable = list.find(name);
  if (variable == list.end()) {
    raiseExpressionError(object, kNoSuchVariable);
    // A missing variable still returns a value of the requested kind: an empty text result for
    // strings, 0 for the others.
    return valueType == kStringPart ? emptyTextResult() : 0;
  }
  const Value &source = variable->value;
  switch (valueType) {
  case kIntegerPart:
    return source.intValue;
  case kFloatPart:
    return host::wordFromFloat(source.floatValue);
  case kStringPart:
    return textResult(source.stringValue);
  default:
    // An unknown part type reads as 0 without raising an error.
    return 0;
  }
}

void createGlobalVariable(RunObject &object, HostWord name, HostWord) {
  createVariable(object, globalVariables(), textOf(name));
}

void setGlobalInteger(RunObject &object, HostWord name, HostWord value) {
  setVariable(object, globalVariables(), textOf(name), value, kIntegerPart);
}

// The third argument is not used; the float is fetched from parameter 1 of the running action.
void setGlobalFloat(RunObject &object, HostWord name, HostWord) {
  setVariable(object, globalVariables(), textOf(name), fetchFloatBits(object), kFloatPart);
}

void setGlobalString(RunObject &object, HostWord name, HostWord text) {
  setVariable(object, globalVariables(), textOf(name), text, kStringPart);
}

void createLocalVariable(RunObject &object, HostWord name, HostWord) {
  createVariable(object, localsOf(object), textOf(name));
}

// localsOf is resolved on every call, so these routines act on whichever list localVariables names
// at that moment.
void setLocalInteger(RunObject &object, HostWord name, HostWord value) {
  setVariable(object, localsOf(object), textOf(name), value, kIntegerPart);
}

void setLocalFloat(RunObject &object, HostWord name, HostWord) {
  setVariable(object, localsOf(object), textOf(name), fetchFloatBits(object), kFloatPart);
}

void setLocalString(RunObject &object, HostWord name, HostWord text) {
  setVariable(object, localsOf(object), textOf(name), text, kStringPart);
}

// The cookie is only used to fetch the variable's name as the first expression text.
HostWord globalInt(RunObject &object, HostWord cookie) {
  return readVariable(object, globalVariables(), cookie, kIntegerPart);
}

HostWord globalFloat(RunObject &object, HostWord cookie) {
  return readVariable(object, globalVariables(), cookie, kFloatPart);
}

HostWord globalString(RunObject &object, HostWord cookie) {
  return readVariable(object, globalVariables(), cookie, kStringPart);
}

HostWord localInt(RunObject &object, HostWord cookie) {
  return readVariable(object, localsOf(object), cookie, kIntegerPart);
}

HostWord localFloat(RunObject &object, HostWord cookie) {
  return readVariable(object, localsOf(object), cookie, kFloatPart);
}

HostWord localString(RunObject &object, HostWord cookie) {
  return readVariable(object, localsOf(object), cookie, kStringPart);
}

} // namespace morvex::runtime
