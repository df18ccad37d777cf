// What every call from the host into the extension is made of: an exported entry point
// has C linkage and the host's calling convention, and neither it nor a routine of the
// routine tables lets an exception cross into the host.
#ifndef MORVEX_HOST_BOUNDARY_H
#define MORVEX_HOST_BOUNDARY_H

#include "host/contract.h"

// On Windows the module-definition file (host/morvex.def) names and numbers the exports;
// on Linux they are the library's visible symbols, limited by host/exports.map.
#if defined(_WIN32)
#define MORVEX_EXPORT extern "C"
#else
#define MORVEX_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace morvex::host {

// Runs `work` for a call from the host and answers its result. The host's frames cannot be
// unwound, so nothing `work` throws goes past here; only running out of memory throws.
// When something is caught, the work's own frames have already put back what they held as
// they unwound, and the host gets `failure()`: the answer by which that call says nothing
// was done (a creation failed or cancelled, a condition that does not hold, an action done,
// an expression giving 0, 0.0 or the empty text). Nothing else is reported.
template <class Work, class Failure>
auto callGuarded(Work &&work, Failure &&failure) noexcept -> decltype(work()) {
  try {
    return work();
  } catch (...) {
    return failure();
  }
}

} // namespace morvex::host

#endif
