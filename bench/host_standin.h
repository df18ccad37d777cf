// A minimal host for the benchmarks, built against the host contract alone: it loads the
// extension library, creates run-time objects, calls routines by code through the
// extension's tables, answers the parameter fetches and runs "event lines" on GenerateEvent.
#ifndef MORVEX_BENCH_HOST_STANDIN_H
#define MORVEX_BENCH_HOST_STANDIN_H

#include "host/contract.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace morvex::bench {

using host::HostWord;

class HostStandIn;

// The event lines of one condition code: called with the host and the object on
// GenerateEvent, inside the routine that raised it.
using EventLines = void (*)(HostStandIn &host, host::ObjectHeader *object);

class HostStandIn {
public:
  // Loads the extension at `libraryPath`; exits the program when it cannot.
  explicit HostStandIn(const char *libraryPath);
  ~HostStandIn();
  HostStandIn(const HostStandIn &) = delete;
  HostStandIn &operator=(const HostStandIn &) = delete;

  // A new run-time object with the given declared names and options. The block is owned by
  // the host stand-in until destroyObject, which must be called before the host goes away.
  host::ObjectHeader *createObject(const std::vector<std::string> &functions,
                                   const std::vector<std::string> &members, bool verify);
  void destroyObject(host::ObjectHeader *object);

  // Calls a routine by code with the parameters it fetches, in order.
  HostWord action(host::ObjectHeader *object, int code, std::initializer_list<HostWord> fetched);
  // Calls an action whose first two parameters come in the call itself.
  HostWord directAction(host::ObjectHeader *object, int code, HostWord first, HostWord second);
  bool condition(host::ObjectHeader *object, int code, HostWord first);
  HostWord expression(host::ObjectHeader *object, int code, std::initializer_list<HostWord> params);

  // The lines GenerateEvent runs for `conditionCode` (none: nothing runs).
  void setEventLines(HostWord conditionCode, EventLines lines) {
    lines_[static_cast<std::size_t>(conditionCode)] = lines;
  }

  // The word of a text parameter.
  static HostWord text(const char *string) { return reinterpret_cast<HostWord>(string); }

private:
  static HostWord MORVEX_CALL generateEvent(host::ObjectHeader *, HostWord, HostWord);
  static HostWord MORVEX_CALL fetchFirst(host::ObjectHeader *, HostWord, HostWord);
  static HostWord MORVEX_CALL fetchNext(host::ObjectHeader *, HostWord, HostWord);
  static HostWord MORVEX_CALL fetchAction(host::ObjectHeader *, HostWord, HostWord);
  static HostWord MORVEX_CALL fetchActionFloat(host::ObjectHeader *, HostWord, HostWord);

  void *library_ = nullptr;
  host::RunHeader runHeader_{};
  host::RunObjectInfos infos_{};
  host::GetRunObjectDataSizeFn dataSize_ = nullptr;
  host::CreateRunObjectFn create_ = nullptr;
  host::DestroyRunObjectFn destroy_ = nullptr;
  EventLines lines_[4] = {};
  // The parameters of the running action, and the next one to fetch.
  const HostWord *actionParams_ = nullptr;
  std::size_t nextActionParam_ = 0;
};

} // namespace morvex::bench

#endif
