#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "AppOptions.hpp"
#include "engine/render/ScreenshotRequest.hpp"

// The command line's values checked before a run starts: every number finite and within what a
// run can use, every folder named there usable. A value beyond these (a speed of 1e9, a time of
// NaN, an empty or missing folder) would hang, freeze or quietly misdirect the run, so the
// program refuses to start instead: one line per problem on standard error, exit code 1.
class AppOptionChecks {
 public:
  AppOptionChecks() = delete;

  static constexpr float kMinSpeed = 0.01f;
  static constexpr float kMaxSpeed = 100.0f;
  static constexpr double kMaxSeconds = engine::ScreenshotRequest::kMaxSeconds;
  static constexpr int kMaxFrames = 10'000'000;
  static constexpr int kMaxLevels = 100'000;

  // Folder flags as given: nullopt when the flag was not on the command line.
  struct Folders {
    std::optional<std::string> dataDir;
    std::optional<std::string> assetsDir;
  };

  // Every problem of `options` and the folders, one line each; empty when the run may start.
  static std::vector<std::string> Problems(const AppOptions& options, const Folders& folders);

  // The single checks Problems is made of; nullopt when fine.
  static std::optional<std::string> CheckDataDir(const std::string& text);
  // A built-in resources folder must exist and, for the game, hold the managers' folder.
  static std::optional<std::string> CheckAssetsDir(const std::string& text, bool forTheGame);
};
