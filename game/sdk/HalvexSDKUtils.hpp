#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The SDK's whole-file utilities on the persistent data folder (names are plain file names; the
// folder's store refuses anything else). Writes are atomic. Main thread only.
class HalvexSDKUtils {
 public:
  HalvexSDKUtils() = delete;

  // The data folder of this run (set when the game registers its scenes).
  static void SetDataFolder(std::filesystem::path folder);
  static const std::filesystem::path& DataFolder();

  static bool IsFileExists(std::string_view filename);
  // The whole file; nullopt (with one error line) when it cannot be read.
  static std::optional<std::string> ReadFile(std::string_view filename);
  // Replaces the file; a failure logs one error line and returns normally.
  static void SaveFile(std::string_view filename, std::string_view text);
};
