// Barrel Siege: reads the command line, then runs the game in a window or headless.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "AppOptionChecks.hpp"
#include "AppOptions.hpp"
#include "AppRunner.hpp"
#include "engine/core/Console.hpp"
#include "engine/core/Random.hpp"
#include "engine/platform/Assets.hpp"
#include "engine/platform/DeviceMetrics.hpp"
#include "engine/platform/FileStore.hpp"
#include "engine/platform/InstanceLock.hpp"
#include "engine/platform/PrefStore.hpp"

namespace {

// The built-in resources: next to the executable when installed, else the source tree's.
std::filesystem::path FindAssets(const std::filesystem::path& fromCli, const char* argv0) {
  // A folder given on the command line wins outright, with no check here that it exists.
  if (!fromCli.empty()) return fromCli;
  std::error_code ec;
  // Symbolic links in argv0 are resolved first, so a link to the executable still finds the assets
  // beside the real file. A failure lands in ec and falls through to the source tree's folder.
  auto beside = std::filesystem::weakly_canonical(argv0, ec).parent_path() / "assets";
  if (!ec && std::filesystem::is_directory(beside)) return beside;
  return BS_ASSETS_DIR;
}

// The bot spends coins and moves levels on, so without an explicit --data-dir it plays on a
// fresh folder of its own and never on the player's save. Empty when no folder can be made.
std::string FreshAutoplayFolder() {
  std::error_code ec;
  const std::filesystem::path pattern =
      std::filesystem::temp_directory_path(ec) / "barrel-siege-autoplay-XXXXXX";
  // On failure temp_directory_path returns an empty path, and the pattern would then name a folder
  // relative to the working directory, so this check has to come before mkdtemp.
  if (ec) return {};
  // mkdtemp overwrites the six X's in place and creates the folder, so it needs a writable copy of
  // the pattern; afterwards the buffer holds the real name.
  std::string buffer = pattern.string();
  if (mkdtemp(buffer.data()) == nullptr) return {};
  return buffer;
}

// The whole program; main turns what nothing caught into one line and a failed run.
int Run(int argc, char** argv) {
  CLI::App cli{"Barrel Siege: drag the cannon, hold the line."};
  AppOptions options;
  // These strings stay outside options because each is parsed, resolved or tested for emptiness
  // after the command line has been read.
  std::string dataDir;
  std::string assetsDir;
  std::string device;
  std::string remoteValues;
  std::vector<std::string> screenshots;
  cli.add_flag("--headless", options.headless, "Run without a window, on a virtual clock");
  cli.add_flag("--no-render", options.noRender, "Headless: skip drawing entirely");
  cli.add_flag("--demo", options.demo, "Show the engine showcase scene instead of the game");
  cli.add_flag("--autoplay", options.autoplay, "Let the bot play, through the touch input");
  cli.add_option("--levels", options.levels, "Autoplay: stop after this many finished levels");
  std::string report;
  std::string shots;
  cli.add_option("--shots", shots,
                 "Autoplay: save screenshots of the menu, play, perk choice and end panel here");
  cli.add_option("--report", report, "Autoplay: write the run report as JSON to this file");
  cli.add_option("--bot-skill", options.botSkill,
                 "Autoplay: how well the bot plays (casual, skilled or perfect)")
      ->check(CLI::IsMember({"casual", "skilled", "perfect"}));
  std::string recordAudio;
  cli.add_option("--record-audio", recordAudio,
                 "Write the run's sound mix to this WAV file (headless: from the virtual clock)");
  cli.add_option("--frames", options.frames, "Stop after this many frames");
  cli.add_option("--seconds", options.seconds, "Stop after this many seconds of the clock");
  cli.add_option("--speed", options.speed, "Window: run the game this many times faster");
  // The option handle is kept, here and for --assets, so that later code can ask whether the
  // option was given at all, which an empty string cannot tell.
  CLI::Option* dataDirOption = cli.add_option(
      "--data-dir", dataDir,
      "Folder for saved data (default: BARREL_SIEGE_DATA_DIR or the user's data folder)");
  CLI::Option* assetsOption =
      cli.add_option("--assets", assetsDir, "Folder of the built-in resources");
  cli.add_option("--seed", options.seed, "Seed every random draw, for a reproducible run");
  cli.add_option("--language", options.language, "Use this language instead of the system's");
  cli.add_option("--device", device,
                 "Headless device as WIDTHxHEIGHT@INCHES (default 1080x1920@6)");
  cli.add_option("--remote-values", remoteValues,
                 "Developer: a JSON object of remote values to use (key: text)");
  std::string adsFile;
  cli.add_option("--ads", adsFile,
                 "Stand-in ad network settings (JSON: fill_rate, load_latency_min/max, "
                 "display_failure_rate, rewarded_length, viewer, ...)");
  cli.add_option("--ad-fill-rate", options.adFillRate,
                 "Stand-in ad network: share of loads filled");
  cli.add_option("--ad-viewer", options.adViewer,
                 "Who watches the ads: person, watch, close_early or mix (default: person in a "
                 "window, watch when headless or autoplaying)");
  cli.add_option("--review-viewer", options.reviewViewer,
                 "Who answers the store's review card: person (the card is shown) or script "
                 "(default: person in a window, script when headless or autoplaying)");
  cli.add_option("--screenshot", screenshots, "Headless: SECONDS:FILE, save a PNG (repeatable)");
  std::vector<std::string> taps;
  cli.add_option("--tap", taps,
                 "Headless: SECONDS:X,Y, tap at screen pixel X,Y from the top left (repeatable)");
  cli.add_option("--services", options.servicesUrl,
                 "Use the services host at this URL (default: start one in-process)");
  cli.add_flag("--offline", options.offline, "Every network request fails as a connection error");
  std::string consent;
  cli.add_option("--consent", consent,
                 "Usage data: granted or denied (default: granted headless, asked in a window)")
      ->check(CLI::IsMember({"granted", "denied"}));
  // This macro returns from Run by itself, both for a bad command line and for --help, with the
  // exit code CLI11 chooses. Nothing above it may therefore need cleaning up by hand.
  CLI11_PARSE(cli, argc, argv);

  // An empty string means the option was not given, and options.device keeps its default.
  if (!device.empty()) {
    const auto parsed = engine::DeviceMetrics::ParseDeviceProfile(device);
    if (!parsed) {
      engine::Console::Error(
          "--device wants WIDTHxHEIGHT@INCHES of " +
          std::to_string(engine::DeviceMetrics::kMinDeviceSide) + " to " +
          std::to_string(engine::DeviceMetrics::kMaxDeviceSide) + " pixels a side and " +
          std::to_string(static_cast<int>(engine::DeviceMetrics::kMinDeviceInches)) + " to " +
          std::to_string(static_cast<int>(engine::DeviceMetrics::kMaxDeviceInches)) +
          " inches, got '" + device + "'");
      return EXIT_FAILURE;
    }
    options.device = *parsed;
  }
  // The first malformed request ends the run, before any folder is claimed or store opened.
  for (const std::string& text : screenshots) {
    const auto request = engine::ScreenshotRequest::Parse(text);
    if (!request) {
      engine::Console::Error(
          "--screenshot wants SECONDS:FILE with SECONDS from 0 to " +
          std::to_string(static_cast<long long>(engine::ScreenshotRequest::kMaxSeconds)) +
          ", got '" + text + "'");
      return EXIT_FAILURE;
    }
    options.screenshots.push_back(*request);
  }
  for (const std::string& text : taps) {
    float at = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    char colon = 0;
    char comma = 0;
    std::istringstream in(text);
    // For "1.5:200,300" the reads give at 1.5, ':', x 200, ',' and y 300. The separators are read
    // as plain characters, so they must be compared afterwards. The last test skips trailing
    // blanks and demands the end of the text, so "1.5:200,300px" is refused. A negative time is
    // refused too, while x and y are not range-checked.
    if (!(in >> at >> colon >> x >> comma >> y) || colon != ':' || comma != ',' || at < 0.0f ||
        !(in >> std::ws).eof()) {
      engine::Console::Error("--tap wants SECONDS:X,Y, got '" + text + "'");
      return EXIT_FAILURE;
    }
    options.taps.emplace_back(at, glm::vec2(x, y));
  }
  AppOptionChecks::Folders folders;
  // Going by count() rather than by the text lets the checks see a folder that was given as an
  // empty string.
  if (dataDirOption->count() > 0) folders.dataDir = dataDir;
  if (assetsOption->count() > 0) folders.assetsDir = assetsDir;
  const std::vector<std::string> problems = AppOptionChecks::Problems(options, folders);
  // Every problem is printed before giving up, so one run shows them all.
  for (const std::string& problem : problems) engine::Console::Error(problem);
  if (!problems.empty()) return EXIT_FAILURE;
  if (!remoteValues.empty()) options.remoteValues = remoteValues;
  if (!adsFile.empty()) options.adsFile = adsFile;
  // Without --consent the field keeps its default, which keeps "not answered" apart from "denied".
  // The parser admitted only the two words, so anything but "granted" here is "denied".
  if (!consent.empty()) options.consent = consent == "granted";
  options.report = report;
  options.shots = shots;
  options.recordAudio = recordAudio;

  engine::Assets::SetRoot(FindAssets(assetsDir, argv[0]));
  // The new folder is stored in dataDir, so from here on it is treated just like one given with
  // --data-dir.
  if (options.autoplay && dataDir.empty()) {
    dataDir = FreshAutoplayFolder();
    if (dataDir.empty()) {
      engine::Console::Error(
          "Autoplay: no fresh data folder can be made; give one with --data-dir");
      return EXIT_FAILURE;
    }
    engine::Console::Log("Autoplay: playing on a fresh data folder " + dataDir +
                         " (the player's own save is not touched)");
  }
  // An absent value, not an empty path, is what asks ResolveDataFolder for its default.
  options.dataDir = engine::FileStore::ResolveDataFolder(
      dataDir.empty() ? std::nullopt : std::optional<std::string>(dataDir));
  // One game per data folder: two would lose each other's saved progress.
  const engine::InstanceLock folderLock(options.dataDir);
  if (folderLock.GetState() == engine::InstanceLock::State::HeldElsewhere) {
    engine::Console::Error("Barrel Siege cannot start: " + folderLock.Description() +
                           "; quit that game first or give this one another --data-dir");
    return EXIT_FAILURE;
  }
  // Only a folder held by another game stops the start; when the claim fails for some other
  // reason, the game warns and plays on.
  if (!folderLock.IsHeld()) {
    engine::Console::Warning("Barrel Siege: the data folder cannot be claimed (" +
                             folderLock.Description() + "); starting without the claim");
  }
  engine::PrefStore::Open(options.dataDir);
  // Seeding comes before AppRunner is constructed, so its draws already follow the seed. The test
  // is for presence, so a seed of 0 counts as given.
  if (options.seed) {
    engine::Random::InitState(*options.seed);
    engine::Random::UseSeededUniqueIds(*options.seed);
  }

  // The runner is a temporary, destroyed at the end of this statement and so before PrefStore
  // closes. options is moved from here and must not be read afterwards.
  const int result = AppRunner(std::move(options)).Run();
  engine::PrefStore::Close();
  return result;
}

}  // namespace

// Catching here also makes the stack unwind, so Run's locals, the folder lock among them, are
// destroyed before the process ends. Both handlers fall through to the failure code at the end.
int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "barrel-siege: stopped by an unexpected error: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "barrel-siege: stopped by an unexpected error\n");
  }
  return EXIT_FAILURE;
}
