// The stored edit structure as the setup dialog leaves it: names lower-cased in its list
// box's order, the counts and options, and the head the editor reads. (The sheet setup
// plays the cut at 25 characters and the options.)
#include "emulator/edit_structure.h"

#include <gtest/gtest.h>

#include <cstring>

namespace morvex::tests {
namespace {

TEST(EditStructure, StoresTheNamesInTheListBoxsOrderBehindTheHead) {
  // Other signs before digits before letters before bytes above 127; shorter first; only
  // A to Z are lower-cased.
  EXPECT_EQ(emulator::storedList({"b", "\xC9t\xE9", "1a", "_x", "Ab", "a", "Same", "same"}),
            (std::vector<std::string>{"_x", "1a", "a", "ab", "b", "same", "same", "\xC9t\xE9"}));
  emulator::ObjectSetup object;
  object.functions = {"Zeta", "alpha"};
  object.members = {"hp"};
  object.verify = true;
  const std::vector<std::uint8_t> block = emulator::buildEditStructure(object);
  ASSERT_EQ(block.size(), host::kMaxEditStructureSize) << "room for 500 + 500 names";
  const auto &edit = *reinterpret_cast<const host::EditStructure *>(block.data());
  EXPECT_EQ(std::vector<int>({int(edit.size), int(edit.version), edit.width, edit.height,
                              edit.verifyFunctionNames, edit.loopUntilReturn, edit.functionCount,
                              edit.memberCount}),
            std::vector<int>({120, 2, 32, 32, 1, 0, 2, 1}));
  const char *names = edit.names;
  EXPECT_EQ(std::string(names), "alpha");
  EXPECT_EQ(std::string(names + host::kNameEntrySize), "zeta");
  EXPECT_EQ(std::string(names + 2 * host::kNameEntrySize), "hp");
  emulator::ObjectSetup looping;
  looping.loop = true;
  const std::vector<std::uint8_t> empty = emulator::buildEditStructure(looping);
  const auto &head = *reinterpret_cast<const host::EditStructure *>(empty.data());
  EXPECT_EQ(std::vector<int>({int(head.size), head.verifyFunctionNames, head.loopUntilReturn}),
            std::vector<int>({42, 0, 1}));
}

} // namespace
} // namespace morvex::tests
