// The emulator's host services and parameter stack driving one object of the runtime linked
// into the test, for what a sheet cannot reach: routines run through their tables, every
// raised event handed to the test, and the extension's allocations told apart from the host's.
#ifndef MORVEX_TESTS_RUNTIME_IN_PROCESS_HOST_H
#define MORVEX_TESTS_RUNTIME_IN_PROCESS_HOST_H

#include "emulator/edit_structure.h"
#include "emulator/host_services.h"
#include "emulator/parameter_stack.h"
#include "runtime/routine_tables.h"
#include "runtime/run_object.h"
#include "tests/support/failing_allocator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace morvex::tests {

using emulator::RoutineKind;
using emulator::Value;
using host::HostWord;
using runtime::RunObject;

// The text of a string result; valid as long as the object keeps the result.
inline std::string textOf(HostWord word) {
  return word ? reinterpret_cast<const char *>(word) : "<null>";
}

class InProcessHost final : emulator::HostServices {
  std::unique_ptr<emulator::HostRunHeader> runHeader_; // made first: the object points to it
  emulator::ParameterStack stack_;
  std::string fault_;

public:
  // The object made from a stored block (none by default), or from the block the setup
  // dialog stores for these names and option; it lives as long as the host, in a block
  // the host owns.
  explicit InProcessHost(const std::vector<std::uint8_t> &edit = {})
      : runHeader_(emulator::makeRunHeader(*this)), object(create(edit)) {}
  InProcessHost(std::vector<std::string> functions, std::vector<std::string> members,
                bool verify = false)
      : InProcessHost(emulator::buildEditStructure(
            {"", {}, std::move(functions), std::move(members), verify, false})) {}
  ~InProcessHost() override {
    runtime::destroyRunObject(&object);
    ::operator delete(static_cast<void *>(&object));
  }

  // Runs routine `code` of `kind` through the routine tables as the host does: the first
  // two parameters passed directly, every parameter there for the fetch services. The
  // parameters stay the caller's, who may rewrite them while the routine runs. An
  // expression's type bits are left in the object's hostFlags.
  HostWord run(RoutineKind kind, int code, const std::vector<Value> &params) {
    const emulator::RoutineInfo routine{kind, code, "", 0, {}, {}};
    emulator::ParameterFrame frame{&routine, {}, &params, 0, 0}; // borrowing the parameters
    const emulator::ParameterStack::Scope scope(stack_, frame);
    const auto direct = [&](std::size_t i) {
      return i < params.size() ? emulator::wordOf(params[i], false) : 0;
    };
    const auto index = static_cast<std::size_t>(code);
    object.hostFlags = 0;
    const CountedScope extension(true);
    if (kind == RoutineKind::Condition) {
      return runtime::conditionTable()[index](&object, direct(0), direct(1));
    }
    if (kind == RoutineKind::Action) {
      return runtime::actionTable()[index](&object, direct(0), direct(1));
    }
    return runtime::expressionTable()[index](&object, 0);
  }
  void act(int code, const std::vector<Value> &params = {}) {
    run(RoutineKind::Action, code, params);
  }
  HostWord eval(int code, const std::vector<Value> &params = {}) {
    return run(RoutineKind::Expression, code, params);
  }
  // Whether "On Function" holds for `name` where the event stands.
  bool onFunction(const std::string &name) { return run(RoutineKind::Condition, 0, {name}) != 0; }

  // The header the object points to; it lives as long as the host.
  host::RunHeader &runHeader() { return runHeader_->header; }
  // Runs for each event the object raises, with the condition code; re-entrant.
  std::function<void(HostWord)> onEvent = [](HostWord) {};

  RunObject &object;

private:
  RunObject &create(const std::vector<std::uint8_t> &edit) {
    void *block = ::operator new(sizeof(RunObject));
    std::memset(block, 0, sizeof(RunObject));
    static_cast<host::ObjectHeader *>(block)->runHeader = &runHeader();
    const CountedScope extension(true);
    return *runtime::createRunObject(
        static_cast<host::ObjectHeader *>(block),
        edit.empty() ? nullptr : reinterpret_cast<const host::EditStructure *>(edit.data()));
  }
  HostWord generateEvent(host::ObjectHeader *, HostWord code) override {
    const CountedScope hostSide(false);
    onEvent(code);
    return 0;
  }
  HostWord fetchActionParam(HostWord mode) override {
    return fetched(stack_.fetchAction(mode, fault_));
  }
  HostWord fetchActionParamFloat(HostWord index) override {
    return fetched(stack_.fetchActionFloat(index, fault_));
  }
  HostWord fetchFirstExpressionParam(HostWord type, HostWord cookie) override {
    return fetched(stack_.fetchFirstExpression(type, cookie, fault_));
  }
  HostWord fetchNextExpressionParam(HostWord type, HostWord cookie) override {
    return fetched(stack_.fetchNextExpression(type, cookie, fault_));
  }
  void abandon(const std::string &why) noexcept override { ADD_FAILURE() << why; }
  HostWord fetched(std::optional<HostWord> word) {
    EXPECT_TRUE(word.has_value()) << fault_;
    return word.value_or(0);
  }
};

} // namespace morvex::tests

#endif
