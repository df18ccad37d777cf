// "Destroy All Instances" as only the records show it: busy instances kept as the same
// records, and instances created during the pass, with the list's invariants checked.
// (Creation, destruction, members and the default instance are played by the sheets.)
#include "runtime/errors.h"
#include "runtime/routines.h"
#include "tests/runtime/event_lines.h"
#include "tests/support/test_host.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace morvex::tests {
namespace {

namespace rt = morvex::runtime;

// An object declaring the members speed, name and hp.
class Instances : public ::testing::Test {
protected:
  bool exists(const std::string &name) {
    return object.instances.find(name.c_str()) != object.noInstance();
  }
  // The names the instance list holds, in its order, its invariants checked.
  std::vector<std::string> names() {
    EXPECT_EQ(object.instances.brokenInvariant(), "");
    std::vector<std::string> result;
    for (const auto &instance : object.instances.elements()) {
      result.push_back(instance.name);
    }
    return result;
  }
  std::int32_t intOf(Param instance, Param member) {
    return host.eval(object, rt::intOfInstance, {std::move(instance), std::move(member)}).integer();
  }

  TestHost host;
  RunObject &object = host.create({{"f"}, {"speed", "name", "hp"}, false, false});
  std::shared_ptr<Codes> errors = logErrors(host, object);
};

using Names = std::vector<std::string>;

TEST_F(Instances, DestroyAllKeepsBusyInstancesAsTheSameRecords) {
  for (const char *name : {"a", "b", "c", "d"}) {
    makeInstance(host, object, name);
  }
  host.act(object, rt::setMemberInteger, {"c", "hp", 30});
  host.act(object, rt::setDefaultInstance, {"c"});
  rt::InstanceRecord *const c = object.instances.find("c");
  std::vector<std::string> destroyed;
  std::vector<bool> cFindable;
  host.on(object, host::kOnDestruction, [&] {
    destroyed.push_back(currentInstanceName(host, object));
    cFindable.push_back(exists("c"));
  });
  host.onFunction(object, "f", [&] {
    host.act(object, rt::destroyAllInstances);
    EXPECT_EQ(names(), Names{"c"});
    EXPECT_EQ(object.instances.find("c"), c);
    EXPECT_EQ(currentInstanceName(host, object), "c");
    EXPECT_EQ(host.eval(object, rt::intOfCurrInstance, {"hp"}).integer(), 30);
    host.act(object, rt::returnVoid);
  });
  callFor(host, object, "c", "f");
  EXPECT_EQ(*errors, Codes{5});
  EXPECT_EQ(destroyed, (Names{"a", "b", "d"}));
  EXPECT_EQ(cFindable, (std::vector<bool>{true, true, false})); // held while d goes
  EXPECT_EQ(object.defaultInstance, c);
  EXPECT_EQ(c->instanceBusy, 0);
  EXPECT_EQ(intOf("", "hp"), 30);
}

TEST_F(Instances, DestroyAllGoesInAscendingOrderAlsoThroughInstancesCreatedOnTheWay) {
  std::vector<std::string> destroyed;
  host.on(object, host::kOnDestruction, [&] {
    const std::string name = currentInstanceName(host, object);
    destroyed.push_back(name);
    if (name == "b") {
      makeInstance(host, object, "a"); // before the pass's position: still first next
      makeInstance(host, object, "c");
      makeInstance(host, object, "e");
    }
  });
  host.act(object, rt::destroyAllInstances); // nothing to do
  EXPECT_TRUE(destroyed.empty());
  for (const char *name : {"d", "b"}) {
    makeInstance(host, object, name);
  }
  host.act(object, rt::setDefaultInstance, {"b"});
  host.act(object, rt::destroyAllInstances);
  EXPECT_EQ(destroyed, (Names{"b", "a", "c", "d", "e"}));
  EXPECT_EQ(object.instances.size(), 0);
  EXPECT_EQ(object.defaultInstance, object.noInstance());
  EXPECT_TRUE(errors->empty());
}

} // namespace
} // namespace morvex::tests
