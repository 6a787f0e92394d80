#pragma once

#include <memory>

#include "core/flow/LevelScriptable.hpp"
#include "core/registry/ScriptableBase.hpp"
#include "engine/core/GameObject.hpp"

// The data asset that chooses the level to play and instantiates its template, once per scene
// load (Initialize, called by the managers registry when it wakes).
//
// The choice: the level asset of the stored level number n ("Levels/Level n") when there is one;
// otherwise the asset numbered ((n - 1) mod total) + 1, the remainder taking the sign of n - 1,
// where total is the number of level assets. So the level number grows without bound while the
// content cycles through the authored levels; an asset that exists for a number beyond the count
// is still preferred over the wrap. When neither asset exists, no level object is created.
//
// Authored as {"type": "LevelManager", "cloneLevelData": true}. The fields below are left as the
// last scene load set them; `level` dies with its scene.
class LevelManager : public ScriptableBase {
 public:
  // The level being played: a run-time copy of the chosen asset when cloneLevelData is set.
  std::shared_ptr<LevelScriptable> activeLevel;
  // The instantiated level object.
  engine::GameObjectHandle level;
  // Number of level assets found when the level was chosen.
  int totalLevelCount = 0;
  bool cloneLevelData = true;

  // Removes any level object left in the scene, then SetLevel().
  void Initialize() override;
  // Counts the level assets, chooses one, sets activeLevel and instantiates it.
  void SetLevel();
  // The level asset for the stored level number (see above), or nullptr.
  std::shared_ptr<LevelScriptable> GetLevel() const;
  // The number of level assets in the resources folder "Levels".
  int GetTotalLevelCount() const;
  // Instantiates activeLevel's template as `level` and hands activeLevel to its LevelController.
  void InitializeLevel();

  void Read(const nlohmann::json& data) override;
};
