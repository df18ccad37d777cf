// The host's defences against a misbehaving extension: routine tables with a gap, fetches
// the running routine cannot answer, and results of the wrong type fail, never misread.
#include "emulator/evaluator.h"
#include "emulator/expression_parser.h"
#include "emulator/extension.h"
#include "emulator/parameter_stack.h"
#include "tests/emulator/loaded_extension.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace morvex::tests {
namespace {

using emulator::ParameterStack;
using emulator::RoutineKind;
using emulator::Value;
using Fetch = std::function<std::optional<host::HostWord>(ParameterStack &, std::string &)>;

// Stands for a running action in the fetch cases; the faults quote its text "Do %0".
const emulator::RoutineInfo kAction{RoutineKind::Action, 0, "Do %0", 0, {}, {}};
// Stands for a running expression; the faults quote its text "Get(".
const emulator::RoutineInfo kExpression{RoutineKind::Expression, 0, "Get(", 0, {}, {}};

// The running routine (null: one the host has no record of), its one parameter and a fetch
// it makes, with the fault that fetch is refused with.
struct Refused {
  // Null stands for a routine the host has no record of; the fault then says only "a routine".
  const emulator::RoutineInfo *running;
  // Pushed as the frame's only value when set; empty leaves the frame with no parameters, which
  // the null-routine case reports as "it has 0".
  std::optional<Value> value;
  Fetch fetch;
  // Empty means the fetch is refused without a message, as with the quick fetches, which get no
  // string to write one to.
  const char *fault;
};

// Wraps FetchActionParam with a fixed mode, so a row can reuse the call with the mode it needs.
Fetch action(host::HostWord mode) {
  return [mode](ParameterStack &s, std::string &f) { return s.fetchAction(mode, f); };
}
// Wraps FetchFirstExpressionParam; the frame's cookie is 5, so passing 6 gives the "another value"
// fault.
Fetch first(host::HostWord type, host::HostWord cookie) {
  return [=](ParameterStack &s, std::string &f) { return s.fetchFirstExpression(type, cookie, f); };
}

TEST(ParameterStack, RefusesEachFetchTheRunningRoutineCannotAnswer) {
  // Index -1 lies outside any frame; faults count parameters from one, so -1 is reported as
  // parameter 0.
  const Fetch floatAt = [](ParameterStack &s, std::string &f) { return s.fetchActionFloat(-1, f); };
  const Refused cases[] = {
      {&kAction, "t", action(host::kFetchFloat),
       "action \"Do %0\" fetched parameter 1 as a number with FetchActionParam, but it is a text"},
      {&kAction, "t",
       [](ParameterStack &s, std::string &) { return s.fetchActionQuickly(host::kFetchFloat); },
       ""},
      {&kExpression, 1,
       [](ParameterStack &s, std::string &) { return s.fetchActionQuickly(host::kFetchAsIs); }, ""},
      {nullptr, std::nullopt, action(host::kFetchAsIs),
       "a routine fetched parameter 1 with FetchActionParam, but it has 0"},
      {&kAction, 1.5f, floatAt, "action \"Do %0\" fetched parameter 0 with FetchActionParamFloat"},
      {&kAction, 1, first(host::kParamInteger, 5),
       "FetchFirstExpressionParam was called by action \"Do %0\""},
      {&kExpression, 1, action(host::kFetchAsIs),
       "FetchActionParam was called by expression \"Get(\""},
      {&kExpression, 1, first(host::kParamInteger, 6),
       "expression \"Get(\" passed FetchFirstExpressionParam another value than the one it got"},
      {&kExpression, "t", first(host::kParamInteger, 5),
       "expression \"Get(\" fetched parameter 1 as a number with FetchFirstExpressionParam, but "
       "it is a text"},
  };
  for (const Refused &refused : cases) {
    // A fresh stack and frame for each row, so one refusal leaves nothing behind for the next.
    ParameterStack stack;
    emulator::ParameterFrame frame;
    frame.routine = refused.running;
    if (refused.value) {
      frame.values.push_back(*refused.value);
    }
    // The cookie the first() rows must pass back; all but the row passing 6 match it.
    frame.cookie = 5;
    // The fetch below sees this frame as the running routine only while the scope lives, that is
    // for this pass of the loop.
    const ParameterStack::Scope scope(stack, frame);
    std::string fault;
    EXPECT_EQ(refused.fetch(stack, fault), std::nullopt) << refused.fault;
    EXPECT_EQ(fault, refused.fault);
  }
  // No scope was opened on this stack, so no routine runs and even an as-is fetch is refused.
  ParameterStack idle;
  std::string fault;
  EXPECT_EQ(idle.fetchAction(host::kFetchAsIs, fault), std::nullopt);
  EXPECT_EQ(fault, "FetchActionParam was called while no routine runs");
}

// The quick first fetch reads the first parameter, whatever type the ones after it have.
TEST(ParameterStack, TheQuickFirstFetchReadsTheFirstParameter) {
  ParameterStack stack;
  // An integer first and a text second: the quick first fetch must still give 7, and the next
  // fetch the word the host makes for the text.
  emulator::ParameterFrame frame{&kExpression, {std::int32_t{7}, std::string("t")}, nullptr, 0, 5};
  const ParameterStack::Scope scope(stack, frame);
  EXPECT_EQ(stack.fetchFirstExpressionQuickly(host::kParamInteger, 5), 7);
  std::string fault;
  EXPECT_EQ(stack.fetchNextExpression(host::kParamString, 5, fault),
            emulator::wordOf(frame.values[1], false));
}

// Turns a LoadError into its message and a pass into an empty string, so each check fits in one
// EXPECT_EQ.
std::string refusalOf(const host::RunObjectInfos &infos) {
  try {
    emulator::checkRoutineTables(infos);
  } catch (const emulator::LoadError &error) {
    return error.what();
  }
  return "";
}

TEST(Extension, RefusesRoutineTablesThatLackARoutine) {
  const std::unique_ptr<emulator::Extension> extension = loadExtension();
  const host::RunObjectInfos &whole = extension->runInfos();
  EXPECT_EQ(refusalOf(whole), "");
  // A copy is broken one table at a time; each new break changes the message, which shows the
  // check order: conditions before actions before expressions.
  host::RunObjectInfos broken = whole;
  // A null table pointer is refused before any single entry is looked at.
  broken.expressions = nullptr;
  EXPECT_EQ(refusalOf(broken), "the extension's run-time information names no routine tables");
  const host::ConditionRoutine conditions[] = {nullptr};
  std::vector<host::ActionRoutine> actions(whole.actions, whole.actions + whole.actionCount);
  // The last of the whole action table is nulled; the fault names action 27, so that is its last
  // index.
  actions.back() = nullptr;
  // Keeps the real first expression, so the gap is at index 1.
  const host::ExpressionRoutine expressions[] = {whole.expressions[0], nullptr};
  broken.expressions = expressions;
  EXPECT_EQ(refusalOf(broken), "expression 1 has no routine");
  broken.actions = actions.data();
  EXPECT_EQ(refusalOf(broken), "action 27 has no routine");
  broken.conditions = conditions;
  EXPECT_EQ(refusalOf(broken), "condition 0 has no routine");
}

// Answers every extension expression with `answer`, or stops the game when there is none.
class FakeCalls : public emulator::ExpressionCalls {
public:
  // Counts every call, so a row can show that nothing after the failure was called; an empty
  // answer stands for the call having stopped the game.
  std::optional<Value> callExtension(const emulator::Expression &, std::vector<Value>) override {
    ++calls;
    return answer;
  }
  void fail(std::string message) override { failure = std::move(message); }

