/*
 * Reads a level asset from JSON. Read keeps the template name as plain text but loads the wave
 * asset at once, while LevelPrefab repeats the registry lookup on each call.
 */
#include "core/flow/LevelScriptable.hpp"

#include <nlohmann/json.hpp>

#include "core/flow/WaveData.hpp"
#include "core/registry/ScriptableAssets.hpp"
#include "engine/core/Console.hpp"
#include "engine/core/Engine.hpp"

engine::Prefab LevelScriptable::LevelPrefab() const {
  if (levelPrefab.empty() || !engine::Engine::HasInstance()) return {};
  return engine::Engine::Instance().prefabs().Get(levelPrefab);
}

std::shared_ptr<LevelScriptable> LevelScriptable::Clone() const {
  // The copy constructor is private, so make_shared could not call it.
  return std::shared_ptr<LevelScriptable>(new LevelScriptable(*this));
}

void LevelScriptable::Read(const nlohmann::json& data) {
  levelPrefab = data.value("levelPrefab", std::string());
  const std::string wavePath = data.value("waveData", std::string());
  if (wavePath.empty()) return;
  waveData = ScriptableAssets::Load<WaveData>(wavePath);
  if (!waveData) {
    engine::Console::Error("Level asset " + Name() + ": no wave asset at " + wavePath);
  }
}
