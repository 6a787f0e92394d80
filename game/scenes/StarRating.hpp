#pragma once

#include <array>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/render/Color.hpp"

namespace engine {
class Text;
}  // namespace engine

// The stars of the win panel: when the level is won, lights one star per share of the base that
// still stands (three for an untouched base, two for half or more, one otherwise) and dims the
// rest. Lives on an object that stays active (the panels themselves start hidden); subscribes to
// GameManager::GameWin on its first frame, which the scene reload ends.
class StarRating final : public engine::Component {
 public:
  std::array<engine::Handle<engine::Text>, 3> stars;
  engine::Color lit = engine::Color::kWhite;
  engine::Color dim{0.25f, 0.28f, 0.38f, 1.0f};

  // Stars earned with `health` of `maxHealth` left: 3, 2 or 1 (1 without a base to judge by).
  static int StarsFor(int health, int maxHealth);
  // Lights the first `count` stars.
  void Show(int count);

 protected:
  void Start() override;

 private:
  void OnGameWin();
};
