// A replaced global operator new that can fail one chosen allocation of the code under test,
// to show that running out of memory leaves every object usable and nothing leaked.
#ifndef MORVEX_TESTS_FAILING_ALLOCATOR_H
#define MORVEX_TESTS_FAILING_ALLOCATOR_H

#include <cstdint>

namespace morvex::tests {

// From now on, the `nth` counted allocation (from 1) throws std::bad_alloc; 0 disarms.
void failCountedAllocation(std::uint64_t nth);
// Whether the armed allocation has failed since failCountedAllocation was called.
bool countedAllocationFailed();
// Allocations made and not yet released, counted or not, by every thread.
std::int64_t liveAllocations();

// While alive, this thread's allocations are counted (the extension runs) or not (the
// host or the test runs); the previous choice is put back when the scope ends.
class CountedScope {
public:
  explicit CountedScope(bool counted);
  ~CountedScope();
  CountedScope(const CountedScope &) = delete;
  CountedScope &operator=(const CountedScope &) = delete;

private:
  bool saved_;
};

} // namespace morvex::tests

#endif
