// Running out of memory: the k-th allocation of every routine, and of creating and
// destroying objects, fails for k = 1, 2, ... until it runs through.
#include "runtime/routine_tables.h"
#include "runtime/run_object.h"
#include "tests/support/failing_allocator.h"
#include "tests/support/test_host.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <set>
#include <string>
#include <vector>

namespace morvex::tests {
namespace {

namespace rt = morvex::runtime;

enum class Kind { condition, action, expression };

// One routine by code, with parameters that make it do real work on the prepared object.
struct RoutineCase {
  Kind kind;
  int code;
  std::vector<Param> params;
};

// Texts longer than any short-string buffer, so that copying them allocates.
const std::string kLong = "a text long enough to need its own block";
const std::string kEscaped = "one\\, two\\\\, three, and more text";

// Action codes used to prepare the object and in the event lines.
constexpr int kCallForInstance = 0;
constexpr int kCallForCurrent = 4;
constexpr int kSetCurrentString = 7;
constexpr int kCreateInstance = 8;
constexpr int kDestroyInstance = 9;
constexpr int kReturnVoid = 10;
constexpr int kReturnString = 13;
constexpr int kCreateGlobal = 14;
constexpr int kSetGlobalString = 17;
constexpr int kCreateLocal = 18;
constexpr int kSetLocalString = 21;
constexpr int kSetDefault = 24;
constexpr int kStringSlot = 2;
constexpr int kInstanceName = 19;

std::vector<RoutineCase> everyRoutine() {
  return {
      {Kind::condition, 0, {"f"}},
      {Kind::condition, 1, {}},
      {Kind::condition, 2, {}},
      {Kind::condition, 3, {}},
      {Kind::action, 0, {"a", "f", "1,two,3.5," + kLong, 3, 1}},
      {Kind::action, 1, {"a", "speed", 5}},
      {Kind::action, 2, {"a", "speed", 2.5f}},
      {Kind::action, 3, {"a", "title", kLong}},
      {Kind::action, 4, {"g", kLong, 3, 1}},
      {Kind::action, 5, {"speed", 3}},
      {Kind::action, 6, {"speed", 1.5f}},
      {Kind::action, 7, {"title", kLong}},
      {Kind::action, 8, {"a new instance with a long name", "1," + kLong}},
      {Kind::action, 9, {"b"}},
      {Kind::action, 10, {}},
      {Kind::action, 11, {5}},
      {Kind::action, 12, {0.05f}},
      {Kind::action, 13, {kLong}},
      {Kind::action, 14, {"a new global with a long name"}},
      {Kind::action, 15, {"glob", 7}},
      {Kind::action, 16, {"glob", 2.5f}},
      {Kind::action, 17, {"glob", kLong}},
      {Kind::action, 18, {"a new local with a long name"}},
      {Kind::action, 19, {"loc", 7}},
      {Kind::action, 20, {"loc", 2.5f}},
      {Kind::action, 21, {"loc", kLong}},
      {Kind::action, 22, {}},
      {Kind::action, 23, {}},
      {Kind::action, 24, {"b"}},
      {Kind::action, 25, {12}},
      {Kind::action, 26, {}},
      {Kind::action, 27, {}},
      {Kind::expression, 0, {1}},
      {Kind::expression, 1, {1}},
      {Kind::expression, 2, {1}},
      {Kind::expression, 3, {"a", "speed"}},
      {Kind::expression, 4, {"a", "speed"}},
      {Kind::expression, 5, {"a", "title"}},
      {Kind::expression, 6, {"speed"}},
      {Kind::expression, 7, {"speed"}},
      {Kind::expression, 8, {"title"}},
      {Kind::expression, 9, {"glob"}},
      {Kind::expression, 10, {"glob"}},
      {Kind::expression, 11, {"glob"}},
      {Kind::expression, 12, {"loc"}},
      {Kind::expression, 13, {"loc"}},
      {Kind::expression, 14, {"loc"}},
      {Kind::expression, 15, {}},
      {Kind::expression, 16, {}},
      {Kind::expression, 17, {kLong + ", with \\ specials"}},
      {Kind::expression, 18, {kEscaped}},
      {Kind::expression, 19, {}},
      {Kind::expression, 20, {}},
      {Kind::expression, 21, {}},
      {Kind::expression, 22, {}},
      {Kind::expression, 23, {}},
      {Kind::expression, 24, {0}},
  };
}

// An object with functions f, g and h, members speed and title, the instances a (the
// default) and b, the globals glob and errlog and the local loc. f calls g, which creates
// and destroys an instance; h runs the routine under test, so that it also runs inside a
// call; every event line allocates. The host records each instance whose creation event
// ran.
class Game {
public:
  explicit Game(const RoutineCase &routine) : routine_(routine) {
    host.onFunction(object, "f", [this] {
      host.actByCode(object, kCreateLocal, {"a local of f with a long name"});
      host.actByCode(object, kSetLocalString, {"a local of f with a long name", kLong});
      host.actByCode(object, kCallForCurrent, {"g", "1,two,3.5", 3, 2});
      host.actByCode(object, kReturnString, {"the result of f, " + kLong});
    });
    host.onFunction(object, "g", [this] {
      host.actByCode(object, kCreateInstance, {"an instance made by g", "p,q"});
      host.actByCode(object, kDestroyInstance, {"an instance made by g"});
      host.actByCode(object, kReturnString, {kLong});
    });
    host.onFunction(object, "h", [this] {
      run();
      host.actByCode(object, kReturnVoid);
    });
    host.on(object, host::kOnCreation, [this] {
      created.insert(host.evalByCode(object, kInstanceName).text());
      host.actByCode(object, kCreateLocal, {"made in the creation event"});
      host.actByCode(object, kSetCurrentString, {"title", kLong});
    });
    host.on(object, host::kOnDestruction,
            [this] { host.actByCode(object, kCreateLocal, {"made in the destruction event"}); });
    host.on(object, host::kOnError, [this] {
      host.actByCode(object, kSetGlobalString, {"errlog", kLong});
    });
    host.actByCode(object, kCreateInstance, {"a", "1,2"});
    host.actByCode(object, kCreateInstance, {"b"});
    host.actByCode(object, kSetDefault, {"a"});
    host.actByCode(object, kCreateGlobal, {"glob"});
    host.actByCode(object, kCreateGlobal, {"errlog"});
    host.actByCode(object, kCreateLocal, {"loc"});
  }

