// Host arithmetic: 32-bit integers that wrap, 32-bit floats as soon as one side is a
// float, "+" joining texts; division by zero stops the game.
#include "emulator/evaluator.h"

#include <cstdint>
#include <limits>
#include <utility>

namespace morvex::emulator {

namespace {

const char *symbolOf(Expression::Kind kind) {
  switch (kind) {
  case Expression::Kind::Add:
    return "+";
  case Expression::Kind::Subtract:
    return "-";
  case Expression::Kind::Multiply:
    return "*";
  default:
    break;
  }
  // Divide and every other kind are named "/".
  return "/";
}

std::optional<Value> arithmetic(Expression::Kind kind, const Value &left, const Value &right,
                                ExpressionCalls &calls) {
  if (isText(left) || isText(right)) {
    // Texts only join with "+", and only when both sides are texts. Any other mix involving a text
    // fails, naming the operator.
    if (kind == Expression::Kind::Add && isText(left) && isText(right)) {
      return std::get<std::string>(left) + std::get<std::string>(right);
    }
    calls.fail(std::string("\"") + symbolOf(kind) + "\" was given a text where it needs a number");
    return std::nullopt;
  }
  const auto *a = std::get_if<std::int32_t>(&left);
  const auto *b = std::get_if<std::int32_t>(&right);
  if (a != nullptr && b != nullptr) {
    // Working in 64 bits gives the exact result before it wraps. Even the product of two 32-bit
    // values, at most 2^62 in size, fits: 2147483647 + 1 is exactly 2^31 here before wrapInteger
    // brings it back into 32 bits.
    const std::int64_t x = *a;
    const std::int64_t y = *b;
    switch (kind) {
    case Expression::Kind::Add:
      return wrapInteger(x + y);
    case Expression::Kind::Subtract:
      return wrapInteger(x - y);
    case Expression::Kind::Multiply:
      return wrapInteger(x * y);
    default:
      break;
    }
    if (y == 0) {
      calls.fail("division by zero");
      return std::nullopt;
    }
    // C++ division truncates toward zero, so -7 / 2 gives -3.
    return wrapInteger(x / y); // the 64-bit quotient of -2^31 / -1 wraps back to -2^31
  }
  // Reached when at least one side is a float, so a mixed pair such as 3 and 1.5f is done in
  // float.
  const float x = toFloat(left);
  const float y = toFloat(right);
  switch (kind) {
  case Expression::Kind::Add:
    return x + y;
  case Expression::Kind::Subtract:
    return x - y;
  case Expression::Kind::Multiply:
    return x * y;
  default:
    break;
  }
  // Comparing with 0.0f also catches -0.0f, so both zeros fail instead of giving an infinity.
  if (y == 0.0f) {
    calls.fail("division by zero");
    return std::nullopt;
  }
  return x / y;
}

double asDouble(const Value &number) {
  if (const auto *integer = std::get_if<std::int32_t>(&number)) {
    return *integer;
  }
  return toFloat(number);
}

class Evaluator {
public:
  // The evaluator keeps only a reference to the calls, which must outlive it. All failures are
  // reported through them.
  explicit Evaluator(ExpressionCalls &calls) : calls_(calls) {}

  std::optional<Value> evaluate(const Expression &expression) {
    switch (expression.kind) {
    case Expression::Kind::Integer:
    case Expression::Kind::Object:
      // An object is carried as its integer, just like an integer literal.
      return expression.integer;
    case Expression::Kind::Float:
      return expression.real;
    case Expression::Kind::Text:
      return expression.text;
    case Expression::Kind::Negate:
      return negate(expression);
    case Expression::Kind::Add:
    case Expression::Kind::Subtract:
    case Expression::Kind::Multiply:
    case Expression::Kind::Divide: {
      // The left side is evaluated first. If it fails, the right side is never evaluated, so its
      // extension calls do not run.
      std::optional<Value> left = evaluate(*expression.operands[0]);
      if (!left) {
        return std::nullopt;
      }
      std::optional<Value> right = evaluate(*expression.operands[1]);
      if (!right) {
        return std::nullopt;
      }
      return arithmetic(expression.kind, *left, *right, calls_);
    }
    case Expression::Kind::Str:
      return str(expression);
    case Expression::Kind::Val:
      return val(expression);
    case Expression::Kind::Extension:
      return extension(expression);
    }
    // Kinds outside the switch give no value and report no failure.
    return std::nullopt;
  }

private:
  std::optional<Value> negate(const Expression &expression) {
    std::optional<Value> operand = evaluate(*expression.operands[0]);
    if (!operand) {
      return std::nullopt;
    }
    if (const auto *integer = std::get_if<std::int32_t>(&*operand)) {
      // Negating in 64 bits makes -(-2^31) exact before it wraps back into 32 bits.
      return wrapInteger(-static_cast<std::int64_t>(*integer));
    }
    if (const auto *real = std::get_if<float>(&*operand)) {
      return -*real;
    }
    calls_.fail("\"-\" was given a text where it needs a number");
    return std::nullopt;
  }

  std::optional<Value> str(const Expression &expression) {
    std::optional<Value> operand = evaluate(*expression.operands[0]);
    if (!operand) {
      return std::nullopt;
    }
    if (isText(*operand)) {
      calls_.fail("\"Str$(\" was given a text where it needs a number");
      return std::nullopt;
    }
    return formatValue(*operand);
  }

