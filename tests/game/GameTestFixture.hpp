#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include <unistd.h>

#include <gtest/gtest.h>

#include "core/flow/GameManager.hpp"
#include "core/flow/ObjectManager.hpp"
#include "core/hub/ActionManager.hpp"
#include "core/registry/HalvexManagers.hpp"
#include "core/registry/ScriptableAssets.hpp"
#include "engine/core/Console.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/platform/Assets.hpp"
#include "engine/platform/DeviceMetrics.hpp"
#include "engine/platform/Haptics.hpp"
#include "engine/platform/PrefStore.hpp"
#include "progression/screens/CanvasManager.hpp"
#include "progression/screens/GameEndPanel.hpp"
#include "progression/screens/MoneyParticle.hpp"
#include "scenes/GameScenes.hpp"

namespace game_testing {

// A game test's world: a temporary data folder with the preference store open on it, an engine
// that can be closed and reopened (a restart of the program), an empty hub, no cached data assets
// and no stored single instances. The assets root is restored after the test.
class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Console::SetQuiet(true);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = std::filesystem::temp_directory_path() /
            ("bs-game-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
             std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(DataDir());
    std::filesystem::create_directories(AssetsDir());
    previousAssets_ = engine::Assets::Root();
    OpenEngine();
  }

  void TearDown() override {
    CloseEngine();
    engine::Assets::SetRoot(previousAssets_);
    ScriptableAssets::Reset();
    std::filesystem::remove_all(root_);
  }

  // A fresh engine and preference store, as after a start of the program.
  void OpenEngine() {
    ResetProcessState();
    engine_ = std::make_unique<engine::Engine>();
    engine::PrefStore::Open(DataDir());
  }
  void CloseEngine() {
    engine_.reset();
    engine::PrefStore::Close();
    ResetProcessState();
  }

  std::filesystem::path DataDir() const { return root_ / "data"; }
  std::filesystem::path AssetsDir() const { return root_ / "assets"; }

  // Writes an asset file under the temporary assets folder ("Levels/Level 3" + ".json").
  void WriteAsset(std::string_view path, std::string_view json) const {
    const auto file = AssetsDir() / (std::string(path) + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << json;
  }

  engine::Engine& Eng() { return *engine_; }
  engine::World& World() { return engine_->world(); }
  void Frames(int n, float dt = 1.0f / 60.0f) { engine_->RunFrames(n, dt); }
  void Seconds(double s, float dt = 1.0f / 60.0f) { engine_->RunSeconds(s, dt); }
  // Runs frames of the boot scene until it has loaded the game scene "Main" (built then, before
  // its first frame). False when that did not happen within `maxFrames`.
  bool RunBootToGameScene(int maxFrames = 60 * 10) {
    for (int i = 0; i < maxFrames; ++i) {
      const engine::Scene* scene = engine_->scenes().ActiveScene();
      if (scene != nullptr && scene->BuildIndex() == GameScenes::kMainBuildIndex) return true;
      engine_->RunFrame(1.0f / 60.0f);
    }
    return false;
  }

  engine::Console::Capture console_;

 private:
  static void ResetProcessState() { GameScenes::ResetProcessState(); }

  std::filesystem::path root_;
  std::filesystem::path previousAssets_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace game_testing
