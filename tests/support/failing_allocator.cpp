// The replaced operator new and delete: malloc and free underneath (so the sanitizers still
// see every block), a count of live blocks, and one armed failure.
#include "tests/support/failing_allocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace morvex::tests {
namespace {

std::atomic<std::uint64_t> gFailAt{0};
std::atomic<std::uint64_t> gCounted{0};
std::atomic<std::int64_t> gLive{0};
thread_local bool tCounting = false;

void *allocate(std::size_t size) {
  if (tCounting && gFailAt.load() != 0 && ++gCounted == gFailAt.load()) {
    throw std::bad_alloc();
  }
  void *block = std::malloc(size == 0 ? 1 : size);
  if (!block) {
    throw std::bad_alloc();
  }
  ++gLive;
  return block;
}

void release(void *block) noexcept {
  if (block) {
    --gLive;
    std::free(block);
  }
}

} // namespace

void failCountedAllocation(std::uint64_t nth) {
  gCounted = 0;
  gFailAt = nth;
}

bool countedAllocationFailed() {
  return gFailAt.load() != 0 && gCounted.load() >= gFailAt.load();
}

std::int64_t liveAllocations() {
  return gLive.load();
}

CountedScope::CountedScope(bool counted) : saved_(tCounting) {
  tCounting = counted;
}

CountedScope::~CountedScope() {
  tCounting = saved_;
}

} // namespace morvex::tests

// Every form of new and delete, so that none is left to the sanitizers' own.
// clang-format off
void *operator new(std::size_t size) { return morvex::tests::allocate(size); }
void *operator new[](std::size_t size) { return morvex::tests::allocate(size); }
void *operator new(std::size_t size, const std::nothrow_t &) noexcept {
  try { return morvex::tests::allocate(size); } catch (...) { return nullptr; }
}
void *operator new[](std::size_t size, const std::nothrow_t &) noexcept {
  try { return morvex::tests::allocate(size); } catch (...) { return nullptr; }
}
void operator delete(void *block) noexcept { morvex::tests::release(block); }
void operator delete[](void *block) noexcept { morvex::tests::release(block); }
void operator delete(void *block, std::size_t) noexcept { morvex::tests::release(block); }
void operator delete[](void *block, std::size_t) noexcept { morvex::tests::release(block); }
void operator delete(void *block, const std::nothrow_t &) noexcept { operator delete(block); }
void operator delete[](void *block, const std::nothrow_t &) noexcept { operator delete(block); }
// clang-format on
