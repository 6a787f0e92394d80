#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/flow/GameManager.hpp"
#include "core/hub/ActionManager.hpp"
#include "core/registry/ScriptableAssets.hpp"
#include "core/save/DataManager.hpp"
#include "core/save/GameDataManager.hpp"
#include "core/save/MainUpgradeData.hpp"
#include "engine/anim/AnimationCurve.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Assets.hpp"
#include "engine/platform/FileStore.hpp"
#include "engine/platform/PrefStore.hpp"
#include "progression/perks/PerkData.hpp"
#include "progression/perks/PerkDataHolder.hpp"
#include "progression/perks/UpgradeManager.hpp"
#include "support/EngineFixture.hpp"

namespace progression_testing {

// A perk asset made in code: `type`, a curve through (level, power) pairs, the two flags.
inline std::shared_ptr<PerkData> MakePerk(UpgradeType type,
                                          const std::vector<std::pair<float, float>>& points,
                                          bool secondary = false, bool notOfferable = false) {
  auto perk = std::make_shared<PerkData>();
  perk->upgradeType = type;
  perk->upgradeTitle = std::string(PerkData::UpgradeTypeName(type));
  perk->description = "about " + perk->upgradeTitle;
  std::vector<engine::Keyframe> keys;
  for (const auto& [time, value] : points) keys.push_back({time, value, 0.0f, 0.0f});
  perk->powerCurve = engine::AnimationCurve(std::move(keys));
  perk->isSecondaryPerk = secondary;
  perk->notOfferable = notOfferable;
  perk->SetName(perk->upgradeTitle);
  return perk;
}

// A primary perk whose power is its level, with the given maximum level.
inline std::shared_ptr<PerkData> LevelPerk(UpgradeType type, int maxLevel) {
  return MakePerk(type,
                  {{0.0f, 0.0f}, {static_cast<float>(maxLevel), static_cast<float>(maxLevel)}});
}

// A fresh engine, preference store and hub per test, with the game scene's upgrade level store
// (GameData.json in the test's data folder, permanent defaults all 0) and a GameManager. The
// unique-id source is seeded, so random picks repeat from run to run. The assets root is an empty
// folder of the test's own (restored after), so that no authored language or asset stands in for
// what the test makes in code.
class ProgressionTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    previousAssets_ = engine::Assets::Root();
    engine::Assets::SetRoot(DataDir() / "no-assets");
    engine::PrefStore::Open(DataDir());
    ResetProcessState();
    engine::Random::UseSeededUniqueIds(1234);
    dataManager_ = std::make_unique<Halvex::DataManager>(engine::FileStore(DataDir()));
    GameData defaults;
    defaults.permaUpgradeDatas = {{PermaUpgradeType::Damage, 0},
                                  {PermaUpgradeType::BaseHealth, 0},
                                  {PermaUpgradeType::CoinIncome, 0}};
    store_ = &engine::GameObject::Create("GameDataManager")
                  .AddComponent<GameDataManager>(*dataManager_, defaults, MainUpgradeData{});
    game_ = GameManager::Instance();
  }
  void TearDown() override {
    ResetProcessState();
    engine::Random::Reset();
    engine::PrefStore::Close();
    EngineFixture::TearDown();
    engine::Assets::SetRoot(previousAssets_);
  }

  // An UpgradeManager over a catalogue of `perks`, in order.
  UpgradeManager& Upgrades(std::vector<std::shared_ptr<PerkData>> perks) {
    holder_ = std::make_shared<PerkDataHolder>();
    holder_->perkDatas = std::move(perks);
    return engine::GameObject::Create("UpgradeManager").AddComponent<UpgradeManager>(holder_);
  }

  void SetLevel(UpgradeType type, int level) {
    while (store_->GetUpgradeLevel(type) < level) store_->IncreaseUpgradeLevel(type);
  }
  void SetPermaLevel(PermaUpgradeType type, int level) {
    while (store_->GetPermaUpgradeLevel(type) < level) store_->IncreasePermaUpgradeLevel(type);
  }

  GameDataManager* store_ = nullptr;
  GameManager* game_ = nullptr;
  std::shared_ptr<PerkDataHolder> holder_;

 private:
  static void ResetProcessState() {
    ActionManager::ClearActionManagerData();
    ScriptableAssets::UnloadAll();
    GameManager::ResetInstance();
    engine::Time::SetTimeScale(1.0f);
  }

  std::unique_ptr<Halvex::DataManager> dataManager_;
  std::filesystem::path previousAssets_;
};

}  // namespace progression_testing
