#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

// Keeps damage numbers readable when many hits land on one spot in a short time: a number popped
// near others still rising is fanned out to the side (alternating left and right, a little higher
// each step), and once kMaxStacked are rising there a further one is not shown at all. Times are
// game seconds; the layout keeps the last kHistory pops only. Value type, no allocation.
class GhostTextLayout {
 public:
  static constexpr std::size_t kHistory = 16;
  static constexpr int kMaxStacked = 5;
  static constexpr float kNear = 0.8f;       // world units between pops that count as one spot
  static constexpr float kSideStep = 0.55f;  // sideways distance between fanned numbers
  static constexpr float kRiseStep = 0.2f;   // and how much higher each fan step starts

  // Where to pop a number asked for at `at` at game time `now`, or none when the spot is full.
  // `lifetime` is how long a number stays up.
  std::optional<glm::vec3> Place(glm::vec3 at, double now, double lifetime);

  void Clear();

 private:
  struct Pop {
    glm::vec2 at{0.0f};
    double time = -1.0e9;
  };
  std::array<Pop, kHistory> recent_{};
  std::size_t next_ = 0;
};
