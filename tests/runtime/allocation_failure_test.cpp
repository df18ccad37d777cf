// Running out of memory: the k-th allocation of every routine fails, for k = 1, 2, ... until
// it runs through. Each failure answers like a failure, leaves the object at rest and
// usable, and leaks nothing. (Creating an object is swept through its entry point.)
#include "runtime/run_object.h"
#include "tests/runtime/in_process_host.h"
#include "tests/support/failing_allocator.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace morvex::tests {
namespace {

// One routine by code, with parameters that make it do real work on the prepared object.
struct RoutineCase {
  RoutineKind kind;
  int code;
  std::vector<Value> params;
};

// Texts longer than any short-string buffer, so that copying them allocates.
const std::string kLong = "a text long enough to need its own block";

namespace action = host::action;
namespace expression = host::expression;

// Every routine in code order, with parameters that make it do real work on the prepared
// object: conditions, actions, expressions.
std::vector<RoutineCase> everyRoutine() {
  // clang-format off
  const std::vector<std::vector<Value>> parameters[] = {
      {{"f"}, {}, {}, {}},
      {{"a", "f", "1,two,3.5," + kLong, 3, 1}, {"a", "speed", 5}, {"a", "speed", 2.5f},
       {"a", "title", kLong}, {"g", kLong, 3, 1}, {"speed", 3}, {"speed", 1.5f}, {"title", kLong},
       {"a new instance with a long name", "1," + kLong}, {"b"}, {}, {5}, {0.05f}, {kLong},
       {"a new global with a long name"}, {"glob", 7}, {"glob", 2.5f}, {"glob", kLong},
       {"a new local with a long name"}, {"loc", 7}, {"loc", 2.5f}, {"loc", kLong}, {}, {},
       {"b"}, {12}, {}, {}},
      {{1}, {1}, {1}, {"a", "speed"}, {"a", "speed"}, {"a", "title"}, {"speed"}, {"speed"},
       {"title"}, {"glob"}, {"glob"}, {"glob"}, {"loc"}, {"loc"}, {"loc"}, {}, {},
       {kLong + ", with \\ specials"}, {"one\\, two\\\\, three, and more text"}, {}, {}, {},
       {}, {}, {0}}};
  // clang-format on
  std::vector<RoutineCase> cases;
  for (const RoutineKind kind :
       {RoutineKind::Condition, RoutineKind::Action, RoutineKind::Expression}) {
    const auto &byCode = parameters[static_cast<int>(kind)];
    for (std::size_t code = 0; code < byCode.size(); ++code) {
      cases.push_back({kind, static_cast<int>(code), byCode[code]});
    }
  }
  return cases;
}

// An object with functions f, g and h, members speed and title, the instances a (the
// default) and b, the globals glob and errlog and the local loc. f calls g, which creates
// and destroys an instance; h runs the routine under test, so that it also runs inside a
// call; every event line allocates. `created` holds each instance whose creation event ran.
class Game {
public:
  explicit Game(const RoutineCase &routine) : routine_(routine) {
    host.onEvent = [this](RunObject &, HostWord code) { raised(code); };
    host.act(object, action::kCreateInstance, {"a", "1,2"});
    host.act(object, action::kCreateInstance, {"b"});
    host.act(object, action::kSetDefaultInstance, {"a"});
    host.act(object, action::kCreateGlobalVariable, {"glob"});
    host.act(object, action::kCreateGlobalVariable, {"errlog"});
    host.act(object, action::kCreateLocalVariable, {"loc"});
  }

  Result run() { return host.run(object, routine_.kind, routine_.code, routine_.params); }
  void runInsideCall() { host.act(object, action::kCallFunctionForInstance, {"a", "h", "", 0, 0}); }

  // The object as it is between the host's events: no call or event running, no busy
  // instance, and only instances whose creation event ran.
  void expectAtRest() {
    EXPECT_EQ(object.returnType, runtime::kNoFunction);
    EXPECT_EQ(object.currentInstance, object.noInstance());
    EXPECT_EQ(object.currentFunctionName, nullptr);
    ASSERT_NE(object.localVariables, nullptr);
    EXPECT_EQ(object.parameterCount + object.loopNumber + object.functionReturned, 0);
    EXPECT_EQ(object.errorCode, 0);
    bool defaultFound = object.defaultInstance == object.noInstance();
    for (const runtime::InstanceRecord &at : object.instances.elements()) {
      EXPECT_EQ(at.instanceBusy, 0) << at.name;
      EXPECT_EQ(created.count(at.name), 1u) << at.name << " never saw its creation event";
      EXPECT_EQ(at.valueCount(), object.memberCount) << at.name;
      defaultFound = defaultFound || &at == object.defaultInstance;
    }
    EXPECT_TRUE(defaultFound) << "the default instance is not in the list";
  }

