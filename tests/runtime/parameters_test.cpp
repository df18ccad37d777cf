// Parameter lists of arbitrary bytes escaped, bound and unescaped back, and the lifetime of
// the two escape expressions' results, which the host may hand straight back.
#include "runtime/parameters.h"
#include "runtime/routines.h"
#include "tests/support/test_host.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace morvex::tests {
namespace {

using namespace morvex::runtime;

struct Bound {
  std::int32_t integer;
  float real;
  std::string text;
};

// The variables p1 ... pN that binding `list` gives, in order; checks that N is returned
// and that nothing else was bound.
std::vector<Bound> bind(const char *list) {
  VariableList variables;
  const std::int32_t count = bindParameters(list, variables);
  EXPECT_EQ(count, variables.size());
  std::vector<Bound> bound;
  for (std::int32_t k = 1; k <= count; ++k) {
    const VariableRecord *record = variables.find(("P" + std::to_string(k)).c_str());
    if (record == variables.end()) {
      ADD_FAILURE() << "p" << k << " is missing";
      break;
    }
    bound.push_back({record->value.intValue, record->value.floatValue, record->value.stringValue});
  }
  return bound;
}

std::string randomText(std::mt19937 &random) {
  // Mostly the characters that matter, with any byte now and then.
  static const std::string kAlphabet = "\\\\\\,,,a 7-.\x80\xff";
  std::string text(random() % 12, ' ');
  for (char &c : text) {
    c = random() % 4 == 0 ? static_cast<char>(1 + random() % 255)
                          : kAlphabet[random() % kAlphabet.size()];
  }
  return text;
}

TEST(EscapeText, RoundTripsArbitraryTextsThroughAParameterList) {
  std::mt19937 random(7);
  for (int round = 0; round < 500; ++round) {
    std::vector<std::string> texts(1 + random() % 5);
    std::string list;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      texts[i] = randomText(random);
      std::string back = escapeText(texts[i].c_str());
      unescapeText(back);
      EXPECT_EQ(back, texts[i]);
      list += (i > 0 ? "," : "") + escapeText(texts[i].c_str());
    }
    const std::vector<Bound> bound = bind(list.c_str());
    // A list of one empty text is the empty list, which holds no items.
    if (texts.size() == 1 && texts[0].empty()) {
      EXPECT_TRUE(bound.empty());
      continue;
    }
    ASSERT_EQ(bound.size(), texts.size()) << list;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      EXPECT_EQ(bound[i].text, texts[i]) << list;
    }
  }
}

TEST(FormatString, KeepsEachResultUntilTheSecondEvaluationAfterIt) {
  TestHost host;
  RunObject &object = host.create();
  // Short texts as well as long ones: neither may move when the next result comes.
  const Result first = host.eval(object, formatString, {std::string("a,b")});
  const Result second = host.eval(object, unformatString, {std::string(100, 'x')});
  EXPECT_EQ(first.text(), "a\\,b");
  EXPECT_EQ(second.text(), std::string(100, 'x'));
  ASSERT_TRUE(object.previousStringResult);
  EXPECT_EQ(object.previousStringResult->c_str(), reinterpret_cast<const char *>(first.word));

  // The third evaluation releases the first result; the second is still there.
  const Result third = host.eval(object, formatString, {first.text()});
  EXPECT_EQ(third.text(), "a\\\\\\,b");
  EXPECT_EQ(second.text(), std::string(100, 'x'));
  EXPECT_EQ(object.previousStringResult->c_str(), reinterpret_cast<const char *>(second.word));
  EXPECT_EQ(object.stringResult->c_str(), reinterpret_cast<const char *>(third.word));
}

// A parameter fetch that hands over one text pointer as it is.
HostWord gHandedText = 0;
HostWord MORVEX_CALL handText(host::ObjectHeader *, HostWord, HostWord) {
  return gHandedText;
}

TEST(FormatString, ReadsAResultHandedBackBeforeReleasingIt) {
  TestHost host;
  RunObject &object = host.create();
  // The host may hand a result straight back; the result it reads from is still alive.
  const Result first = host.eval(object, formatString, {std::string(",")});
  const char *own = reinterpret_cast<const char *>(first.word);
  object.hostFlags = 0;
  // Evaluated with the pointer itself, not a copy of the text.
  gHandedText = reinterpret_cast<HostWord>(own);
  const host::RunService saved = host.runHeader().FetchFirstExpressionParam;
  host.runHeader().FetchFirstExpressionParam = &handText;
  const HostWord again = unformatString(object, 0);
  host.runHeader().FetchFirstExpressionParam = saved;
  EXPECT_STREQ(reinterpret_cast<const char *>(again), ",");
  EXPECT_STREQ(own, "\\,");

  // Now `own` is the older of the two results, the one the next evaluation releases: that
  // evaluation still reads it before letting it go.
  host.runHeader().FetchFirstExpressionParam = &handText;
  const HostWord third = formatString(object, 0);
  host.runHeader().FetchFirstExpressionParam = saved;
  EXPECT_STREQ(reinterpret_cast<const char *>(third), "\\\\\\,");
  EXPECT_STREQ(reinterpret_cast<const char *>(again), ",");
}

} // namespace
} // namespace morvex::tests
