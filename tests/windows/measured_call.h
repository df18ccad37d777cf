// Calls a function the way a 32-bit host calls the extension, argument words pushed on the
// stack, and reports where the stack pointer stood after it returned (32-bit x86 only).
#ifndef MORVEX_TESTS_WINDOWS_MEASURED_CALL_H
#define MORVEX_TESTS_WINDOWS_MEASURED_CALL_H

#include "host/contract.h"

#include <cstdint>
#include <vector>

namespace morvex::tests {

struct MeasuredCall {
  host::HostWord result;
  // Bytes the stack pointer ended away from where it stood before the arguments were
  // pushed: 0 when the callee removed exactly its arguments, as stdcall has it; minus the
  // arguments' size when it removed none (cdecl).
  std::int32_t stackDrift;
};

MeasuredCall callMeasured(const void *function, const std::vector<host::HostWord> &words);

} // namespace morvex::tests

#endif
