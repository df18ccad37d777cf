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
  InProcessHost host;
  RunObject &object = host.create(editStructureFor({"f"}, {"speed", "name", "hp"}));
  for (const char *name : {"a", "b", "c", "d"}) {
    host.act(object, action::kCreateInstance, {name});
  }
  host.act(object, action::kSetMemberInteger, {"c", "hp", 30});
  host.act(object, action::kSetDefaultInstance, {"c"});
  runtime::InstanceRecord *const c = object.instances.find("c");
  std::vector<std::string> destroyed;
  std::vector<bool> cFound;
  std::vector<HostWord> errors;
  host.onEvent = [&](RunObject &, HostWord code) {
    if (code == host::kOnDestruction) {
      destroyed.push_back(host.eval(object, expression::kGetInstanceName).text());
      cFound.push_back(object.instances.find("c") == c);
    } else if (code == host::kOnError) {
      errors.push_back(host.eval(object, expression::kCurrentError).word);
    } else if (host.onFunction(object, "f")) {
      host.act(object, action::kDestroyAllInstances);
      EXPECT_EQ(object.instances.brokenInvariant(), "");
      EXPECT_EQ(object.instances.size(), 1);
      EXPECT_EQ(object.instances.first(), c);
      EXPECT_EQ(host.eval(object, expression::kGetInstanceName).text(), "c");
      EXPECT_EQ(host.eval(object, expression::kIntOfCurrInstance, {"hp"}).word, 30);
      host.act(object, action::kReturnVoid);
    }
  };
  host.act(object, action::kCallFunctionForInstance, {"c", "f", "", 0, 0});
  EXPECT_EQ(errors, std::vector<HostWord>{5});
  EXPECT_EQ(destroyed, (std::vector<std::string>{"a", "b", "d"}));
  EXPECT_EQ(cFound, (std::vector<bool>{true, true, false})); // held aside while d goes
  EXPECT_EQ(object.defaultInstance, c);
  EXPECT_EQ(c->instanceBusy, 0);
  EXPECT_EQ(host.eval(object, expression::kIntOfInstance, {"", "hp"}).word, 30);
}

} // namespace
} // namespace morvex::tests
