// Texts that cross between the host and the object in ways the emulator never uses: a
// parameter text the host rewrites while a call runs, and a result handed straight back.
#include "runtime/routines.h"
#include "tests/runtime/in_process_host.h"

#include <gtest/gtest.h>

#include <string>

namespace morvex::tests {
namespace {

namespace action = host::action;
namespace expression = host::expression;

TEST(HostTexts, ACallKeepsItsOwnCopyOfTheFunctionName) {
  InProcessHost host;
  RunObject &object = host.create(editStructureFor({"f"}, {}));
  host.act(object, action::kCreateInstance, {"a"});
  // The host reuses the call's parameter texts while the body runs: the body's later
  // lines still match the name the call was made with.
  int runs = 0;
  host.onEvent = [&](RunObject &, HostWord code) {
    if (code == host::kOnFunction && host.onFunction(object, "f")) {
      ++runs;
      host.runningParameters()[1] = std::string(200, 'x');
    }
    if (code == host::kOnFunction && host.onFunction(object, "f")) {
      ++runs;
      host.act(object, action::kReturnInteger, {4});
    }
  };
  host.act(object, action::kCallFunctionForInstance, {"a", "f", "", 1, 0});
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(host.eval(object, expression::kIntegerSlot, {0}).word, 4);
}

// A parameter fetch that hands over one text pointer as it is.
HostWord gHandedText = 0;
HostWord MORVEX_CALL handText(host::ObjectHeader *, HostWord, HostWord) {
  return gHandedText;
}

// A text result stays valid until the second evaluation after it, which still reads it
// when the host hands it straight back as its parameter.
TEST(HostTexts, AResultLivesUntilTheSecondEvaluationAfterItAndMayComeBack) {
  InProcessHost host;
  RunObject &object = host.create({});
  const Result first = host.eval(object, expression::kFormatString, {std::string(100, ',')});
  const Result second = host.eval(object, expression::kUnformatString, {"a\\,b"});
  std::string escaped;
  for (int i = 0; i < 100; ++i) {
    escaped += "\\,";
  }
  EXPECT_EQ(first.text(), escaped);
  host.runHeader().FetchFirstExpressionParam = &handText;
  gHandedText = first.word; // the older result, the one this evaluation releases
  const auto third = reinterpret_cast<const char *>(runtime::unformatString(object, 0));
  EXPECT_EQ(third, std::string(100, ','));
  EXPECT_EQ(second.text(), "a,b");
  gHandedText = second.word;
  const auto fourth = reinterpret_cast<const char *>(runtime::formatString(object, 0));
  EXPECT_STREQ(fourth, "a\\,b");
  EXPECT_EQ(third, std::string(100, ','));
}

} // namespace
} // namespace morvex::tests
