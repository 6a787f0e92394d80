#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/DeviceMetrics.hpp"
#include "engine/render/ScreenshotRequest.hpp"

// What the command line asks of a run.
struct AppOptions {
  bool headless = false;
  bool noRender = false;              // headless without drawing (fastest)
  bool demo = false;                  // the engine showcase scene instead of the game
  bool autoplay = false;              // the bot plays through the input path
  int levels = 0;                     // autoplay: stop after this many finished attempts
  std::filesystem::path report;       // autoplay: write the run report (JSON) here
  std::filesystem::path shots;        // autoplay: save screenshots of the key moments here
  std::string botSkill = "perfect";   // autoplay: casual, skilled or perfect
  std::filesystem::path recordAudio;  // write the sound mix of the run (WAV) here
  int frames = 0;                     // 0: until quit
  double seconds = 0.0;               // 0: no limit
  float speed = 1.0f;                 // game runs this many times faster than real time (window)
  std::filesystem::path dataDir;
  std::filesystem::path assetsDir;
  std::optional<std::uint32_t> seed;
  std::optional<std::string> language;
  std::optional<std::filesystem::path> remoteValues;
  // The stand-in ad network: a JSON file of its settings, then single settings over it.
  std::optional<std::filesystem::path> adsFile;
  std::optional<double> adFillRate;
  std::optional<std::string> adViewer;
  // Who answers the store's review card: "person" or "script" (default: person in a window
  // without the bot, script otherwise).
  std::optional<std::string> reviewViewer;
  std::string servicesUrl;      // an external services host; empty: start one embedded
  bool offline = false;         // every request of the game fails as a connection error
  std::optional<bool> consent;  // the usage-data answer given on the command line
  engine::DeviceProfile device = engine::DeviceMetrics::kDefaultPhone;
  std::vector<engine::ScreenshotRequest> screenshots;
  // Headless: taps at (seconds, screen pixel from the top-left), for screenshots of dialogs.
  std::vector<std::pair<float, glm::vec2>> taps;
};
