// The service entry points in the host's calling convention. Nothing thrown inside the
// host may cross into the extension's frames but EndlessLoop, so each one catches the rest.
#include "emulator/host_services.h"

#include <exception>
#include <type_traits>

namespace morvex::emulator {

namespace {

// servicesOf casts an object's runHeader pointer to HostRunHeader. That works only because the
// RunHeader member sits at offset zero, and standard layout ensures the first member shares the
// struct's address.
static_assert(std::is_standard_layout_v<HostRunHeader>);

// The header an object is given comes from makeRunHeader, so its runHeader leads to the
// HostRunHeader and, through it, to the services pointer.
HostServices &servicesOf(host::ObjectHeader *object) {
  return *reinterpret_cast<HostRunHeader *>(object->runHeader)->services;
}

// Runs one service on the extension's behalf. Any exception except EndlessLoop becomes a call to
// abandon() and an answer of 0, so nothing else unwinds through the extension's frames.
template <class Work>
host::HostWord guarded(host::ObjectHeader *object, Work &&work) {
  HostServices &services = servicesOf(object);
  try {
    return work(services);
  } catch (const EndlessLoop &) {
    // EndlessLoop must keep going through the extension's loop up to the routine guard the host
    // called, so it is passed on untouched.
    throw;
  } catch (const std::exception &error) {
    services.abandon(error.what());
  } catch (...) {
    services.abandon("an unknown failure inside the host");
  }
  return 0;
}

// Each entry point takes the object, one argument and a third word it ignores, since these
// functions are stored in the header's service slots.
host::HostWord MORVEX_CALL generateEvent(host::ObjectHeader *object, host::HostWord code,
                                         host::HostWord) {
  return guarded(object, [&](HostServices &s) { return s.generateEvent(object, code); });
}

host::HostWord MORVEX_CALL fetchActionParam(host::ObjectHeader *object, host::HostWord mode,
                                            host::HostWord) {
  return guarded(object, [&](HostServices &s) { return s.fetchActionParam(mode); });
}

host::HostWord MORVEX_CALL fetchActionParamFloat(host::ObjectHeader *object, host::HostWord index,
                                                 host::HostWord) {
  return guarded(object, [&](HostServices &s) { return s.fetchActionParamFloat(index); });
}

host::HostWord MORVEX_CALL fetchFirstExpressionParam(host::ObjectHeader *object,
                                                     host::HostWord type, host::HostWord cookie) {
  return guarded(object,
                 [&](HostServices &s) { return s.fetchFirstExpressionParam(type, cookie); });
}

host::HostWord MORVEX_CALL fetchNextExpressionParam(host::ObjectHeader *object, host::HostWord type,
                                                    host::HostWord cookie) {
  return guarded(object, [&](HostServices &s) { return s.fetchNextExpressionParam(type, cookie); });
}

} // namespace

std::unique_ptr<HostRunHeader> makeRunHeader(HostServices &services) {
  auto runHeader = std::make_unique<HostRunHeader>(); // value-initialized: all zero
  runHeader->header.GenerateEvent = generateEvent;
  runHeader->header.FetchActionParam = fetchActionParam;
  runHeader->header.FetchActionParamFloat = fetchActionParamFloat;
  runHeader->header.FetchFirstExpressionParam = fetchFirstExpressionParam;
  runHeader->header.FetchNextExpressionParam = fetchNextExpressionParam;
  // Every service call dereferences this pointer through servicesOf, so `services` must outlive
  // the header.
  runHeader->services = &services;
  return runHeader;
}

} // namespace morvex::emulator
