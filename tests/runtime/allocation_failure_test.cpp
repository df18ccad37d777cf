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

// One routine by code, with its parameters.
struct RoutineCase {
  RoutineKind kind;
  int code;
  const std::vector<Value> &params;
};

// Texts longer than any short-string buffer, so that copying them allocates.
const std::string kLong = "a text long enough to need its own block";

// Parameters that make each routine do real work on the prepared object, by kind and code:
// conditions, actions, expressions.
// clang-format off
const std::vector<std::vector<Value>> kParameters[] = {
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

namespace action = host::action;
namespace expression = host::expression;

// An object with functions f, g and h, members speed and title, the instances a (the
// default) and b, the globals glob and errlog and the local loc. f calls g, which creates
// and destroys an instance; h runs the routine under test, so that it also runs inside a
// call; every event line allocates. `created` and `destroyed` hold each instance whose
// creation or destruction event ran.
class Game {
public:
  explicit Game(const RoutineCase &routine) : routine_(routine) {
    host.onEvent = [this](HostWord code) { raised(code); };
    host.act(action::kCreateInstance, {"a", "1,2"});
    host.act(action::kCreateInstance, {"b"});
    host.act(action::kSetDefaultInstance, {"a"});
    host.act(action::kCreateGlobalVariable, {"glob"});
    host.act(action::kCreateGlobalVariable, {"errlog"});
    host.act(action::kCreateLocalVariable, {"loc"});
  }

  // What the routine answers, as a text when it is one, to compare with a failure's answer.
  std::string run() {
    const HostWord word = host.run(routine_.kind, routine_.code, routine_.params);
    return (object.hostFlags & host::kStringResult) ? "text " + textOf(word) : std::to_string(word);
  }
  void runInsideCall() { host.act(action::kCallFunctionForInstance, {"a", "h", "", 0, 0}); }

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
    for (const std::string &name : created) {
      EXPECT_TRUE(object.instances.find(name.c_str()) != object.instances.end() ||
                  destroyed.count(name) == 1)
          << name << " went without its destruction event";
    }
  }

  // Later routines work: a new instance, a call of f for it with its nested call and
  // instance, its result in a slot, and a new local variable.
  void expectLaterRoutinesWork() {
    host.act(action::kCreateInstance, {"probe"});
    host.act(action::kCallFunctionForInstance, {"probe", "f", "", 3, 1});
    EXPECT_EQ(textOf(host.eval(expression::kStringSlot, {1})), "the result of f, " + kLong);
    host.act(action::kCreateLocalVariable, {"later"});
    host.act(action::kSetLocalInteger, {"later", 42});
    EXPECT_EQ(host.eval(expression::kLocalInt, {"later"}), 42);
    expectAtRest();
  }

  InProcessHost host{{"f", "g", "h"}, {"speed", "title"}, true};
  RunObject &object = host.object;
  std::set<std::string> created, destroyed;

private:
  void raised(HostWord code) {
    if (code == host::kOnFunction && host.onFunction("f")) {
      host.act(action::kCreateLocalVariable, {"a local of f with a long name"});
      host.act(action::kSetLocalString, {"a local of f with a long name", kLong});
      host.act(action::kCallFunctionForCurrent, {"g", "1,two,3.5", 3, 2});
      host.act(action::kReturnString, {"the result of f, " + kLong});
    }
    if (code == host::kOnFunction && host.onFunction("g")) {
      host.act(action::kCreateInstance, {"an instance made by g", "p,q"});
      host.act(action::kDestroyInstance, {"an instance made by g"});
      host.act(action::kReturnString, {kLong});
    }
    if (code == host::kOnFunction && host.onFunction("h")) {
      run();
      host.act(action::kReturnVoid);
    }
    if (code == host::kOnCreation) {
      created.insert(textOf(host.eval(expression::kGetInstanceName)));
      host.act(action::kCreateLocalVariable, {"made in the creation event"});
      host.act(action::kSetCurrentMemberString, {"title", kLong});
    }
    if (code == host::kOnDestruction) {
      destroyed.insert(textOf(host.eval(expression::kGetInstanceName)));
      host.act(action::kCreateLocalVariable, {"made in the destruction event"});
    }
    if (code == host::kOnError) {
      host.act(action::kSetGlobalString, {"errlog", kLong});
    }
  }

  const RoutineCase &routine_;
};

