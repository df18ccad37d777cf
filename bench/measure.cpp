// CPU-time measurement: per-operation medians and whole commands.
#include "bench/measure.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace morvex::bench {
namespace {

double cpuSeconds() {
  timespec now{};
  // Process CPU time, so time spent off the CPU is not counted.
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double childCpuSeconds() {
  rusage usage{};
  // User plus system time of the children that have ended and been waited for; system waits, so
  // the difference across one call is that command's time.
  getrusage(RUSAGE_CHILDREN, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// Sorts a copy and returns the upper middle for an even count; the list must not be empty.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The number of operations that takes about `millis` of CPU time.
std::int64_t calibrate(const std::function<void(std::int64_t)> &operations, double millis) {
  // Quadruples the count from 1 until one run takes over a tenth of the target, then scales: for
  // 30 ms at 50 ns per operation, 65,536 operations take 3.3 ms, so it returns 600,000.
  std::int64_t count = 1;
  for (;;) {
    const double ns = nsPerOperation(operations, count);
    const double total = ns * static_cast<double>(count);
    if (total > millis * 1e6 / 10 || count > (std::int64_t{1} << 40)) {
      // A run too fast to register is scaled from the 0.01 ns floor, and the count is never below
      // 1.
      return std::max<std::int64_t>(1,
                                    static_cast<std::int64_t>(millis * 1e6 / std::max(ns, 0.01)));
    }
    count *= 4;
  }
}

} // namespace

double nsPerOperation(const std::function<void(std::int64_t)> &operations, std::int64_t count) {
  const double start = cpuSeconds();
  operations(count);
  return (cpuSeconds() - start) * 1e9 / static_cast<double>(count);
}

Pair medianPair(const std::function<void(std::int64_t)> &first,
                const std::function<void(std::int64_t)> &second, double runMillis) {
  // Counts are fixed before the runs, so every run of a body does the same work.
  const std::int64_t firstCount = calibrate(first, runMillis);
  const std::int64_t secondCount = second ? calibrate(second, runMillis) : 0;
  std::vector<double> a;
  std::vector<double> b;
  for (int run = 0; run < kRuns; ++run) {
    a.push_back(nsPerOperation(first, firstCount));
    if (second) {
      b.push_back(nsPerOperation(second, secondCount));
    }
  }
  return {median(a), second ? median(b) : 0.0};
}

double medianCommandSeconds(const char *command, int runs) {
  std::vector<double> seconds;
  for (int run = 0; run < runs; ++run) {
    const double before = childCpuSeconds();
    const int status = std::system(command);
    // The first failing run ends the measurement with -1.
    if (status != 0) {
      return -1;
    }
    seconds.push_back(childCpuSeconds() - before);
  }
  return median(seconds);
}

const char *numberedName(char *buffer, const char *prefix, std::uint32_t number) {
  const std::size_t length = std::strlen(prefix);
  std::memcpy(buffer, prefix, length);
  char digits[12];
  int count = 0;
  // Digits are collected lowest first and copied back reversed: 507 gives 7, 0, 5, written out as
  // 507.
  do {
    digits[count++] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number != 0);
  char *at = buffer + length;
  while (count > 0) {
    *at++ = digits[--count];
  }
  *at = '\0';
  return buffer;
}

} // namespace morvex::bench
