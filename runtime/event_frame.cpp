// Saving and restoring the object's fields around an instance's creation or destruction.
#include "runtime/event_frame.h"

#include <utility>

namespace morvex::runtime {

EventFrame::EventFrame(RunObject &object, InstanceRecord &instance)
    : object_(object), instance_(instance) {
  VariableList &locals = enterLocalList(object);
  // The list is allocated: from here on nothing throws.
  localVariables_ = std::exchange(object.localVariables, &locals);
  loopNumber_ = std::exchange(object.loopNumber, 0);
  returnType_ = std::exchange(object.returnType, kNoFunction);
  currentInstance_ = std::exchange(object.currentInstance, &instance);
  instanceBusy_ = std::exchange(instance.instanceBusy, std::uint8_t{1});
  parameterCount_ = std::exchange(object.parameterCount, 0);
}

EventFrame::~EventFrame() {
  object_.loopNumber = loopNumber_;
  object_.returnType = returnType_;
  object_.currentInstance = currentInstance_;
  leaveLocalList(object_, *std::exchange(object_.localVariables, localVariables_));
  instance_.instanceBusy = instanceBusy_;
  object_.parameterCount = parameterCount_;
}

} // namespace morvex::runtime
