#pragma once

#include <filesystem>
#include <string_view>

namespace engine {
class Engine;
}  // namespace engine

// Registers what the game needs in a fresh engine: the data-asset types of the built-in
// resources, the templates (levels, flying coin) and the two scenes, the boot scene (build
// index 0, the SDK's boot: logo, connectivity, remote values, analytics, then the game scene)
// and the game scene "Main" (build index 1).
//
// The permanent-level file GameData.json lives in `dataFolder`; its store is created here and
// lives until the next Register, so it outlives every load of the game scene. Call once per
// engine, before the first scene load. Main thread only.
class GameScenes {
 public:
  GameScenes() = delete;

  static constexpr std::string_view kBootScene = "Boot";
  static constexpr int kBootBuildIndex = 0;
  static constexpr int kMainBuildIndex = 1;
  static constexpr std::string_view kCoinParticleTemplate = "CoinParticle";

  static void Register(engine::Engine& engine, const std::filesystem::path& dataFolder);
  // The data-asset types that the built-in resources name in their "type" member.
  static void RegisterAssetTypes();
  // Adds the erasers of "Delete my data" for the stores kept in `dataFolder`: the preference
  // store, GameData.json and the remote-value cache REMOTE_CONFIG_DATA (UserDataErasers).
  static void RegisterDataErasers(const std::filesystem::path& dataFolder);
  // Forgets the process-wide state a game run leaves behind (the hub, device and haptics
  // settings, loaded assets, the remote values and their overrides, the singletons, the SDK's
  // boot state and services context), so that the next engine starts as a fresh process would.
  // For tests and benchmarks that run the game more than once in one process.
  static void ResetProcessState();
};
