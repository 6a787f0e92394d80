// Remote values: the cached remote parameters record, the --remote-values overrides loader, and
// every typed getter over what they loaded, for every key the game reads.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "FuzzInput.hpp"
#include "engine/core/Console.hpp"
#include "sdk/HalvRemoteConfig.hpp"
#include "sdk/RemoteManager.hpp"
#include "sdk/RemoteManagerStaticMethods.hpp"
#include "util/NumberParsing.hpp"

namespace {

// Names the game does not read, besides every key it does.
constexpr std::string_view kOtherKeys[] = {"", "key"};

void ReadKey(const HalvRemoteConfig& config, std::string_view key) {
  config.Get(key, "default");
  config.GetBool(key, true);
  config.GetInt(key, 7);
  config.GetLong(key, 7);
  config.GetFloat(key, 0.5f);
  config.GetDouble(key, 0.5);
}

void ReadEverything(const HalvRemoteConfig& config) {
  for (const std::string_view key : RemoteManager::kKeys) ReadKey(config, key);
  for (const std::string_view key : kOtherKeys) ReadKey(config, key);
  RemoteManagerStaticMethods::ConvertLevelDatas(
      config.Get(RemoteManager::LEVEL_SETTINGS_FUNNEL,
                 RemoteManagerStaticMethods::kDefaultLevelSettingsFunnel));
  RemoteManagerStaticMethods::ConvertCPFunnel(
      config.Get(RemoteManager::CP_GAME_FUNNEL, RemoteManagerStaticMethods::kDefaultCPFunnel));
}

}  // namespace

std::filesystem::path& OverridesFile() {
  static std::filesystem::path file;
  return file;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Console::SetQuiet(true);
  OverridesFile() = std::filesystem::temp_directory_path() /
                    ("bs-fuzz-remote-values-" + std::to_string(::getpid()) + ".json");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  {
    HalvRemoteConfig cache;
    cache.Initialize(text);
    ReadEverything(cache);
  }
  {
    HalvRemoteConfig overrides;
    overrides.LoadOverridesFromJson(text);
    ReadEverything(overrides);
  }
  // The --remote-values loader, from a file as the command line names it: one input in eight (by
  // its length, so that a finding replays the same way), as the file costs more than the parse.
  if (size % 8 == 0) {
    {
      std::ofstream out(OverridesFile(), std::ios::binary | std::ios::trunc);
      out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    HalvRemoteConfig fromFile;
    fromFile.LoadOverridesFromFile(OverridesFile());
    ReadEverything(fromFile);
  }
  // The number readers on the bare text, in every style.
  NumberParsing::ParseInt32(text);
  NumberParsing::ParseInt64(text);
  NumberParsing::ParseBool(text);
  NumberParsing::ParseFloat(text, NumberParsing::kAnyStyle);
  NumberParsing::ParseDouble(text, NumberParsing::kAnyStyle);
  return 0;
}
