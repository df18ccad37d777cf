// What the object takes from the host that the emulator never gives: stored blocks that
// disagree with themselves, object tables with holes, the globals that outlive all but the
// last object, a parameter text the host rewrites while a call runs, and a result handed
// straight back.
#include "runtime/errors.h"
#include "runtime/routines.h"
#include "runtime/run_object.h"
#include "tests/runtime/in_process_host.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace morvex::tests {
namespace {

// The last name of `table`, after checking that every name ends in a zero.
std::string lastName(const std::vector<runtime::NameEntry> &table) {
  for (const runtime::NameEntry &entry : table) {
    EXPECT_NE(std::memchr(entry.text, 0, sizeof entry.text), nullptr);
  }
  return table.empty() ? "" : table.back().text;
}

// A stored block of exactly `bytes` bytes, so that any read past it is caught, whose
// entries are n0, n1, ... or, with `unterminated`, 26 letters each and no zero.
struct DamagedBlock {
  std::size_t bytes;
  std::uint32_t sizeField;
  std::int32_t functions, members;
  bool unterminated;
  std::int32_t functionCount, memberCount; // what the object makes of it
  const char *lastFunction, *lastMember;
};

TEST(RunObject, TakesFromADamagedBlockOnlyWhatItsSizeFieldAndCountsAllow) {
  const std::size_t room4 = host::editStructureSize(4, 0),
                    room600 = host::editStructureSize(600, 0);
  const std::string f25(25, 'f'), m25(25, 'm');
  const DamagedBlock cases[] = {
      {42, 42, -3, -1, false, 0, 0, "", ""},
      {room600, static_cast<std::uint32_t>(room600), 600, 2, false, 500, 2, "n499", "n501"},
      {room4, static_cast<std::uint32_t>(room4), 3, 3, false, 3, 1, "n2", "n3"},
      {room4, static_cast<std::uint32_t>(room4), 9, 1, false, 4, 0, "n3", ""},
      {host::kEditHeadSize, 12, 2, 2, false, 0, 0, "", ""},
      {host::editStructureSize(1, 1), 92, 1, 1, true, 1, 1, f25.c_str(), m25.c_str()},
  };
  for (const DamagedBlock &c : cases) {
    SCOPED_TRACE(std::to_string(c.functions) + " functions, " + std::to_string(c.members) +
                 " members in " + std::to_string(c.bytes) + " bytes");
    std::vector<std::uint8_t> block(c.bytes, 0);
    std::memcpy(block.data(), &c.sizeField, sizeof c.sizeField);
    std::memcpy(&block[offsetof(host::EditStructure, functionCount)], &c.functions, 4);
    std::memcpy(&block[offsetof(host::EditStructure, memberCount)], &c.members, 4);
    block[offsetof(host::EditStructure, verifyFunctionNames)] = 1;
    for (std::size_t i = 0; host::kEditHeadSize + (i + 1) * host::kNameEntrySize <= c.bytes; ++i) {
      const std::string name =
          c.unterminated ? std::string(26, i == 0 ? 'f' : 'm') : "n" + std::to_string(i);
      name.copy(reinterpret_cast<char *>(&block[host::kEditHeadSize + i * host::kNameEntrySize]),
                host::kNameEntrySize);
    }
    InProcessHost host;
    RunObject &object = host.create(block);
    EXPECT_EQ(object.verifyFunctionNames, 1);
    EXPECT_EQ(object.functionCount, c.functionCount);
    EXPECT_EQ(object.memberCount, c.memberCount);
    EXPECT_EQ(lastName(object.functionNames), c.lastFunction);
    EXPECT_EQ(lastName(object.memberNames), c.lastMember);
    // Every kept name is found at its place, given in capitals, and no other name is.
    for (std::int32_t i = 0; i < c.functionCount + c.memberCount; ++i) {
      const std::string name =
          c.unterminated ? std::string(25, i == 0 ? 'F' : 'M') : "N" + std::to_string(i);
      const bool isFunction = i < c.functionCount;
      EXPECT_EQ((isFunction ? object.functionIndex : object.memberIndex).find(name.c_str()),
                isFunction ? i : i - c.functionCount);
    }
    EXPECT_EQ(object.functionIndex.find("absent") + object.memberIndex.find("absent"), -2);
  }
  InProcessHost host;
  RunObject &none = host.create({});
  EXPECT_EQ(none.functionCount + none.memberCount + none.verifyFunctionNames, 0);
  EXPECT_EQ(none.loopUntilReturn, 0);
  EXPECT_EQ(none.returnType, runtime::kNoFunction);
  // A missing name, as a host passes it, and an index never built find nothing.
  EXPECT_EQ(none.memberIndex.find(nullptr), -1);
  EXPECT_EQ(runtime::NameTableIndex().find("hp"), -1);
}

// A host object table with entries that hold no object, point at record 0 or at no record
// array, and a table that is missing altogether, count nothing selected.
TEST(RunObject, CountsNothingSelectedForTheHolesOfTheHostsTable) {
  InProcessHost host;
  RunObject &object = host.create({});
  // Laid out as the host lays them: records of 114 bytes, the count at byte 44 of each.
  std::vector<std::uint8_t> records(2 * 114);
  records[44] = 3;
  records[114 + 44] = 7;
  std::array<host::HostObject, 3> objects{};
  objects[0].selectionIndex = objects[2].selectionIndex = 2;
  objects[0].selectionRecords = objects[1].selectionRecords = records.data();
  std::array<host::ObjectTableEntry, 4> table{};
  table[0].object = &objects[0];
  table[2].object = &objects[1];
  table[3].object = &objects[2];
  host.runHeader().objectCount = static_cast<std::int32_t>(table.size());
  host.runHeader().objectTable = table.data();
  std::vector<HostWord> seen;
  for (std::int32_t number = 0; number < 4; ++number) {
    seen.push_back(host.eval(object, host::expression::kCountSelected, {number}).word);
  }
  EXPECT_EQ(seen, (std::vector<HostWord>{7, 0, 0, 0}));
  host.runHeader().objectTable = nullptr;
  EXPECT_EQ(host.eval(object, host::expression::kCountSelected, {0}).word, 0);
  EXPECT_EQ(object.expressionErrorCode, 0);
}

TEST(RunObject, ObjectsShareTheGlobalVariablesUntilTheLastIsDestroyed) {
  InProcessHost host;
  RunObject &first = host.create({});
  RunObject &second = host.create({});
  host.act(first, host::action::kCreateGlobalVariable, {"shared"});
  host.act(first, host::action::kSetGlobalInteger, {"shared", 11});
  host.destroy(first);
  EXPECT_EQ(host.eval(second, host::expression::kGlobalInt, {"shared"}).word, 11);
  host.destroy(second);
  EXPECT_EQ(runtime::runObjectCount(), 0);
  RunObject &later = host.create({});
  EXPECT_EQ(host.eval(later, host::expression::kGlobalInt, {"shared"}).word, 0);
  EXPECT_EQ(later.expressionErrorCode, runtime::kNoSuchVariable);
}

TEST(HostTexts, ACallKeepsItsOwnCopyOfTheFunctionName) {
  InProcessHost host;
  RunObject &object = host.create(editStructureFor({"f"}, {}));
  host.act(object, host::action::kCreateInstance, {"a"});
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
      host.act(object, host::action::kReturnInteger, {4});
    }
  };
  host.act(object, host::action::kCallFunctionForInstance, {"a", "f", "", 1, 0});
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(host.eval(object, host::expression::kIntegerSlot, {0}).word, 4);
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
  const Result first = host.eval(object, host::expression::kFormatString, {std::string(100, ',')});
  const Result second = host.eval(object, host::expression::kUnformatString, {"a\\,b"});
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