  std::optional<Value> val(const Expression &expression) {
    std::optional<Value> operand = evaluate(*expression.operands[0]);
    if (!operand) {
      return std::nullopt;
    }
    if (!isText(*operand)) {
      calls_.fail("\"Val(\" was given a number where it needs a text");
      return std::nullopt;
    }
    return readNumber(std::get<std::string>(*operand));
  }

  std::optional<Value> extension(const Expression &expression) {
    if (expression.literalOperands) {
      // Extensions whose operands were all literals use the values computed once by
      // computeLiteralParameters, with no evaluation per call.
      return calls_.callExtensionWith(expression, expression.operandValues);
    }
    std::vector<Value> parameters = calls_.emptyValues();
    std::optional<Value> result;
    if (evaluateAll(expression.operands, parameters)) {
      result = calls_.callExtensionWith(expression, parameters);
    }
    // The vector from emptyValues goes back to the calls whether or not evaluation succeeded.
    calls_.keepValues(parameters);
    return result;
  }

  bool evaluateAll(const std::vector<ExpressionPtr> &operands, std::vector<Value> &values) {
    values.reserve(operands.size());
    for (const ExpressionPtr &operand : operands) {
      // Literal operands are appended directly, skipping a recursive evaluate. Evaluation stops at
      // the first failing operand.
      if (appendLiteral(*operand, values)) {
        continue;
      }
      std::optional<Value> value = evaluate(*operand);
      if (!value) {
        return false;
      }
      values.push_back(std::move(*value));
    }
    return true;
  }

  ExpressionCalls &calls_;
};

} // namespace

bool appendLiteral(const Expression &expression, std::vector<Value> &values) {
  switch (expression.kind) {
  case Expression::Kind::Integer:
  case Expression::Kind::Object:
    values.emplace_back(expression.integer);
    return true;
  case Expression::Kind::Float:
    values.emplace_back(expression.real);
    return true;
  case Expression::Kind::Text:
    // in_place_type picks the string alternative explicitly for the text.
    values.emplace_back(std::in_place_type<std::string>, expression.text);
    return true;
  default:
    return false;
  }
}

namespace {

// The values of `operands` when every one is a literal: whether they all were.
bool literalValues(const std::vector<ExpressionPtr> &operands, std::vector<Value> &values) {
  for (const ExpressionPtr &operand : operands) {
    if (!appendLiteral(*operand, values)) {
      // On the first operand that is not a literal, the values gathered so far are dropped, so an
      // unflagged expression never carries a partial list.
      values.clear();
      return false;
    }
  }
  return true;
}

void computeLiteralOperands(Expression &expression) {
  for (const ExpressionPtr &operand : expression.operands) {
    // Operands are handled before their parent, so every nested extension is flagged as well. Only
    // Extension nodes receive a flag.
    computeLiteralOperands(*operand);
  }
  if (expression.kind == Expression::Kind::Extension) {
    expression.literalOperands = literalValues(expression.operands, expression.operandValues);
  }
}

void computeLiteralArguments(RoutineCall &call) {
  for (const ExpressionPtr &argument : call.arguments) {
    computeLiteralOperands(*argument);
  }
  // A call's arguments get the same flag and values as an extension's operands.
  call.literalArguments = literalValues(call.arguments, call.argumentValues);
}

} // namespace

void computeLiteralParameters(Sheet &sheet) {
  for (EventLine &line : sheet.events) {
    for (Condition &condition : line.conditions) {
      for (ExpressionPtr *side : {&condition.left, &condition.right}) {
        // Conditions may lack either side, and actions may lack a value. Missing expressions are
        // skipped.
        if (*side) {
          computeLiteralOperands(**side);
        }
      }
      computeLiteralArguments(condition.call);
    }
    for (Action &action : line.actions) {
      if (action.value) {
        computeLiteralOperands(*action.value);
      }
      computeLiteralArguments(action.call);
    }
  }
}

std::optional<Value> evaluate(const Expression &expression, ExpressionCalls &calls) {
  return Evaluator(calls).evaluate(expression);
}

std::optional<bool> compareValues(const Value &left, CompareOp op, const Value &right,
                                  ExpressionCalls &calls) {
  int order = 0;
  if (isText(left) && isText(right)) {
    // Texts compare by bytes through std::string::compare, and the result is reduced to -1, 0 or
    // 1.
    const int compared = std::get<std::string>(left).compare(std::get<std::string>(right));
    order = compared < 0 ? -1 : (compared > 0 ? 1 : 0);
  } else if (isNumber(left) && isNumber(right)) {
    // Doubles hold every 32-bit integer and every float exactly.
    const double a = asDouble(left);
    const double b = asDouble(right);
    // A NaN compares unequal to itself, which is how it is detected here.
    if (a != a || b != b) { // NaN: unordered, only "<>" holds
      return op == CompareOp::NotEqual;
    }
    order = a < b ? -1 : (a > b ? 1 : 0);
  } else {
    // Texts and numbers never compare, in either order.
    calls.fail("\"Compare\" was given a text and a number");
    return std::nullopt;
  }
  switch (op) {
  case CompareOp::Equal:
    return order == 0;
  case CompareOp::NotEqual:
    return order != 0;
  case CompareOp::Less:
    return order < 0;
  case CompareOp::LessEqual:
    return order <= 0;
  case CompareOp::Greater:
    return order > 0;
  case CompareOp::GreaterEqual:
    // GreaterEqual falls through to the final return.
    break;
  }
  return order >= 0;
}

} // namespace morvex::emulator
