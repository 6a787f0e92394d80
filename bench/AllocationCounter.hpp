#pragma once

// Counts the heap allocations of a benchmark binary by replacing the global operator new and
// delete. Every benchmark is one source file: include this in that file only (the replacements
// are ordinary definitions, one per program). Read AllocationCount() before and after what is
// measured.

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace bench_allocations {

inline std::atomic<std::uint64_t> gCount{0};

}  // namespace bench_allocations

inline std::uint64_t AllocationCount() {
  return bench_allocations::gCount.load(std::memory_order_relaxed);
}

// The replacements allocate with malloc and free with free; GCC cannot see that they match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  bench_allocations::gCount.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  bench_allocations::gCount.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
#pragma GCC diagnostic pop