  std::optional<Value> answer;
  int calls = 0;
  std::string failure;
};

// One expression, the answer each extension call gets, and the failure and call count the
// evaluation must end with.
struct Failing {
  const char *expression;
  std::optional<Value> answer;
  const char *failure; // empty: the game was stopped by the call itself
  int calls = 1;       // the extension's expressions called before the failure
};

// In the division row the left of "+" fails first, so the count of 0 shows its right operand is
// never evaluated; in the nested row the inner call stops the game and the outer one is not
// called.
const Failing kFailing[] = {
    {"IntegerSlot(\"F\", 0) + 1", "x", "\"+\" was given a text where it needs a number"},
    {"IntegerSlot(\"F\", 0) - 1", "x", "\"-\" was given a text where it needs a number"},
    {"IntegerSlot(\"F\", 0) * 1", "x", "\"*\" was given a text where it needs a number"},
    {"IntegerSlot(\"F\", 0) / 1", "x", "\"/\" was given a text where it needs a number"},
    {"-IntegerSlot(\"F\", 0)", "x", "\"-\" was given a text where it needs a number"},
    {"Str$(IntegerSlot(\"F\", 0))", "x", "\"Str$(\" was given a text where it needs a number"},
    {"Val(StringSlot$(\"F\", 0))", 3, "\"Val(\" was given a number where it needs a text"},
    {"1.5 / (2 - 2) + IntegerSlot(\"F\", 0)", 1, "division by zero", 0},
    {"IntegerSlot(\"F\", 0) + IntegerSlot(\"F\", 1)", std::nullopt, ""},
    {"-IntegerSlot(\"F\", 0)", std::nullopt, ""},
    {"Str$(IntegerSlot(\"F\", 0))", std::nullopt, ""},
    {"Val(StringSlot$(\"F\", 0))", std::nullopt, ""},
    {"IntegerSlot(\"F\", IntegerSlot(\"F\", 0))", std::nullopt, ""},
};

TEST(Evaluate, StopsAtTheFirstFailureAndEvaluatesNothingAfterIt) {
  const std::vector<std::string> objects = {"F"};
  // The loaded extension's catalog and one object "F", which each expression names.
  const emulator::ParseContext context{&extensionCatalog(), &objects};
  for (const Failing &row : kFailing) {
    const std::string line = row.expression;
    FakeCalls calls;
    calls.answer = row.answer;
    const emulator::ExpressionPtr parsed =
        emulator::parseExpression(context, line, 1, 0, line.size());
    // Each row must fail: evaluate gives nullopt instead of a value read from the wrong type.
    EXPECT_EQ(emulator::evaluate(*parsed, calls), std::nullopt) << line;
    EXPECT_EQ(calls.failure, row.failure) << line;
    EXPECT_EQ(calls.calls, row.calls) << line;
  }
  // A fresh FakeCalls, as compareValues reports through the same fail hook.
  FakeCalls calls;
  // The text "1" and the number 1 are refused, not converted, even though they look equal.
  EXPECT_EQ(emulator::compareValues(std::string("1"), emulator::CompareOp::Equal, 1, calls),
            std::nullopt);
  EXPECT_EQ(calls.failure, "\"Compare\" was given a text and a number");
}

} // namespace
} // namespace morvex::tests
