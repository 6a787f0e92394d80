// Data assets (levels, waves, perks, upgrade buttons, curves, managers): a JSON file in the built-
// in resources, loaded by the registry of every asset type the game registers.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzInput.hpp"
#include "core/registry/ScriptableAssets.hpp"
#include "engine/core/Console.hpp"
#include "engine/platform/Assets.hpp"
#include "scenes/GameScenes.hpp"

namespace {

std::filesystem::path& Root() {
  static std::filesystem::path root;
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Console::SetQuiet(true);
  Root() =
      std::filesystem::temp_directory_path() / ("bs-fuzz-assets-" + std::to_string(::getpid()));
  std::filesystem::create_directories(Root() / "Fuzz");
  engine::Assets::SetRoot(Root());
  GameScenes::RegisterAssetTypes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream out(Root() / "Fuzz" / "Asset.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  ScriptableAssets::UnloadAll();
  ScriptableAssets::Load("Fuzz/Asset");
  ScriptableAssets::UnloadAll();
  return 0;
}
