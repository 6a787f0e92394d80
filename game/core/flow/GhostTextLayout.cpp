/*
 * Spreads numbers popped close together by counting the recent ones still up nearby.
 */
#include "core/flow/GhostTextLayout.hpp"

#include <glm/geometric.hpp>

std::optional<glm::vec3> GhostTextLayout::Place(glm::vec3 at, double now, double lifetime) {
  const glm::vec2 spot(at.x, at.y);
  int rising = 0;
  for (const Pop& pop : recent_) {
    if (now - pop.time < lifetime && glm::distance(pop.at, spot) < kNear) ++rising;
  }
  if (rising >= kMaxStacked) return std::nullopt;
  // Stores the requested spot, not the fanned one, so later hits there still count it.
  recent_[next_] = Pop{spot, now};
  next_ = (next_ + 1) % kHistory;
  // 0, left 1, right 1, left 2, right 2, ...
  const int step = (rising + 1) / 2;
  // With 3 rising, step is 2 and side -1: 1.1 to the left and 0.4 up.
  const float side = rising % 2 == 1 ? -1.0f : 1.0f;
  return glm::vec3(at.x + side * static_cast<float>(step) * kSideStep,
                   at.y + static_cast<float>(step) * kRiseStep, at.z);
}

void GhostTextLayout::Clear() {
  recent_.fill(Pop{});
  next_ = 0;
}
