#pragma once

#include <cstdint>

namespace engine {

// A count of the changes that can alter what an interface hit test finds, so a hit test may
// keep its last answer while the count stands. Bumped by anything that moves, shows, hides,
// enables, adds or removes an interface element or changes a canvas, a canvas group or a
// raycast target: an object with interface components changing its activity in the hierarchy,
// interface components enabled, disabled, added or destroyed, a transform that has interface
// components or children changing its place in the tree, the rotation and scale of objects
// with interface components, and the interface components' own setters (on a real change). Bumps
// err on the side of too many: a spurious one costs a walk, a missing one a stale answer. Main
// thread only.
class UiRevision {
 public:
  static std::uint64_t Current() { return value_; }
  static void Bump() { ++value_; }

 private:
  static inline std::uint64_t value_ = 0;
};

}  // namespace engine