  // Later routines work: a new instance, a call of f for it with its nested call and
  // instance, its result in a slot, and a new local variable.
  void expectLaterRoutinesWork() {
    host.act(object, action::kCreateInstance, {"probe"});
    host.act(object, action::kCallFunctionForInstance, {"probe", "f", "", 3, 1});
    EXPECT_EQ(host.eval(object, expression::kStringSlot, {1}).text(), "the result of f, " + kLong);
    host.act(object, action::kCreateLocalVariable, {"later"});
    host.act(object, action::kSetLocalInteger, {"later", 42});
    EXPECT_EQ(host.eval(object, expression::kLocalInt, {"later"}).word, 42);
    expectAtRest();
  }

  InProcessHost host;
  RunObject &object = host.create(editStructureFor({"f", "g", "h"}, {"speed", "title"}, true));
  std::set<std::string> created;

private:
  void raised(HostWord code) {
    if (code == host::kOnFunction && host.onFunction(object, "f")) {
      host.act(object, action::kCreateLocalVariable, {"a local of f with a long name"});
      host.act(object, action::kSetLocalString, {"a local of f with a long name", kLong});
      host.act(object, action::kCallFunctionForCurrent, {"g", "1,two,3.5", 3, 2});
      host.act(object, action::kReturnString, {"the result of f, " + kLong});
    }
    if (code == host::kOnFunction && host.onFunction(object, "g")) {
      host.act(object, action::kCreateInstance, {"an instance made by g", "p,q"});
      host.act(object, action::kDestroyInstance, {"an instance made by g"});
      host.act(object, action::kReturnString, {kLong});
    }
    if (code == host::kOnFunction && host.onFunction(object, "h")) {
      run();
      host.act(object, action::kReturnVoid);
    }
    if (code == host::kOnCreation) {
      created.insert(host.eval(object, expression::kGetInstanceName).text());
      host.act(object, action::kCreateLocalVariable, {"made in the creation event"});
      host.act(object, action::kSetCurrentMemberString, {"title", kLong});
    }
    if (code == host::kOnDestruction) {
      host.act(object, action::kCreateLocalVariable, {"made in the destruction event"});
    }
    if (code == host::kOnError) {
      host.act(object, action::kSetGlobalString, {"errlog", kLong});
    }
  }

  const RoutineCase &routine_;
};

// What a routine answers, as a text when it is one, to compare with a failure's answer.
std::string answerOf(const Result &result) {
  return (result.flags & host::kStringResult) ? "text " + result.text()
                                              : std::to_string(result.word);
}

// Runs `attempt` on a fresh game with its k-th allocation failing, for k = 1, 2, ... until
// it runs through.
template <class Attempt>
void sweep(const RoutineCase &routine, Attempt attempt) {
  for (std::uint64_t nth = 1;; ++nth) {
    SCOPED_TRACE("allocation " + std::to_string(nth));
    const std::int64_t liveBefore = liveAllocations();
    bool failed = false;
    {
      Game game(routine);
      failCountedAllocation(nth);
      attempt(game);
      failed = countedAllocationFailed();
      failCountedAllocation(0);
      game.expectAtRest();
      if (failed) {
        game.expectLaterRoutinesWork();
      }
    }
    EXPECT_EQ(liveAllocations(), liveBefore) << "blocks leaked";
    if (!failed || ::testing::Test::HasFailure()) {
      return;
    }
  }
}

// A failed routine answers as it would have, or as a failure: false, 0, 0.0 or "".
TEST(AllocationFailure, EveryRoutineAnswersLikeAFailureAndLeavesTheObjectAtRest) {
  for (const RoutineCase &routine : everyRoutine()) {
    SCOPED_TRACE("kind " + std::to_string(static_cast<int>(routine.kind)) + ", code " +
                 std::to_string(routine.code));
    std::string normal;
    {
      Game game(routine);
      normal = answerOf(game.run());
    }
    sweep(routine, [&](Game &game) {
      const std::string given = answerOf(game.run());
      if (countedAllocationFailed() && given != normal) {
        EXPECT_TRUE(given == "0" || given == "text ") << given << " instead of " << normal;
        EXPECT_EQ(given[0] == 't', normal[0] == 't') << given << " instead of " << normal;
      }
    });
    sweep(routine, [](Game &game) { game.runInsideCall(); });
    if (::testing::Test::HasFailure()) {
      return;
    }
  }
}

} // namespace
} // namespace morvex::tests
