#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace services {

// The remote values as the studio publishes them: ROOT/remote-config.json, one flat JSON object
// of key -> value. Text values are taken as they are, numbers and booleans as their JSON text,
// null stays null (the game then uses its default); an object or array value makes the whole
// file invalid, so a half-understood file is never served.
struct RemoteConfigDocument {
  // Empty when the file was read and understood; otherwise one line saying what is wrong.
  std::string error;
  // The values in the file's order.
  std::vector<std::pair<std::string, std::optional<std::string>>> values;
  // The values as the compact JSON object the host answers, in the same order.
  std::string body;

  bool ok() const { return error.empty(); }
};

// Reads and checks the file; never throws.
RemoteConfigDocument ReadRemoteConfig(const std::filesystem::path& file);

}  // namespace services
