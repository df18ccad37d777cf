// The edit structure's bytes: creation defaults, the object's rectangle, and the conversion
// from version 1, damaged blocks included. (The dialog scenarios write and read the lists.)
#include "editor/edit_structure.h"

#include "tests/editor/edit_block.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <climits>
#include <optional>

namespace morvex::tests {
namespace {

// The block updateEditStructure makes of `stored`, copied and freed as the host frees it.
std::optional<EditBlock> convert(EditBlock &stored) {
  void *converted = editor::updateEditStructure(&stored.edit());
  if (converted == nullptr) {
    return std::nullopt;
  }
  EditBlock copy(GlobalSize(converted));
  std::memcpy(copy.bytes(), converted, GlobalSize(converted));
  GlobalFree(converted);
  return copy;
}

TEST(EditStructure, CreationSetsTheDefaultsAndTheRectExtendsTheCorner) {
  EditBlock block(host::editStructureSize(1, 0), 0xAB);
  std::vector<unsigned char> expected = block.snapshot();
  for (std::size_t offset : {20, 21, 22, 23, 25, 27, 28, 32, 33, 34, 35, 36, 37, 38, 39}) {
    expected[offset] = 0;
  }
  expected[24] = expected[26] = 32;
  editor::writeCreationDefaults(block.edit());
  EXPECT_EQ(block.snapshot(), expected); // size, version, header, options, padding untouched

  // Past the largest coordinate the sum wraps, as the host's does.
  host::Rect rect{INT_MAX, INT_MIN, 0, 0};
  block.edit().height = -1;
  editor::getObjectRect(block.edit(), rect);
  EXPECT_EQ(rect.right, INT_MIN + 31);
  EXPECT_EQ(rect.bottom, INT_MAX);
}

TEST(EditStructure, OnlyAVersionOneBlockIsConvertedToTheSameBlockOfVersionTwo) {
  EditBlock stored = EditBlock::holding({"alpha", "beta", "gamma"}, {"x", "y"}, 172, 1);
  for (std::size_t offset : {4, 12, 19, 24, 29, 30, 31}) {
    stored.bytes()[offset] = static_cast<unsigned char>(offset);
  }
  std::vector<unsigned char> expected = stored.snapshot();
  expected[kVersionOffset] = 2;
  expected[170] = expected[171] = 0;
  EXPECT_EQ(convert(stored)->snapshot(), expected);

  EditBlock largest = EditBlock::holding(numberedNames("f", 500), numberedNames("m", 500),
                                         host::kMaxEditStructureSize, 1);
  EditBlock bare = EditBlock::holding({}, {}, host::editStructureSize(0, 0), 1);
  bare.bytes()[40] = bare.bytes()[41] = 7; // without names, the two bytes after the head
  for (EditBlock *block : {&largest, &bare}) {
    expected = block->snapshot();
    expected[kVersionOffset] = 2;
    EXPECT_EQ(convert(*block)->snapshot(), expected);
  }

  EXPECT_EQ(editor::updateEditStructure(nullptr), nullptr);
  for (std::uint32_t version : {0u, 2u, 3u, 0xFFFFFFFFu}) {
    EditBlock other = EditBlock::holding({"a"}, {}, host::editStructureSize(1, 0), version);
    const std::vector<unsigned char> before = other.snapshot();
    EXPECT_FALSE(convert(other)) << version;
    EXPECT_EQ(other.snapshot(), before);
  }
}

TEST(EditStructure, ADamagedBlockConvertsToWhatCanBeReadOfIt) {
  // Counts past the limit: clamped, and the new block says so.
  EditBlock wild = EditBlock::holding(numberedNames("f", 500), {"m"}, 26042, 1);
  wild.putU32(kFunctionCountOffset, 0x7FFFFFFF);
  wild.putU32(kMemberCountOffset, static_cast<std::uint32_t>(-1));
  wild.putU32(kSizeOffset, 26042);
  const std::optional<EditBlock> clamped = convert(wild);
  EXPECT_EQ(clamped->functionNames(), numberedNames("f", 500));
  EXPECT_TRUE(clamped->memberNames().empty());
  EXPECT_EQ(clamped->u32(kSizeOffset), host::editStructureSize(500, 0));

  // Lists past the size field: cut where the stored bytes end (the block is exactly that
  // long, so reading further would be reported).
  EditBlock cut = EditBlock::holding({"a", "b"}, {"c", "d"}, host::editStructureSize(3, 0) + 23, 1);
  cut.putU32(kSizeOffset, static_cast<std::uint32_t>(host::editStructureSize(3, 0) + 23));
  const std::optional<EditBlock> cutBack = convert(cut);
  EXPECT_EQ(cutBack->functionNames(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(cutBack->memberNames(), (std::vector<std::string>{"c"}));
  EXPECT_EQ(cutBack->u32(kSizeOffset), host::editStructureSize(3, 0));

  // A head without its padding, or with a part of a name after it: no names, and no more
  // than the stored bytes of the head and its padding are copied.
  for (const std::uint32_t size : {40u, 43u}) {
    EditBlock bare = EditBlock::holding({}, {}, size, 1);
    bare.putU32(kSizeOffset, size);
    bare.putU32(kFunctionCountOffset, 1);
    const std::optional<EditBlock> empty = convert(bare);
    EXPECT_EQ(empty->u32(kSizeOffset), 42u);
    EXPECT_EQ(empty->u32(kFunctionCountOffset), 0u);
  }

  // A size field too small for the head itself: nothing is converted.
  EditBlock tiny = EditBlock::holding({}, {}, host::editStructureSize(0, 0), 1);
  tiny.putU32(kSizeOffset, 39);
  EXPECT_FALSE(convert(tiny));
}

} // namespace
} // namespace morvex::tests
