// The call frame: the RunObject fields a function call changes, saved when the call starts
// and put back when the frame goes out of scope, on every path out of the call.
#ifndef MORVEX_RUNTIME_CALL_FRAME_H
#define MORVEX_RUNTIME_CALL_FRAME_H

#include "runtime/run_object.h"

#include <cstdint>
#include <string>

namespace morvex::runtime {

class CallFrame {
public:
  // Saves the caller's fields and installs the callee's: loop number 0, not returned, the
  // requested return type, the frame's copy of `functionName` (none when missing), `instance`
  // current and busy, an empty local-variable list of the callee's depth, no parameters, a
  // run requested. Everything the callee needs is allocated before the object changes: when
  // that throws, the object is as it was. `instance` must stay alive until the frame ends;
  // being busy, it is never destroyed.
  CallFrame(RunObject &object, InstanceRecord &instance, const char *functionName,
            std::int32_t returnType);
  // Puts every saved field back; the callee's local-variable list is emptied and kept
  // for a later frame, or destroyed.
  ~CallFrame();
  CallFrame(const CallFrame &) = delete;
  CallFrame &operator=(const CallFrame &) = delete;

private:
  RunObject &object_;
  InstanceRecord &instance_;
  // The callee's name, copied: the host's text need not outlive the fetch that gave it.
  std::string functionName_;
  // The caller's fields.
  const std::string *functionNameOfCaller_ = nullptr;
  VariableList *localVariables_ = nullptr;
  InstanceRecord *currentInstance_ = nullptr;
  std::int32_t loopNumber_ = 0;
  std::int32_t returnType_ = kNoFunction;
  std::int32_t parameterCount_ = 0;
  std::uint8_t functionReturned_ = 0;
  std::uint8_t instanceBusy_ = 0;
  std::uint8_t loopRequested_ = 0;
};

} // namespace morvex::runtime

#endif