  // Runs the routine under test as the host does; the answer as a result.
  Result run() {
    switch (routine_.kind) {
    case Kind::condition:
      return {host.testByCode(object, routine_.code, routine_.params) ? 1 : 0, 0};
    case Kind::action:
      host.actByCode(object, routine_.code, routine_.params);
      return {};
    case Kind::expression:
      return host.evalByCode(object, routine_.code, routine_.params);
    }
    return {};
  }

  // Runs it inside a call of h for the instance a.
  void runInsideCall() { host.actByCode(object, kCallForInstance, {"a", "h", "", 0, 0}); }

  // The object as it is between the host's events: no call or event running, the object's
  // own local list, no busy instance, and only instances whose creation event ran.
  void expectAtRest() {
    EXPECT_EQ(object.returnType, rt::kNoFunction);
    EXPECT_EQ(object.currentInstance, object.noInstance());
    EXPECT_EQ(object.currentFunctionName, nullptr);
    ASSERT_NE(object.localVariables, nullptr);
    EXPECT_EQ(object.parameterCount, 0);
    EXPECT_EQ(object.loopNumber, 0);
    EXPECT_EQ(object.functionReturned, 0);
    EXPECT_EQ(object.errorCode, 0);
    bool defaultFound = object.defaultInstance == object.noInstance();
    for (rt::InstanceRecord *at = object.instances.first(); at != object.instances.end();
         at = at->next) {
      EXPECT_EQ(at->instanceBusy, 0) << at->name;
      EXPECT_EQ(created.count(at->name), 1u) << at->name << " never saw its creation event";
      EXPECT_EQ(at->valueCount(), object.memberCount) << at->name;
      defaultFound = defaultFound || at == object.defaultInstance;
    }
    EXPECT_TRUE(defaultFound) << "the default instance is not in the list";
  }

