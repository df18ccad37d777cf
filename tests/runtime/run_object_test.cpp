// What the object takes from the host that the emulator never gives: stored blocks that
// disagree with themselves, object tables with holes, the globals that outlive all but the
// last object, a parameter text the host rewrites while a call runs, and a result handed
// straight back.
#include "runtime/errors.h"
#include "runtime/routines.h"
#include "runtime/run_object.h"
#include "tests/runtime/in_process_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace morvex::tests {
namespace {

namespace action = host::action;
namespace expression = host::expression;

// A stored block whose size field gives its size in bytes (at least its head's), so that any
// read past it is caught, and whose entries are n0, n1, ... or, with `unterminated`, 26
// letters each and no zero.
struct DamagedBlock {
  std::uint32_t size;
  std::int32_t functions, members;
  bool unterminated;
  std::int32_t functionCount, memberCount; // what the object makes of it
};

TEST(RunObject, TakesFromADamagedBlockOnlyWhatItsSizeFieldAndCountsAllow) {
  constexpr std::uint32_t room4 = host::editStructureSize(4, 0);
  const DamagedBlock cases[] = {
      {room4, -3, 5, false, 0, 4}, {host::editStructureSize(600, 0), 600, 2, false, 500, 2},
      {room4, 3, 3, false, 3, 1},  {room4, 9, 1, false, 4, 0},
      {12, 2, 2, false, 0, 0},     {host::editStructureSize(1, 1), 1, 1, true, 1, 1},
  };
  for (const DamagedBlock &c : cases) {
    SCOPED_TRACE(std::to_string(c.functions) + " functions, " + std::to_string(c.members) +
                 " members in " + std::to_string(c.size) + " bytes");
    std::vector<std::uint8_t> block(std::max<std::size_t>(c.size, host::kEditHeadSize), 0);
    std::memcpy(block.data(), &c.size, sizeof c.size);
    std::memcpy(&block[offsetof(host::EditStructure, functionCount)], &c.functions, 4);
    std::memcpy(&block[offsetof(host::EditStructure, memberCount)], &c.members, 4);
    for (std::size_t i = 0; host::kEditHeadSize + (i + 1) * host::kNameEntrySize <= c.size; ++i) {
      const std::string name =
          c.unterminated ? std::string(26, i == 0 ? 'f' : 'm') : "n" + std::to_string(i);
      name.copy(reinterpret_cast<char *>(&block[host::kEditHeadSize + i * host::kNameEntrySize]),
                host::kNameEntrySize);
    }
    InProcessHost host(block);
    RunObject &object = host.object;
    EXPECT_EQ(object.functionCount, c.functionCount);
    EXPECT_EQ(object.memberCount, c.memberCount);
    // Every kept name is at its place, cut to 25 characters, found given in capitals, and no
    // other name is found.
    for (std::int32_t i = 0; i < c.functionCount + c.memberCount; ++i) {
      const std::string name =
          c.unterminated ? std::string(25, i == 0 ? 'F' : 'M') : "N" + std::to_string(i);
      const bool isFunction = i < c.functionCount;
      EXPECT_EQ((isFunction ? object.functionIndex : object.memberIndex).find(name.c_str()),
                isFunction ? i : i - c.functionCount);
    }
    EXPECT_EQ(object.functionIndex.find("absent") + object.memberIndex.find("absent"), -2);
  }
  InProcessHost host; // no block at all
  const RunObject &none = host.object;
  EXPECT_EQ(none.functionCount + none.memberCount + none.verifyFunctionNames + none.loopUntilReturn,
            0);
  // A missing name, as a host passes it, and an index never built find nothing.
  EXPECT_EQ(none.memberIndex.find(nullptr) + none.functionIndex.find("hp"), -2);
}

// A host object table with entries that hold no object, point at record 0 or at no record
// array, and a table that is missing altogether, count nothing selected.
TEST(RunObject, CountsNothingSelectedForTheHolesOfTheHostsTable) {
  InProcessHost host;
  // Laid out as the host lays them: records of 114 bytes, the count at byte 44 of each.
  std::vector<std::uint8_t> records(2 * 114);
  records[44] = 3;
  records[114 + 44] = 7;
  std::array<host::HostObject, 3> objects{};
  objects[0].selectionIndex = objects[2].selectionIndex = 2;
  objects[0].selectionRecords = objects[1].selectionRecords = records.data();
  std::array<host::ObjectTableEntry, 4> table{
      {{&objects[0], 0}, {nullptr, 0}, {&objects[1], 0}, {&objects[2], 0}}};
  host.runHeader().objectCount = static_cast<std::int32_t>(table.size());
  host.runHeader().objectTable = table.data();
  for (const std::int32_t number : {0, 1, 2, 3}) {
    EXPECT_EQ(host.eval(expression::kCountSelected, {number}), number == 0 ? 7 : 0) << number;
  }
  host.runHeader().objectTable = nullptr;
  EXPECT_EQ(host.eval(expression::kCountSelected, {0}), 0);
  EXPECT_EQ(host.object.expressionErrorCode, 0);
}

TEST(RunObject, ObjectsShareTheGlobalVariablesUntilTheLastIsDestroyed) {
  std::optional<InProcessHost> first(std::in_place), second(std::in_place);
  first->act(action::kCreateGlobalVariable, {"shared"});
  first->act(action::kSetGlobalInteger, {"shared", 11});
  first.reset();
  EXPECT_EQ(runtime::runObjectCount(), 1);
  EXPECT_EQ(second->eval(expression::kGlobalInt, {"shared"}), 11);
  second.reset();
  EXPECT_EQ(runtime::runObjectCount(), 0);
  InProcessHost later;
  EXPECT_EQ(later.eval(expression::kGlobalInt, {"shared"}), 0);
  EXPECT_EQ(later.object.expressionErrorCode, runtime::kNoSuchVariable);
}

TEST(HostTexts, ACallKeepsItsOwnCopyOfTheFunctionName) {
  InProcessHost host({"f"}, {});
  host.act(action::kCreateInstance, {"a"});
  // The host reuses the call's parameter texts while the body runs: the body's later
  // lines still match the name the call was made with.
  std::vector<Value> call{"a", "f", "", 1, 0};
  host.onEvent = [&](HostWord code) {
    if (code == host::kOnFunction && host.onFunction("f")) {
      call[1] = std::string(200, 'x');
    }
    if (code == host::kOnFunction && host.onFunction("f")) {
      host.act(action::kReturnInteger, {4});
    }
  };
  host.act(action::kCallFunctionForInstance, call);
  EXPECT_EQ(call[1], Value(std::string(200, 'x'))); // the first line ran
  EXPECT_EQ(host.eval(expression::kIntegerSlot, {0}), 4);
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
  const HostWord first = host.eval(expression::kFormatString, {std::string(100, ',')});
  const HostWord second = host.eval(expression::kUnformatString, {"a\\,b"});
  host.runHeader().FetchFirstExpressionParam = &handText;
  gHandedText = first; // the older result, the one this evaluation releases
  const auto third = reinterpret_cast<const char *>(runtime::unformatString(host.object, 0));
  EXPECT_EQ(textOf(second), "a,b");
  gHandedText = second;
  EXPECT_EQ(textOf(runtime::formatString(host.object, 0)), "a\\,b");
  EXPECT_EQ(third, std::string(100, ',')); // still there after the next evaluation
}

} // namespace
} // namespace morvex::tests
