/*
 * Passes whole-file reads and writes to a FileStore made for each call on one shared folder.
 * SetDataFolder has to come first: while the folder is empty no file exists, reads give nullopt
 * and writes fail, the last two with an error line.
 */
#include "sdk/HalvexSDKUtils.hpp"

#include <utility>

#include "engine/core/Console.hpp"
#include "engine/platform/FileStore.hpp"

namespace {

std::filesystem::path& Folder() {
  // A local static is built on first use, so the start-up order of other statics does not matter.
  static std::filesystem::path folder;
  return folder;
}

}  // namespace

void HalvexSDKUtils::SetDataFolder(std::filesystem::path folder) {
  Folder() = std::move(folder);
}

const std::filesystem::path& HalvexSDKUtils::DataFolder() {
  return Folder();
}

bool HalvexSDKUtils::IsFileExists(std::string_view filename) {
  return !Folder().empty() && engine::FileStore(Folder()).Exists(filename);
}

std::optional<std::string> HalvexSDKUtils::ReadFile(std::string_view filename) {
  auto text = Folder().empty() ? std::nullopt : engine::FileStore(Folder()).ReadAllText(filename);
  if (!text) engine::Console::Error("Could not read " + std::string(filename));
  return text;
}

void HalvexSDKUtils::SaveFile(std::string_view filename, std::string_view text) {
  if (Folder().empty() || !engine::FileStore(Folder()).WriteAllText(filename, text)) {
    engine::Console::Error("Could not write " + std::string(filename));
  }
}
