/*
 * Chooses the level asset for the stored level number and builds its template in the scene.
 * Initialize clears leftover level objects, then SetLevel loads the data and InitializeLevel
 * instantiates the prefab and passes the data on.
 */
#include "core/flow/LevelManager.hpp"

#include <string>

#include <nlohmann/json.hpp>

#include "core/flow/LevelController.hpp"
#include "core/registry/ScriptableAssets.hpp"
#include "core/save/HalvUtil.hpp"
#include "core/save/PrefManager.hpp"
#include "engine/core/World.hpp"

namespace {

std::shared_ptr<LevelScriptable> LoadLevel(int number) {
  return ScriptableAssets::Load<LevelScriptable>(std::string(HalvUtil::LEVELS_PATH) +
                                                 std::to_string(number));
}

}  // namespace

void LevelManager::Initialize() {
  ScriptableBase::Initialize();
  engine::World& world = engine::World::Current();
  // Levels already in the scene would otherwise run beside the new one and raise GameInit too.
  for (LevelController* leftover : world.FindObjectsOfType<LevelController>(true)) {
    world.Destroy(leftover->gameObject());
  }
  SetLevel();
}

void LevelManager::SetLevel() {
  totalLevelCount = GetTotalLevelCount();
  const std::shared_ptr<LevelScriptable> chosen = GetLevel();
  activeLevel = chosen && cloneLevelData ? chosen->Clone() : chosen;
  // Cleared first, because InitializeLevel may return early and would leave the previous level's
  // handle.
  level.Reset();
  InitializeLevel();
}

// Numbers past the last asset start over: with 5 levels, 7 gives (7 - 1) % 5 + 1 = 2. An exact
// match is preferred to wrapping.
std::shared_ptr<LevelScriptable> LevelManager::GetLevel() const {
  const int n = PrefManager::GetLevel();
  if (auto exact = LoadLevel(n)) return exact;
  // No assets at all: nothing to wrap onto.
  if (totalLevelCount <= 0) return nullptr;
  // C++ % takes the sign of the dividend, as the wrap requires.
  const int wrapped = (n - 1) % totalLevelCount + 1;
  return LoadLevel(wrapped);
}

int LevelManager::GetTotalLevelCount() const {
  return static_cast<int>(ScriptableAssets::LoadAll<LevelScriptable>(HalvUtil::LEVELS).size());
}

void LevelManager::InitializeLevel() {
  // Without data or a valid prefab no level object is made.
  if (!activeLevel) return;
  const engine::Prefab prefab = activeLevel->LevelPrefab();
  if (!prefab.Valid()) return;
  engine::GameObject* object = prefab.Instantiate();
  if (object == nullptr) return;
  level = object;
  if (auto* controller = object->GetComponent<LevelController>()) {
    controller->ActiveLevelScriptable = activeLevel;
  }
}

void LevelManager::Read(const nlohmann::json& data) {
  // A missing key keeps the current value.
  cloneLevelData = data.value("cloneLevelData", cloneLevelData);
}
