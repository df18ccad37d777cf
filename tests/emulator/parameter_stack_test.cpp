// The host's checks on the extension's parameter fetches: a fetch the running routine has
// no parameter for, of another type, or from another kind of routine is refused with a
// message naming the routine and the parameter. (The sheets play the fetches that work.)
#include "emulator/parameter_stack.h"

#include <gtest/gtest.h>

#include <functional>

namespace morvex::tests {
namespace {

using emulator::ParameterStack;
using emulator::RoutineKind;
using emulator::Value;
using Fetch = std::function<std::optional<host::HostWord>(ParameterStack &, std::string &)>;

// One fetch that must be refused: the kind of routine running, the values in its frame, the fetch
// tried, and the exact fault message it must leave.
struct Refused {
  RoutineKind running;
  std::vector<Value> values;
  Fetch fetch;
  const char *fault;
};

TEST(ParameterStack, RefusesEachFetchTheRunningRoutineCannotAnswer) {
  // Each helper returns a Fetch, so the cases differ only in their data; the captures are by value
  // because the lambdas outlive the helper call.
  const auto action = [](host::HostWord mode) {
    return [mode](ParameterStack &s, std::string &f) { return s.fetchAction(mode, f); };
  };
  const auto first = [](host::HostWord type, host::HostWord cookie) {
    return
        [=](ParameterStack &s, std::string &f) { return s.fetchFirstExpression(type, cookie, f); };
  };
  // This runs in a fresh scope with no fetchFirstExpression before it, so it is refused as coming
  // first.
  const Fetch next = [](ParameterStack &s, std::string &f) {
    return s.fetchNextExpression(host::kParamString, 5, f);
  };
  const Fetch floatAt = [](ParameterStack &s, std::string &f) { return s.fetchActionFloat(-1, f); };
  const RoutineKind A = RoutineKind::Action;
  const RoutineKind E = RoutineKind::Expression;
  const Refused cases[] = {
      {A,
       {std::string("t")},
       action(host::kFetchFloat),
       "action \"Do %0\" fetched parameter 1 as a number with FetchActionParam, but it is a text"},
      {A,
       {},
       action(host::kFetchAsIs),
       "action \"Do %0\" fetched parameter 1 with FetchActionParam, but it has 0"},
      {A, {1.5f}, floatAt, "action \"Do %0\" fetched parameter 0 with FetchActionParamFloat"},
      {A,
       {std::int32_t{1}},
       first(host::kParamInteger, 5),
       "FetchFirstExpressionParam was called by action \"Do %0\""},
      {E,
       {std::int32_t{1}},
       action(host::kFetchAsIs),
       "FetchActionParam was called by expression \"Get(\""},
      {E,
       {std::int32_t{1}},
       first(host::kParamInteger, 6),
       "expression \"Get(\" passed FetchFirstExpressionParam another value than the one it got"},
      {E,
       {std::string("t")},
       first(host::kParamInteger, 5),
       "expression \"Get(\" fetched parameter 1 as a number with FetchFirstExpressionParam, but "
       "it is a text"},
      {E,
       {std::int32_t{1}},
       next,
       "expression \"Get(\" called FetchNextExpressionParam before FetchFirstExpressionParam"},
  };
  // Index 0 is the action and 1 the expression; the faults name them by these templates, "Do %0"
  // and "Get(".
  const emulator::RoutineInfo routines[] = {{A, 0, "Do %0", 0, {}, {}}, {E, 0, "Get(", 0, {}, {}}};
  for (const Refused &refused : cases) {
    ParameterStack stack;
    emulator::ParameterFrame frame;
    frame.routine = &routines[refused.running == A ? 0 : 1];
    frame.values = refused.values;
    // Cookie 5 is what first(..., 5) passes back, so only the case passing 6 is refused for its
    // cookie.
    frame.cookie = 5;
    // A fresh stack, frame and scope per case, so no refusal depends on what an earlier case left
    // behind.
    ParameterStack::Scope scope(stack, frame);
    std::string fault;
    // A refused fetch gives no value; the expected message labels the failure so the case can be
    // found.
    EXPECT_EQ(refused.fetch(stack, fault), std::nullopt) << refused.fault;
    EXPECT_EQ(fault, refused.fault);
  }
  // A stack that never had a Scope refuses fetches, saying no routine runs.
  ParameterStack idle;
  std::string fault;
  EXPECT_EQ(idle.fetchAction(host::kFetchAsIs, fault), std::nullopt);
  EXPECT_EQ(fault, "FetchActionParam was called while no routine runs");
}

} // namespace
} // namespace morvex::tests
