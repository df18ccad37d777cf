// Evaluating expressions when the extension misbehaves: a result of the wrong type, or a
// call that stops the game, ends the evaluation with a failure instead of a misread value.
// (The sheets expressions and host_conditions show the arithmetic end to end.)
#include "emulator/evaluator.h"

#include "emulator/expression_parser.h"
#include "tests/emulator/loaded_extension.h"

#include <gtest/gtest.h>

#include <string>

namespace morvex::tests {
namespace {

using emulator::Value;

// Answers every extension expression with `answer`, or stops the game when there is none.
class FakeCalls : public emulator::ExpressionCalls {
public:
  std::optional<Value> callExtension(const emulator::Expression &, std::vector<Value>) override {
    ++calls;
    return answer;
  }
  void fail(std::string message) override { failure = std::move(message); }

  std::optional<Value> answer;
  int calls = 0;
  std::string failure;
};

struct Failing {
  const char *expression;
  std::optional<Value> answer;
  const char *failure; // empty: the game was stopped by the call itself
  int calls = 1;       // the extension's expressions called before the failure
};

const Failing kFailing[] = {
    {"IntegerSlot(\"F\", 0) + 1", "x", "\"+\" was given a text where it needs a number"},
    {"IntegerSlot(\"F\", 0) - 1", "x", "\"-\" was given a text where it needs a number"},
    {"IntegerSlot(\"F\", 0) * 1", "x", "\"*\" was given a text where it needs a number"},
    {"IntegerSlot(\"F\", 0) / 1", "x", "\"/\" was given a text where it needs a number"},
    {"-IntegerSlot(\"F\", 0)", "x", "\"-\" was given a text where it needs a number"},
    {"Str$(IntegerSlot(\"F\", 0))", "x", "\"Str$(\" was given a text where it needs a number"},
    {"Val(StringSlot$(\"F\", 0))", 3, "\"Val(\" was given a number where it needs a text"},
    {"1 + 2 / (3 - 3) + IntegerSlot(\"F\", 0)", 1, "division by zero", 0},
    {"1.5 / (2 - 2) + IntegerSlot(\"F\", 0)", 1, "division by zero", 0},
    {"IntegerSlot(\"F\", 0) + IntegerSlot(\"F\", 1)", std::nullopt, ""},
    {"-IntegerSlot(\"F\", 0)", std::nullopt, ""},
    {"Str$(IntegerSlot(\"F\", 0))", std::nullopt, ""},
    {"Val(StringSlot$(\"F\", 0))", std::nullopt, ""},
    {"IntegerSlot(\"F\", IntegerSlot(\"F\", 0))", std::nullopt, ""},
};

TEST(Evaluate, StopsAtTheFirstFailureAndEvaluatesNothingAfterIt) {
  const std::vector<std::string> objects = {"F"};
  const emulator::ParseContext context{&extensionCatalog(), &objects};
  for (const Failing &row : kFailing) {
    const std::string line = row.expression;
    FakeCalls calls;
    calls.answer = row.answer;
    const emulator::ExpressionPtr parsed =
        emulator::parseExpression(context, line, 1, 0, line.size());
    EXPECT_EQ(emulator::evaluate(*parsed, calls), std::nullopt) << line;
    EXPECT_EQ(calls.failure, row.failure) << line;
    EXPECT_EQ(calls.calls, row.calls) << line;
  }
  FakeCalls calls;
  EXPECT_EQ(emulator::compareValues(std::string("1"), emulator::CompareOp::Equal, 1, calls),
            std::nullopt);
  EXPECT_EQ(calls.failure, "\"Compare\" was given a text and a number");
}

} // namespace
} // namespace morvex::tests
