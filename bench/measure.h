// Timing for the benchmarks: CPU time per operation, the median of several runs, with the
// extension's workload and its Lua twin measured in turn so that both see the same load.
#ifndef MORVEX_BENCH_MEASURE_H
#define MORVEX_BENCH_MEASURE_H

#include <cstdint>
#include <functional>

namespace morvex::bench {

// Runs `operations(count)`, which performs `count` operations; returns CPU ns per operation.
double nsPerOperation(const std::function<void(std::int64_t)> &operations, std::int64_t count);

// The median ns per operation of `kRuns` runs of each body, alternating between them; each
// run lasts about `runMillis` of CPU time. `second` may be empty (its figure is then 0).
struct Pair {
  double first = 0;
  double second = 0;
};
inline constexpr int kRuns = 5;
Pair medianPair(const std::function<void(std::int64_t)> &first,
                const std::function<void(std::int64_t)> &second, double runMillis = 30);

// CPU seconds of a whole command, run `runs` times: the median (the command's output is
// discarded); negative when it cannot run or fails.
double medianCommandSeconds(const char *command, int runs);

// Writes "prefix" followed by `number` in decimal into `buffer` (at least 32 bytes); a
// cheap way to make the name of item `number` without allocating.
const char *numberedName(char *buffer, const char *prefix, std::uint32_t number);

} // namespace morvex::bench

#endif
