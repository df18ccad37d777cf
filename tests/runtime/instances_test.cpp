// "Destroy All Instances" as only the records show it: a busy instance stays the same
// record, with its values, its place as the default and the list's invariants intact.
#include "runtime/run_object.h"
#include "tests/runtime/in_process_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvex::tests {
namespace {

namespace action = host::action;
namespace expression = host::expression;

TEST(Instances, DestroyAllKeepsBusyInstancesAsTheSameRecords) {
  InProcessHost host({"f"}, {"speed", "name", "hp"});
  RunObject &object = host.object;
  for (const char *name : {"a", "b", "c", "d"}) {
    host.act(action::kCreateInstance, {name});
  }
  // A value set before the call, so later reads can show that c kept its own record and values.
  host.act(action::kSetMemberInteger, {"c", "hp", 30});
  host.act(action::kSetDefaultInstance, {"c"});
  runtime::InstanceRecord *const c = object.instances.find("c");
  std::vector<std::string> destroyed;
  std::vector<bool> cFound;
  std::vector<HostWord> errors;
  // Destruction events log each name and whether c is still found as the same record; error events
  // log their code; f's body destroys every instance while c is busy running it.
  host.onEvent = [&](HostWord code) {
    if (code == host::kOnDestruction) {
      destroyed.push_back(textOf(host.eval(expression::kGetInstanceName)));
      cFound.push_back(object.instances.find("c") == c);
    } else if (code == host::kOnError) {
      errors.push_back(host.eval(expression::kCurrentError));
    } else if (host.onFunction("f")) {
      // c is current and busy here, so it is the only one expected to survive, still current and
      // still holding hp 30.
      host.act(action::kDestroyAllInstances);
      EXPECT_EQ(object.instances.brokenInvariant(), "");
      EXPECT_EQ(object.instances.size(), 1);
      EXPECT_EQ(object.instances.first(), c);
      EXPECT_EQ(textOf(host.eval(expression::kGetInstanceName)), "c");
      EXPECT_EQ(host.eval(expression::kIntOfCurrInstance, {"hp"}), 30);
      host.act(action::kReturnVoid);
    }
  };
  // Calling f for c makes c the current, busy instance for the whole body.
  host.act(action::kCallFunctionForInstance, {"c", "f", "", 0, 0});
  EXPECT_EQ(errors, std::vector<HostWord>{5});
  EXPECT_EQ(destroyed, (std::vector<std::string>{"a", "b", "d"}));
  EXPECT_EQ(cFound, (std::vector<bool>{true, true, false})); // held aside while d goes
  EXPECT_EQ(object.defaultInstance, c);
  // Once the call returns, c is no longer marked busy.
  EXPECT_EQ(c->instanceBusy, 0);
  // An empty instance name is expected to reach the default, which is still c.
  EXPECT_EQ(host.eval(expression::kIntOfInstance, {"", "hp"}), 30);
}

} // namespace
} // namespace morvex::tests
