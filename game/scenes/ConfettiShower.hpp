#pragma once

#include <vector>

#include "engine/render/Color.hpp"
#include "engine/ui/Graphic.hpp"

// Paper confetti raining over its rectangle while the object is active: pieces of the authored
// colours tumble down from above the top edge, swaying and spinning, and start again from the
// top once they leave the bottom. The motion runs on real time from the moment the object is
// enabled, so it plays over a paused game too. Each piece's path comes from its index alone (no
// shared random draws), so showing confetti never changes what a seeded run does. Not a raycast
// target: presses go to the panel under it.
class ConfettiShower final : public engine::Graphic {
 public:
  static constexpr int kDefaultPieces = 70;

  ConfettiShower() : Graphic(false) {}

  std::vector<engine::Color> colors;
  int pieces = kDefaultPieces;
  // Canvas units per second.
  float fallSpeed = 420.0f;

  void Draw(engine::DrawList& list, const engine::Rect& rect) override;

 protected:
  void OnEnable() override;

 private:
  double enabledAt_ = 0.0;
};