// Runs the routine, directly or inside a call, on fresh games with their k-th allocation
// failing, for k = 1, 2, ... until it runs through. A failed routine answers as it would
// have (`normal`), or as a failure: false, 0, 0.0 or "".
void sweep(const RoutineCase &routine, bool insideCall, const std::string &normal) {
  for (std::uint64_t nth = 1;; ++nth) {
    SCOPED_TRACE("allocation " + std::to_string(nth));
    const std::int64_t liveBefore = liveAllocations();
    bool failed = false;
    {
      Game game(routine);
      failCountedAllocation(nth);
      const std::string given = insideCall ? (game.runInsideCall(), normal) : game.run();
      failed = countedAllocationFailed();
      failCountedAllocation(0);
      if (failed && given != normal) {
        EXPECT_EQ(given, normal[0] == 't' ? "text " : "0") << "instead of " << normal;
      }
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

TEST(AllocationFailure, EveryRoutineAnswersLikeAFailureAndLeavesTheObjectAtRest) {
  for (int kind = 0; kind < 3; ++kind) {
    for (std::size_t code = 0; code < kParameters[kind].size(); ++code) {
      SCOPED_TRACE("kind " + std::to_string(kind) + ", code " + std::to_string(code));
      const RoutineCase routine{static_cast<RoutineKind>(kind), static_cast<int>(code),
                                kParameters[kind][code]};
      const std::string normal = Game(routine).run();
      sweep(routine, false, normal);
      sweep(routine, true, normal);
      if (::testing::Test::HasFailure()) {
        return;
      }
    }
  }
}

// "Destroy All Instances" 64 calls deep, each for an instance of its own (a, c1 ... c63), where
// each event's local-variable list is made anew: b's destruction event makes a newcomer
// under the name of the held, busy a, and the default; the pass then runs out of memory at
// each step in turn. Every busy instance is back as the same record, and the default never
// points at the newcomer.
TEST(AllocationFailure, HeldInstancesTakeTheirPlacesBackFromANewcomer) {
  for (std::uint64_t nth = 1;; ++nth) {
    SCOPED_TRACE("allocation " + std::to_string(nth));
    InProcessHost host{{"deep"}, {}};
    int depth = 0;
    host.onEvent = [&](HostWord code) {
      if (code == host::kOnFunction && host.onFunction("deep")) {
        if (++depth < 64) {
          host.act(action::kCallFunctionForInstance,
                   {"c" + std::to_string(depth), "deep", "", 0, 0});
        } else {
          failCountedAllocation(nth);
          host.act(action::kDestroyAllInstances);
        }
      }
      if (code == host::kOnDestruction && textOf(host.eval(expression::kGetInstanceName)) == "b") {
        host.act(action::kCreateInstance, {"a"});
        host.act(action::kSetDefaultInstance, {"a"});
      }
    };
    std::vector<std::pair<std::string, const runtime::InstanceRecord *>> busy;
    for (int i = 0; i < 64; ++i) {
      const std::string name = i == 0 ? "a" : "c" + std::to_string(i);
      host.act(action::kCreateInstance, {name});
      busy.emplace_back(name, host.object.instances.find(name.c_str()));
    }
    host.act(action::kCreateInstance, {"b"});
    host.act(action::kCallFunctionForInstance, {"a", "deep", "", 0, 0});
    const bool failed = countedAllocationFailed();
    failCountedAllocation(0);
    for (const auto &[name, record] : busy) {
      EXPECT_EQ(host.object.instances.find(name.c_str()), record) << name;
    }
    EXPECT_TRUE(host.object.defaultInstance == host.object.noInstance() ||
                host.object.defaultInstance == busy[0].second);
    if (!failed || ::testing::Test::HasFailure()) {
      return;
    }
  }
}

} // namespace
} // namespace morvex::tests
