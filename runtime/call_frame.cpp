// Saving and restoring the caller's fields around a function call.
#include "runtime/call_frame.h"

#include <utility>

namespace morvex::runtime {

CallFrame::CallFrame(RunObject &object, InstanceRecord &instance, const char *functionName,
                     std::int32_t returnType)
    : object_(object), instance_(instance), functionName_(functionName ? functionName : "") {
  VariableList &locals = enterLocalList(object);
  // Everything is allocated: from here on nothing throws.
  functionNameOfCaller_ =
      std::exchange(object.currentFunctionName, functionName ? &functionName_ : nullptr);
  localVariables_ = std::exchange(object.localVariables, &locals);
  loopNumber_ = std::exchange(object.loopNumber, 0);
  functionReturned_ = std::exchange(object.functionReturned, std::uint8_t{0});
  returnType_ = std::exchange(object.returnType, returnType);
  currentInstance_ = std::exchange(object.currentInstance, &instance);
  // Saving the old flag matters for nested calls on the same instance: the outer frame saves 0 and
  // the inner saves 1, so the inner frame's end leaves the instance busy until the outer call
  // ends.
  instanceBusy_ = std::exchange(instance.instanceBusy, std::uint8_t{1});
  parameterCount_ = std::exchange(object.parameterCount, 0);
  // Starting at 1 makes runBody run the body at least once even when loopUntilReturn is 0.
  loopRequested_ = std::exchange(object.loopRequested, std::uint8_t{1});
}

CallFrame::~CallFrame() {
  object_.loopNumber = loopNumber_;
  object_.functionReturned = functionReturned_;
  object_.returnType = returnType_;
  object_.currentFunctionName = functionNameOfCaller_;
  object_.currentInstance = currentInstance_;
  // The exchange puts the caller's list back and yields the callee's in one step, so
  // leaveLocalList gets the list the call used.
  leaveLocalList(object_, *std::exchange(object_.localVariables, localVariables_));
  instance_.instanceBusy = instanceBusy_;
  object_.parameterCount = parameterCount_;
  object_.loopRequested = loopRequested_;
}

} // namespace morvex::runtime
