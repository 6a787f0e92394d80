// Cost of one permanent-level query, as a bullet makes on every hit: a read of GameData.json and,
// when its bytes changed, a decode. Compared with the decode alone, which the text-keyed cache
// skips while the file is unchanged.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/save/DataManager.hpp"
#include "core/save/GameData.hpp"
#include "core/save/GameDataManager.hpp"
#include "core/save/JsonHelper.hpp"
#include "engine/core/Console.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/platform/FileStore.hpp"

namespace {

namespace fs = std::filesystem;

GameData Defaults() {
  return GameData{{{PermaUpgradeType::Damage, 3},
                   {PermaUpgradeType::BaseHealth, 1},
                   {PermaUpgradeType::CoinIncome, 2}}};
}

fs::path ScratchFolder(const char* name) {
  fs::path folder = fs::temp_directory_path() /
                    (std::string("bs-bench-") + name + "-" + std::to_string(getpid()));
  fs::remove_all(folder);
  return folder;
}

void BM_PermaLevelQuery(benchmark::State& state) {
  engine::Console::SetQuiet(true);
  const fs::path folder = ScratchFolder("perma");
  {
    engine::Engine eng;
    Halvex::DataManager dataManager{engine::FileStore(folder)};
    auto& manager = engine::GameObject::Create("data").AddComponent<GameDataManager>(
        dataManager, Defaults(), MainUpgradeData{});
    manager.GetPermaUpgradeLevel(PermaUpgradeType::Damage);  // writes the file
    for (auto _ : state) {
      benchmark::DoNotOptimize(manager.GetPermaUpgradeLevel(PermaUpgradeType::Damage));
    }
  }
  fs::remove_all(folder);
}
BENCHMARK(BM_PermaLevelQuery)->Unit(benchmark::kMicrosecond);

void BM_DecodeGameData(benchmark::State& state) {
  const std::string text = JsonHelper::ToJson<GameData>({Defaults()}, true);
  for (auto _ : state) {
    benchmark::DoNotOptimize(JsonHelper::FromJson<GameData>(text));
  }
}
BENCHMARK(BM_DecodeGameData)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
