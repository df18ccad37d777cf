// The game's own stack: deep code learns that it is nearly used up before it overflows.
#include "emulator/big_stack.h"

#include <gtest/gtest.h>

namespace morvex::tests {
namespace {

constexpr std::size_t kMargin = std::size_t{1} << 20;

// Nests until fewer than kMargin bytes of the stack are left; how deep that was.
int nestUntilNearlyExhausted(int depth) {
  volatile char frame[1024] = {}; // read after the call, so every level keeps its frame
  if (emulator::stackNearlyExhausted(kMargin)) {
    return depth;
  }
  return nestUntilNearlyExhausted(depth + 1) + frame[0];
}

TEST(BigStack, TellsDeepCodeThatItsStackIsNearlyUsedUp) {
  EXPECT_FALSE(emulator::stackNearlyExhausted(0)); // this thread's stack size is unknown
  const std::optional<int> depth =
      emulator::runOnBigStack(4 * kMargin, [] { return nestUntilNearlyExhausted(0); });
  ASSERT_TRUE(depth);
  EXPECT_TRUE(*depth > 100 && *depth < 3072) << *depth; // 3 MiB used in frames over 1 KiB
}

} // namespace
} // namespace morvex::tests
