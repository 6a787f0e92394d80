#pragma once

namespace Halvex {
class DataManager;
}  // namespace Halvex

// Builds the game scene "Main": one attempt at a level. Called by the scene manager inside a
// construction scope, so every component wakes once the whole scene exists.
//
// Contents: the game camera (also the registry's orthographic camera), the object manager, the
// object pools, the upgrade level store, the coin flight, and the interface for a 1080 x 1920
// portrait reference: a status bar (level, compact money, coin counter), the main menu with the
// play button and the plain balance, the win and fail panels with their buttons, confetti and
// the banner area, the coffee break and the advertising services. The level itself is chosen and
// instantiated by the managers registry, which
// the play button builds when it is created. Loading the scene also sets the time scale back to 1.
class MainScene {
 public:
  MainScene() = delete;

  // `dataManager` is the process-wide store of GameData.json; it must outlive the scene (nullptr:
  // permanent levels use their defaults and are not saved).
  static void Build(Halvex::DataManager* dataManager);
};
