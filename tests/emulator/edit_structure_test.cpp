// The stored edit structure as the setup dialog leaves it: names lower-cased in its list
// box's order, and a size field that covers them (the sheet setup plays the rest).
#include "emulator/edit_structure.h"

#include <gtest/gtest.h>

#include <cstring>

namespace morvex::tests {
namespace {

TEST(EditStructure, StoresTheNamesInTheListBoxsOrderBehindTheHead) {
  // Other signs before digits before letters before bytes above 127; shorter first; only
  // A to Z are lower-cased.
  EXPECT_EQ(emulator::storedList({"b", "\xC9", "0a", "_x", "Ab", "a", "\x80", "Same", "same"}),
            (std::vector<std::string>{"_x", "0a", "a", "ab", "b", "same", "same", "\x80", "\xC9"}));
  emulator::ObjectSetup object;
  object.functions = {"Zeta", "alpha"};
  object.members = {"hp"};
  const std::vector<std::uint8_t> block = emulator::buildEditStructure(object);
  ASSERT_EQ(block.size(), host::kMaxEditStructureSize) << "room for 500 + 500 names";
  const auto &edit = *reinterpret_cast<const host::EditStructure *>(block.data());
  EXPECT_EQ(edit.size, 120u); // the head, three names and two bytes after them
  EXPECT_TRUE(edit.version == host::kEditVersion && edit.width == 32 && edit.height == 32);
  EXPECT_EQ(std::string(edit.names + host::kNameEntrySize), "zeta");
  EXPECT_EQ(std::string(edit.names + 2 * host::kNameEntrySize), "hp");
}

} // namespace
} // namespace morvex::tests
