// Function calls against a host that rewrites its parameter texts while a body runs, which
// the emulator never does.
#include "runtime/routines.h"
#include "tests/runtime/event_lines.h"
#include "tests/support/test_host.h"

#include <gtest/gtest.h>

#include <string>

namespace morvex::tests {
namespace {

namespace rt = morvex::runtime;

TEST(Calls, ACallKeepsItsOwnCopyOfTheFunctionName) {
  TestHost host;
  RunObject &object = host.create({{"f"}, {}, false, false});
  makeInstance(host, object, "a");
  // The host may reuse its parameter texts while the body runs: the body's later lines
  // still match the name the call was made with.
  int runs = 0;
  host.onFunction(object, "f", [&] {
    ++runs;
    host.overwriteText(1, std::string(200, 'x'));
  });
  host.onFunction(object, "f", [&] {
    ++runs;
    host.act(object, rt::returnInteger, {4});
  });
  callFor(host, object, "a", "f", "", 1, 0);
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(slotInteger(host, object, 0), 4);
}

} // namespace
} // namespace morvex::tests
