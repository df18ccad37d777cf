// Raising errors, and the routines that let events raise and read them.
#include "runtime/errors.h"

#include "runtime/host_services.h"
#include "runtime/routines.h"

namespace morvex::runtime {

void raiseError(RunObject &object, std::int32_t code, std::uint32_t fromExpression) {
  if ((fromExpression & 0xFF) != 0) {
    object.expressionErrorCode = code;
    return;
  }
  // The code is there for the "On Error" lines only: cleared on every path out of them.
  class Clearing {
  public:
    explicit Clearing(RunObject &object) : object_(object) {}
    ~Clearing() { object_.errorCode = 0; }
    Clearing(const Clearing &) = delete;
    Clearing &operator=(const Clearing &) = delete;

  private:
    RunObject &object_;
  };
  object.errorCode = code;
  const Clearing clearing(object);
  generateEvent(object, host::kOnError);
}

void clearExpressionErrorCode(RunObject &object, HostWord, HostWord) {
  object.expressionErrorCode = 0;
}

void generateError(RunObject &object, HostWord code, HostWord) {
  raiseActionError(object, static_cast<std::int32_t>(code));
}

HostWord currentError(RunObject &object, HostWord) {
  return object.errorCode;
}

HostWord expressionError(RunObject &object, HostWord) {
  return object.expressionErrorCode;
}

} // namespace morvex::runtime
