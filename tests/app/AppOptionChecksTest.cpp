#include "AppOptionChecks.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A scratch folder with an assets folder the game could use, an empty one and a plain file.
class AppOptionChecksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("bs-appchecks-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "assets" / "ScriptableManagers");
    fs::create_directories(root_ / "empty");
    std::ofstream(root_ / "file") << "x";
  }
  void TearDown() override { fs::remove_all(root_); }

  std::string Path(const char* name) const { return (root_ / name).string(); }

  fs::path root_;
};

TEST_F(AppOptionChecksTest, DefaultsAndSensibleValuesStart) {
  AppOptions options;
  EXPECT_TRUE(AppOptionChecks::Problems(options, {}).empty());
  options.speed = AppOptionChecks::kMaxSpeed;
  options.seconds = AppOptionChecks::kMaxSeconds;
  options.frames = AppOptionChecks::kMaxFrames;
  options.levels = 3;
  options.screenshots.push_back({2.5, "a.png"});
  const AppOptionChecks::Folders folders{Path("data"), Path("assets")};
  EXPECT_TRUE(AppOptionChecks::Problems(options, folders).empty());
}

// Each hostile value is refused with one line naming its flag: a huge speed hung the frame, a
// NaN time never stopped or froze the clock, a late screenshot ran a million frames for nothing.
TEST_F(AppOptionChecksTest, NonFiniteOrAbsurdValuesAreRefusedOneLineEach) {
  const struct {
    const char* flag;
    std::function<void(AppOptions&)> set;
  } cases[] = {
      {"--speed", [](AppOptions& o) { o.speed = 1e9f; }},
      {"--speed", [](AppOptions& o) { o.speed = kNaN; }},
      {"--speed", [](AppOptions& o) { o.speed = kInf; }},
      {"--speed", [](AppOptions& o) { o.speed = 0.0f; }},
      {"--speed", [](AppOptions& o) { o.speed = -2.0f; }},
      {"--seconds", [](AppOptions& o) { o.seconds = std::nan(""); }},
      {"--seconds", [](AppOptions& o) { o.seconds = 1e300; }},
      {"--seconds", [](AppOptions& o) { o.seconds = -1.0; }},
      {"--seconds", [](AppOptions& o) { o.seconds = std::numeric_limits<double>::infinity(); }},
      {"--frames", [](AppOptions& o) { o.frames = -1; }},
      {"--frames", [](AppOptions& o) { o.frames = std::numeric_limits<int>::max(); }},
      {"--levels", [](AppOptions& o) { o.levels = -3; }},
      {"--levels", [](AppOptions& o) { o.levels = std::numeric_limits<int>::max(); }},
      {"--screenshot",
       [](AppOptions& o) {
         o.screenshots.push_back({1e300, "f.png"});
       }},
      {"--screenshot",
       [](AppOptions& o) {
         o.screenshots.push_back({std::nan(""), "f.png"});
       }},
      {"--device",
       [](AppOptions& o) {
         o.device = {30000, 30000, 6.0f};
       }},
      {"--device",
       [](AppOptions& o) {
         o.device = {std::numeric_limits<int>::max(), 1, 6.0f};
       }},
      {"--device",
       [](AppOptions& o) {
         o.device = {1080, 1920, kNaN};
       }},
  };
  for (const auto& c : cases) {
    AppOptions options;
    c.set(options);
    const std::vector<std::string> problems = AppOptionChecks::Problems(options, {});
    SCOPED_TRACE(problems.empty() ? std::string(c.flag) : problems.front());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems.front().rfind(c.flag, 0), 0u);
    EXPECT_EQ(problems.front().find('\n'), std::string::npos);
  }
}

// A folder flag that names nothing usable is refused instead of quietly running with the
// default data folder or without any resources (a run that never ended).
TEST_F(AppOptionChecksTest, FolderFlagsThatNameNothingUsableAreRefused) {
  const struct {
    AppOptionChecks::Folders folders;
    bool demo;
    const char* flag;
  } cases[] = {
      {{std::string(), std::nullopt}, false, "--data-dir"},
      {{Path("file"), std::nullopt}, false, "--data-dir"},
      {{std::nullopt, Path("missing")}, false, "--assets"},
      {{std::nullopt, std::string()}, false, "--assets"},
      {{std::nullopt, Path("file")}, false, "--assets"},
      {{std::nullopt, Path("empty")}, false, "--assets"},
  };
  for (const auto& c : cases) {
    AppOptions options;
    options.demo = c.demo;
    const std::vector<std::string> problems = AppOptionChecks::Problems(options, c.folders);
    SCOPED_TRACE(problems.empty() ? std::string(c.flag) : problems.front());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems.front().rfind(c.flag, 0), 0u);
  }
  // The showcase needs no game resources; a data folder yet to be made is fine.
  AppOptions demo;
  demo.demo = true;
  EXPECT_TRUE(AppOptionChecks::Problems(demo, {Path("new/data"), Path("empty")}).empty());
}

}  // namespace