  // Later routines work: a new instance, a call of f for it with its nested call and
  // instance, its result in a slot, and a new local variable.
  void expectLaterRoutinesWork() {
    host.actByCode(object, kCreateInstance, {"probe"});
    host.actByCode(object, kCallForInstance, {"probe", "f", "", 3, 1});
    EXPECT_EQ(host.evalByCode(object, kStringSlot, {1}).text(), "the result of f, " + kLong);
    host.actByCode(object, kCreateLocal, {"later"});
    host.actByCode(object, 19, {"later", 42});
    EXPECT_EQ(host.evalByCode(object, 12, {"later"}).integer(), 42);
    expectAtRest();
  }

  TestHost host;
  RunObject &object = host.create({{"f", "g", "h"}, {"speed", "title"}, true, false});
  std::set<std::string> created;

private:
  const RoutineCase &routine_;
};

// What the routine answers when nothing fails, for comparing with what it answers after a
// failure: the same, or what a failure gives (false, 0, 0.0 or the empty text).
struct Answer {
  HostWord word = 0;
  std::string text;
  bool isString = false;
};

Answer answerOf(const Result &result) {
  return {result.word, result.isString() ? result.text() : std::string(), result.isString()};
}

void expectFailureAnswer(const Answer &normal, const Answer &given) {
  EXPECT_EQ(given.isString, normal.isString);
  if (normal.isString) {
    EXPECT_TRUE(given.text == normal.text || given.text.empty()) << given.text;
  } else {
    EXPECT_TRUE(given.word == normal.word || given.word == 0) << given.word;
  }
}

// Sweeps the k-th allocation of `attempt` on a fresh game until it runs through.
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

// After each failure the routine has answered like a failure, the object is back at rest,
// later routines work and nothing has leaked.
TEST(AllocationFailure, EveryRoutineAnswersLikeAFailureAndLeavesTheObjectAtRest) {
  for (const RoutineCase &routine : everyRoutine()) {
    static const char *const kKindNames[] = {"condition", "action", "expression"};
    SCOPED_TRACE(std::string(kKindNames[static_cast<int>(routine.kind)]) + " " +
                 std::to_string(routine.code));
    Answer normal;
    {
      Game game(routine);
      normal = answerOf(game.run());
    }
    sweep(routine, [&](Game &game) {
      const Answer given = answerOf(game.run());
      if (countedAllocationFailed()) {
        expectFailureAnswer(normal, given);
      }
    });
    sweep(routine, [](Game &game) { game.runInsideCall(); });
    if (::testing::Test::HasFailure()) {
      return;
    }
  }
}

TEST(AllocationFailure, CreatingAndDestroyingObjectsLeaveNothingBehind) {
  const std::vector<std::uint8_t> edit = editStructureFor({{"f", "g"}, {"speed"}, true, true});
  for (std::uint64_t nth = 1;; ++nth) {
    SCOPED_TRACE("allocation " + std::to_string(nth));
    const std::int64_t liveBefore = liveAllocations();
    bool failed = false;
    {
      TestHost host;
      void *block = ::operator new(sizeof(RunObject));
      std::memset(block, 0, sizeof(RunObject));
      auto *header = static_cast<host::ObjectHeader *>(block);
      header->runHeader = &host.runHeader();
      failCountedAllocation(nth);
      {
        const CountedScope extension(true);
        try {
          rt::destroyRunObject(rt::createRunObject(
              header, reinterpret_cast<const host::EditStructure *>(edit.data())));
        } catch (const std::bad_alloc &) {
        }
      }
      failed = countedAllocationFailed();
      failCountedAllocation(0);
      EXPECT_EQ(rt::runObjectCount(), 0);
      ::operator delete(block);
      if (failed) {
        EXPECT_EQ(host.create().functionCount, 0); // a later object is made as usual
      }
    }
    EXPECT_EQ(liveAllocations(), liveBefore) << "blocks leaked";
    if (!failed || ::testing::Test::HasFailure()) {
      EXPECT_GT(nth, 3u) << "creation should allocate the lists and the globals";
      return;
    }
  }
}

} // namespace
} // namespace morvex::tests
