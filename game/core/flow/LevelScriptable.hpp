#pragma once

#include <memory>
#include <string>

#include "core/registry/ScriptableBase.hpp"
#include "engine/core/Prefab.hpp"

class WaveData;

// A level asset ("Levels/Level 3"): the template of the level's scene object and the level's
// wave shape. Authored as
//   {"type": "LevelScriptable", "levelPrefab": "<registered template>", "waveData": "<asset path>"}
// The template is looked up in the running engine's registry when the level is instantiated, so
// the asset can be loaded before the templates are registered.
class LevelScriptable : public ScriptableBase {
 public:
  LevelScriptable() = default;

  // Name of the registered template of the level object; it carries a LevelController.
  std::string levelPrefab;
  std::shared_ptr<WaveData> waveData;

  // The registered template, or an invalid one (with an error line) when none has that name.
  engine::Prefab LevelPrefab() const;
  // A run-time copy that shares the wave asset.
  std::shared_ptr<LevelScriptable> Clone() const;

  void Read(const nlohmann::json& data) override;

 private:
  LevelScriptable(const LevelScriptable&) = default;
};
