// Barrel Siege: reads the command line, then runs the game in a window or headless.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "engine/Assets.hpp"
#include "engine/Console.hpp"
#include "engine/Engine.hpp"
#include "engine/FileStore.hpp"
#include "engine/PrefStore.hpp"
#include "engine/Random.hpp"

namespace {

struct Options {
  bool headless = false;
  int frames = 0;
  std::string dataDir;
  std::string assetsDir;
  std::optional<std::uint32_t> seed;
};

// The built-in resources: next to the executable when installed, else the source tree's.
std::filesystem::path FindAssets(const std::string& fromCli, const char* argv0) {
  if (!fromCli.empty()) return fromCli;
  std::error_code ec;
  const auto beside = std::filesystem::weakly_canonical(argv0, ec).parent_path() / "assets";
  if (!ec && std::filesystem::is_directory(beside)) return beside;
  return BS_ASSETS_DIR;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Barrel Siege"};
  Options options;
  cli.add_flag("--headless", options.headless, "Run without a window, on a virtual clock");
  cli.add_option("--frames", options.frames, "Stop after this many frames (0: run until quit)");
  cli.add_option(
      "--data-dir", options.dataDir,
      "Folder for saved data (default: BARREL_SIEGE_DATA_DIR or the user's data folder)");
  cli.add_option("--assets", options.assetsDir, "Folder of the built-in resources");
  cli.add_option("--seed", options.seed, "Seed every random draw, for a reproducible run");
  CLI11_PARSE(cli, argc, argv);

  engine::Assets::SetRoot(FindAssets(options.assetsDir, argv[0]));
  const auto dataDir = engine::FileStore::ResolveDataFolder(
      options.dataDir.empty() ? std::nullopt : std::optional<std::string>(options.dataDir));
  engine::PrefStore::Open(dataDir);
  if (options.seed) {
    engine::Random::InitState(*options.seed);
    engine::Random::UseSeededUniqueIds(*options.seed);
  }

  int result = EXIT_SUCCESS;
  {
    engine::Engine engine;
    engine.scenes().Register("Empty", 0, [] {});
    engine.scenes().LoadSceneNow(0);
    const int count = options.frames > 0 ? options.frames : 600;
    engine.RunFrames(count);
    engine::Console::Log("Ran " + std::to_string(count) + " frames");
  }
  engine::PrefStore::Close();
  return result;
}
