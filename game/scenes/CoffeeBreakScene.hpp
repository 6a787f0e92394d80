#pragma once

namespace engine {
class Transform;
}  // namespace engine

// Builds the advertising parts of the game scene: the facade and the pacing timer (persistent
// services: the copies made by later loads hand over to the survivors and remove themselves), and
// the coffee-break panel with its two tutorial panels, laid out for the 1080 x 1920 reference and
// drawn above the rest of the game's interface (the house advertisement still covers it).
class CoffeeBreakScene {
 public:
  CoffeeBreakScene() = delete;

  static void BuildServices();
  // `canvasRoot` is the game canvas; the panel is added as its last child.
  static void BuildPanel(engine::Transform& canvasRoot);
};
