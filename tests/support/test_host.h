// An in-process host for what a sheet cannot reach: it runs routines as the host does
// (direct words, parameter fetches, hostFlags) and hands every raised event to the test.
#ifndef MORVEX_TESTS_TEST_HOST_H
#define MORVEX_TESTS_TEST_HOST_H

#include "host/contract.h"
#include "runtime/run_object.h"

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace morvex::tests {

using host::HostWord;
using runtime::RunObject;

// One parameter of a routine, as the host evaluated it.
using Param = std::variant<std::int32_t, float, std::string>;

enum class Kind { condition, action, expression };

// What a routine answered, with the type bits an expression set.
struct Result {
  HostWord word = 0;
  std::uint16_t flags = 0;
  // The text of a string result; valid as long as the object keeps the result.
  std::string text() const { return word ? reinterpret_cast<const char *>(word) : "<null>"; }
};

class TestHost {
public:
  TestHost();
  ~TestHost(); // destroys the objects still alive
  TestHost(const TestHost &) = delete;
  TestHost &operator=(const TestHost &) = delete;

  // Creates an object from a stored block (empty for none); the object lives until
  // destroy() or the host's end, in a block the host owns.
  RunObject &create(const std::vector<std::uint8_t> &edit);
  void destroy(RunObject &object);

  // Runs routine `code` of `kind` through the routine tables: the first two parameters
  // passed directly, every parameter also there for the fetch services in order.
  Result run(RunObject &object, Kind kind, int code, std::vector<Param> params = {});
  void act(RunObject &object, int code, std::vector<Param> params = {}) {
    run(object, Kind::action, code, std::move(params));
  }
  Result eval(RunObject &object, int code, std::vector<Param> params = {}) {
    return run(object, Kind::expression, code, std::move(params));
  }
  // Whether "On Function" holds for `name` where the event stands.
  bool onFunction(RunObject &object, const std::string &name) {
    return run(object, Kind::condition, 0, {name}).word != 0;
  }

  // Replaces text parameter `index` of the innermost running routine, freeing the old text,
  // as a host reusing its buffers does once the routine has fetched it.
  void overwriteText(std::size_t index, std::string text);

  // Runs for each event an object raises, with the condition code; re-entrant.
  std::function<void(RunObject &, HostWord)> onEvent = [](RunObject &, HostWord) {};
  host::RunHeader runHeader{};

private:
  struct Frame {
    std::vector<Param> params;
    std::size_t next = 0;
  };
  HostWord fetch(std::size_t index, bool asFloat);
  HostWord fetchNext(bool asFloat);
  static HostWord MORVEX_CALL raise(host::ObjectHeader *, HostWord, HostWord);
  static HostWord MORVEX_CALL fetchAction(host::ObjectHeader *, HostWord, HostWord);
  static HostWord MORVEX_CALL fetchActionFloat(host::ObjectHeader *, HostWord, HostWord);
  static HostWord MORVEX_CALL fetchFirst(host::ObjectHeader *, HostWord, HostWord);
  static HostWord MORVEX_CALL fetchExpression(host::ObjectHeader *, HostWord, HostWord);

  std::vector<RunObject *> objects_;
  std::vector<Frame> frames_;
};

// The stored block an editor writes for these settings.
std::vector<std::uint8_t> editStructureFor(const std::vector<std::string> &functions,
                                           const std::vector<std::string> &members,
                                           bool verify = false, bool loop = false);

} // namespace morvex::tests

#endif
