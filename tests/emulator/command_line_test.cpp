// The command line's errors, each with its message. (The sheets' "#! args:" lines play the
// options that work; emulator.bad_option runs one error end to end.)
#include "emulator/command_line.h"

#include <gtest/gtest.h>

namespace morvex::tests {
namespace {

TEST(CommandLine, RefusesWhatItDoesNotUnderstandSayingWhy) {
  const std::pair<std::vector<std::string>, const char *> cases[] = {
      {{}, "no command given"},
      {{"run"}, "unknown command \"run\""},
      {{"play"}, "play needs a sheet to play"},
      {{"play", "a.events", "b.events"}, "unexpected argument \"b.events\""},
      {{"play", "-x"}, "unexpected argument \"-x\""},
      {{"play", "a.events", "--frames"}, "--frames needs a value"},
      {{"play", "a.events", "--frames", "-1"}, "--frames takes a whole number, not \"-1\""},
      {{"play", "a.events", "--max-depth", "1000001"},
       "--max-depth takes a whole number from 0 to 1000000, not \"1000001\""},
      {{"play", "a.events", "--max-steps", "1e3"}, "--max-steps takes a whole number, not \"1e3\""},
      {{"play", "a.events", "--max-steps", "9223372036854775807"}, // the count of steps would wrap
       "--max-steps takes a whole number, not \"9223372036854775807\""},
      {{"menus", "--trace"}, "unexpected argument \"--trace\""},
      {{"menus", "--library"}, "--library needs a value"},
  };
  for (const auto &[arguments, message] : cases) {
    std::string error;
    EXPECT_EQ(emulator::parseCommandLine(arguments, error), std::nullopt) << message;
    EXPECT_EQ(error, message);
  }
  std::string error;
  EXPECT_EQ(
      emulator::parseCommandLine({"play", "a", "--max-depth", "1000000"}, error)->play.maxDepth,
      1000000);
}

} // namespace
} // namespace morvex::tests
