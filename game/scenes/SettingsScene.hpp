#pragma once

#include <glm/vec2.hpp>

namespace engine {
class Transform;
}  // namespace engine

class HalvexSettingsPanel;

// Builds the settings pop-up, its gear buttons, the "Paused" card and the "Quit?" window of the
// game scene, with the handler of Escape and Back.
//
// The pop-up has rows for sound effects and music (sliders), vibration, notifications and the
// usage-data consent (switches), rate-us and restart buttons and "Delete my data" with its
// confirmation; its layout is for the 1080 x 1920 reference canvas.
class SettingsScene {
 public:
  SettingsScene() = delete;

  // The panel, the paused card, the quit window and the back-key handler, over everything else
  // under `canvasRoot`.
  static HalvexSettingsPanel& Build(engine::Transform& canvasRoot);
  // A gear that opens `panel`, anchored at `anchor` of `parent`.
  static void BuildGearButton(engine::Transform& parent, glm::vec2 anchor, glm::vec2 position,
                              float size, HalvexSettingsPanel& panel);
};
