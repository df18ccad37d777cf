// The event frame: the RunObject fields an instance's creation or destruction event
// changes, saved when the event starts and put back on every path out of it.
#ifndef MORVEX_RUNTIME_EVENT_FRAME_H
#define MORVEX_RUNTIME_EVENT_FRAME_H

#include "runtime/run_object.h"

#include <cstdint>

namespace morvex::runtime {

// Leaves functionReturned, currentFunctionName, loopRequested, the errors, returnValue and
// the slots alone: a creation or destruction event inside a function body shares them.
class EventFrame {
public:
  // Saves the fields and sets them for `instance`: loop number 0, no function running
  // (return type -1), `instance` current and busy, an empty local-variable list of the event's
  // depth, no parameters. The list is allocated before the object changes: when that
  // throws, the object is as it was. `instance` must stay alive until the frame ends; being busy,
  // it does.
  EventFrame(RunObject &object, InstanceRecord &instance);
  // Puts every saved field back; the event's local-variable list is emptied and kept
  // for a later frame, or destroyed.
  ~EventFrame();
  EventFrame(const EventFrame &) = delete;
  EventFrame &operator=(const EventFrame &) = delete;

private:
  RunObject &object_;
  InstanceRecord &instance_;
  // The caller's fields.
  VariableList *localVariables_ = nullptr;
  std::int32_t loopNumber_ = 0;
  std::int32_t returnType_ = kNoFunction;
  InstanceRecord *currentInstance_ = nullptr;
  std::uint8_t instanceBusy_ = 0;
  std::int32_t parameterCount_ = 0;
};

} // namespace morvex::runtime

#endif
