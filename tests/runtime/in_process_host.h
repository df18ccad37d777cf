// The emulator's host services and parameter stack driving the runtime linked into the test,
// for what a sheet cannot reach: routines run through their tables, every raised event
// handed to the test, and the extension's allocations told apart from the host's.
#ifndef MORVEX_TESTS_RUNTIME_IN_PROCESS_HOST_H
#define MORVEX_TESTS_RUNTIME_IN_PROCESS_HOST_H

#include "emulator/edit_structure.h"
#include "emulator/host_services.h"
#include "emulator/parameter_stack.h"
#include "runtime/routine_tables.h"
#include "runtime/run_object.h"
#include "tests/support/failing_allocator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace morvex::tests {

using emulator::RoutineKind;
using emulator::Value;
using host::HostWord;
using runtime::RunObject;

// What a routine answered, with the type bits an expression set.
struct Result {
  HostWord word = 0;
  std::uint16_t flags = 0;
  // The text of a string result; valid as long as the object keeps the result.
  std::string text() const { return word ? reinterpret_cast<const char *>(word) : "<null>"; }
};

// The stored block the setup dialog writes for these settings.
inline std::vector<std::uint8_t> editStructureFor(std::vector<std::string> functions,
                                                  std::vector<std::string> members,
                                                  bool verify = false) {
  emulator::ObjectSetup setup;
  setup.functions = std::move(functions);
  setup.members = std::move(members);
  setup.verify = verify;
  return emulator::buildEditStructure(setup);
}

class InProcessHost final : emulator::HostServices {
public:
  InProcessHost() : runHeader_(emulator::makeRunHeader(*this)) {}
  ~InProcessHost() override {
    while (!objects_.empty()) {
      destroy(*objects_.back());
    }
  }

  // Creates an object from a stored block (empty for none); the object lives until
  // destroy() or the host's end, in a block the host owns.
  RunObject &create(const std::vector<std::uint8_t> &edit) {
    void *block = ::operator new(sizeof(RunObject));
    std::memset(block, 0, sizeof(RunObject));
    static_cast<host::ObjectHeader *>(block)->runHeader = &runHeader();
    const CountedScope extension(true);
    objects_.push_back(runtime::createRunObject(
        static_cast<host::ObjectHeader *>(block),
        edit.empty() ? nullptr : reinterpret_cast<const host::EditStructure *>(edit.data())));
    return *objects_.back();
  }
  void destroy(RunObject &object) {
    objects_.erase(std::find(objects_.begin(), objects_.end(), &object));
    runtime::destroyRunObject(&object);
    ::operator delete(static_cast<void *>(&object));
  }

  // Runs routine `code` of `kind` through the routine tables as the host does: the first
  // two parameters passed directly, every parameter there for the fetch services.
  Result run(RunObject &object, RoutineKind kind, int code, std::vector<Value> params = {}) {
    emulator::RoutineInfo routine;
    routine.kind = kind;
    emulator::ParameterFrame frame;
    frame.routine = &routine;
    frame.values = std::move(params);
    const emulator::ParameterStack::Scope scope(stack_, frame);
    running_.push_back(&frame);
    const auto direct = [&](std::size_t i) {
      return i < frame.values.size() ? emulator::wordOf(frame.values[i], false) : 0;
    };
    const auto index = static_cast<std::size_t>(code);
    Result result;
    object.hostFlags = 0;
    {
      const CountedScope extension(true);
      if (kind == RoutineKind::Condition) {
        result.word = runtime::conditionTable()[index](&object, direct(0), direct(1));
        EXPECT_TRUE(result.word == 0 || result.word == 1) << "condition " << code;
      } else if (kind == RoutineKind::Action) {
        EXPECT_EQ(runtime::actionTable()[index](&object, direct(0), direct(1)), 0) << code;
      } else {
        result.word = runtime::expressionTable()[index](&object, 0);
        result.flags = object.hostFlags;
      }
    }
    running_.pop_back();
    return result;
  }
  void act(RunObject &object, int code, std::vector<Value> params = {}) {
    run(object, RoutineKind::Action, code, std::move(params));
  }
  Result eval(RunObject &object, int code, std::vector<Value> params = {}) {
    return run(object, RoutineKind::Expression, code, std::move(params));
  }
  // Whether "On Function" holds for `name` where the event stands.
  bool onFunction(RunObject &object, const std::string &name) {
    return run(object, RoutineKind::Condition, 0, {name}).word != 0;
  }

  // The parameters of the innermost running routine, valid while it runs; a host may
  // rewrite them once the routine has fetched them.
  std::vector<Value> &runningParameters() { return running_.back()->values; }

  // The header every object of this host points to; it lives as long as the host.
  host::RunHeader &runHeader() { return runHeader_->header; }
  // Runs for each event an object raises, with the condition code; re-entrant.
  std::function<void(RunObject &, HostWord)> onEvent = [](RunObject &, HostWord) {};

private:
  HostWord generateEvent(host::ObjectHeader *object, HostWord code) override {
    const CountedScope hostSide(false);
    onEvent(runtime::runObjectOf(object), code);
    return 0;
  }
  HostWord fetchActionParam(HostWord mode) override {
    const CountedScope hostSide(false);
    return fetched(stack_.fetchAction(mode, fault_));
  }
  HostWord fetchActionParamFloat(HostWord index) override {
    const CountedScope hostSide(false);
    return fetched(stack_.fetchActionFloat(index, fault_));
  }
  HostWord fetchFirstExpressionParam(HostWord type, HostWord cookie) override {
    const CountedScope hostSide(false);
    return fetched(stack_.fetchFirstExpression(type, cookie, fault_));
  }
  HostWord fetchNextExpressionParam(HostWord type, HostWord cookie) override {
    const CountedScope hostSide(false);
    return fetched(stack_.fetchNextExpression(type, cookie, fault_));
  }
  void abandon(const std::string &why) noexcept override { ADD_FAILURE() << why; }
  HostWord fetched(std::optional<HostWord> word) {
    EXPECT_TRUE(word.has_value()) << fault_;
    return word.value_or(0);
  }

  std::unique_ptr<emulator::HostRunHeader> runHeader_;
  emulator::ParameterStack stack_;
  std::vector<emulator::ParameterFrame *> running_;
  std::vector<RunObject *> objects_;
  std::string fault_;
};

} // namespace morvex::tests

#endif
