#pragma once

#include <string_view>

#include <glm/vec3.hpp>

// Implemented by the pooled damage number (GhostText, in enemies/): a copy of the GhostText pool
// that shows `message` at `spawnPos`, grows to `scale` and rises by `range`, then goes back to
// its pool. Lets ObjectManager pop one without knowing the class, which sits above core/.
class IPopText {
 public:
  // The swell and the rise of a pop, in seconds of game time.
  static constexpr float kScaleSeconds = 0.2f;
  static constexpr float kRiseSeconds = 0.5f;

  virtual ~IPopText() = default;
  virtual void Pop(std::string_view message, glm::vec3 spawnPos, float range, float scale) = 0;

 protected:
  IPopText() = default;
  IPopText(const IPopText&) = default;
  IPopText& operator=(const IPopText&) = default;
};
