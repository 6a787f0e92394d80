#pragma once

#include <cstddef>

namespace engine {

// Keeps freed small blocks by size class and hands them out again, so that objects made and
// dropped all the time (routine frames: a flash per hit, a timer per launch) stop reaching the
// heap once the game has run for a while. Blocks above the largest class go straight to the heap.
// Memory is kept until the process ends (bounded by the most blocks of a class alive at once).
// Main thread only.
class BlockRecycler {
 public:
  // False in builds with BS_DISABLE_POOLING (sanitizer runs): every block then comes from the
  // heap and goes back to it, so that a use after release is caught.
#if defined(BS_DISABLE_POOLING) && BS_DISABLE_POOLING
  static constexpr bool kRecycles = false;
#else
  static constexpr bool kRecycles = true;
#endif

  static void* Allocate(std::size_t size);
  // `size` is the size the block was allocated with.
  static void Release(void* block, std::size_t size) noexcept;
  // Blocks of the class serving `size` that are waiting for reuse (0 above the largest class).
  static std::size_t Spare(std::size_t size);
};

}  // namespace engine
