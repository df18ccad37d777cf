// Dependent reads over a shuffled chain of cache lines.
#include "bench/memory_reads.h"

#include "bench/measure.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

namespace morvex::bench {

double nsPerDependentRead(std::size_t bytes) {
  constexpr std::size_t kWordsPerLine = 64 / sizeof(std::size_t);
  const std::size_t lines = std::max<std::size_t>(bytes / 64, 2);
  std::vector<std::size_t> order(lines);
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::shuffle(order.begin(), order.end(), std::mt19937(1));
  // Each line holds the index of the next line's first word: one cycle through them all.
  std::vector<std::size_t> next(lines * kWordsPerLine);
  for (std::size_t i = 0; i < lines; ++i) {
    next[order[i] * kWordsPerLine] = order[(i + 1) % lines] * kWordsPerLine;
  }
  std::size_t at = 0;
  const auto reads = [&](std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) {
      at = next[at];
    }
  };
  reads(static_cast<std::int64_t>(lines)); // once round, so the caches hold what they can
  const double ns = nsPerOperation(reads, 10'000'000);
  volatile std::size_t keep = at; // the chain must be walked
  (void)keep;
  return ns;
}

} // namespace morvex::bench
