// The stand-in heaps: fixed, zero-filled blocks that know their size.
#include <windows.h>

#include <gtest/gtest.h>

namespace morvex::tests {
namespace {

TEST(StandInHeaps, ZeroFilledFixedBlocksOfTheSizeAsked) {
  auto *block = static_cast<unsigned char *>(GlobalAlloc(GPTR, 26042));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(GlobalSize(block), 26042u);
  EXPECT_EQ(block[0] | block[13000] | block[26041], 0);
  EXPECT_EQ(GlobalFree(block), nullptr);
  EXPECT_EQ(LocalFree(LocalAlloc(LPTR, 80)), nullptr);
  EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 16), nullptr);
  EXPECT_EQ(GlobalAlloc(GMEM_FIXED, static_cast<SIZE_T>(-1)), nullptr);
  EXPECT_EQ(GlobalSize(nullptr), 0u);
}

} // namespace
} // namespace morvex::tests
