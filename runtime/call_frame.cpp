// Saving and restoring the caller's fields around a function call.
#include "runtime/call_frame.h"

#include <cstring>
#include <utility>

namespace morvex::runtime {

CallFrame::CallFrame(RunObject &object, InstanceRecord &instance, const char *functionName,
                     std::int32_t returnType)
    : object_(object), instance_(instance), localVariables_(takeLocalList(object)) {
  // A name too long for a string's own buffer is copied before anything changes.
  static const std::size_t kShortName = std::string().capacity();
  const std::size_t length = functionName ? std::strlen(functionName) : 0;
  std::optional<std::string> longName;
  if (length > kShortName) {
    longName.emplace(functionName, length);
  }
  // Everything is allocated: from here on nothing throws.
  functionName_ = std::move(object.currentFunctionName);
  if (longName) {
    object.currentFunctionName = std::move(longName);
  } else if (functionName) {
    object.currentFunctionName.emplace(functionName, length); // fits the buffer
  } else {
    object.currentFunctionName.reset();
  }
  localVariables_.swap(object.localVariables);
  loopNumber_ = std::exchange(object.loopNumber, 0);
  functionReturned_ = std::exchange(object.functionReturned, std::uint8_t{0});
  returnType_ = std::exchange(object.returnType, returnType);
  currentInstance_ = std::exchange(object.currentInstance, &instance);
  instanceBusy_ = std::exchange(instance.instanceBusy, std::uint8_t{1});
  parameterCount_ = std::exchange(object.parameterCount, 0);
  loopRequested_ = std::exchange(object.loopRequested, std::uint8_t{1});
}

CallFrame::~CallFrame() {
  object_.loopNumber = loopNumber_;
  object_.functionReturned = functionReturned_;
  object_.returnType = returnType_;
  object_.currentFunctionName = std::move(functionName_);
  object_.currentInstance = currentInstance_;
  keepLocalList(object_, std::exchange(object_.localVariables, std::move(localVariables_)));
  instance_.instanceBusy = instanceBusy_;
  object_.parameterCount = parameterCount_;
  object_.loopRequested = loopRequested_;
}

} // namespace morvex::runtime
