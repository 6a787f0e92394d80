/*
 * Checks how asset paths become text, folder listings and file paths, and which paths are refused.
 * SetUp builds a small asset tree in a temporary folder and points the static Assets root at it;
 * the tests then query Assets and compare the answers with what Put wrote. The root is shared by
 * the whole process, so TearDown puts the previous one back. Console captures tell two outcomes
 * apart: a path with nothing behind it stays silent, while a refused path logs one error.
 */
#include "engine/platform/Assets.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/Console.hpp"
#include "engine/platform/TempFolder.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Read before SetRoot below replaces it, or TearDown would have nothing to restore.
    previousRoot_ = Assets::Root();
    Console::SetQuiet(true);
    root_ = temp_.path() / "assets";
    Assets::SetRoot(root_);
    Put("ScriptableManagers/ParticleManager.json", R"({"kind":"particles"})");
    Put("ScriptableManagers/ParticleManager", "bare twin, shadowed by the .json file");
    Put("Levels/Level 1.json", "{1}");
    Put("Levels/Level 2.json", "{2}");
    Put("Levels/Level 10.json", "{10}");
    Put("Levels/Icon.png", "png");
    Put("Levels/Icon.json", "icon data");
    Put("Levels/.hidden.json", "hidden");
    Put("Levels/Nested/Level 99.json", "nested");
    Put("Languages/English", "bare text asset");
    // The explicit length is needed because the data starts with a NUL; a plain literal would give
    // an empty string.
    Put("Fonts/Main.ttf", std::string("\0\1\2", 3));
    Put("Odd/a..b.json", "dots inside a name are fine");
    // Lies one level above the root, exactly where "../secret" leads, so following that path would
    // return text instead of nullopt.
    std::ofstream(temp_.path() / "secret.json") << "outside the root";
  }
  void TearDown() override {
    Assets::SetRoot(previousRoot_);
    Console::SetQuiet(false);
  }

  void Put(const std::string& relative, const std::string& text) {
    const fs::path path = root_ / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  TempFolder temp_;
  fs::path root_;
  fs::path previousRoot_;
};

struct LoadCase {
  const char* path;
  // Holds nullopt when nothing loads; Exists is then expected to be false as well.
  std::optional<std::string> text;
};

class AssetsLoadTest : public AssetsTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(AssetsLoadTest, LoadsJsonFirstThenTheBareName) {
  const LoadCase& c = GetParam();
  Console::Capture captured;
  EXPECT_EQ(Assets::LoadText(c.path), c.text);
  EXPECT_EQ(Assets::Exists(c.path), c.text.has_value());
  EXPECT_EQ(captured.Count(Console::Kind::Error), 0u) << "a missing asset is the caller's to log";
}

INSTANTIATE_TEST_SUITE_P(
    Paths, AssetsLoadTest,
    ::testing::Values(LoadCase{"ScriptableManagers/ParticleManager", R"({"kind":"particles"})"},
                      LoadCase{"Levels/Level 10", "{10}"}, LoadCase{"Levels/Level 2.json", "{2}"},
                      LoadCase{"Languages/English", "bare text asset"},
                      LoadCase{"Odd/a..b", "dots inside a name are fine"},
                      LoadCase{"Levels/Level 3", std::nullopt}, LoadCase{"Levels", std::nullopt},
                      LoadCase{"Missing/Thing", std::nullopt}));

// Icon.png and Icon.json share one entry, while the dot file and the subfolder are left out. The
// order is by character, so "Level 10" precedes "Level 2" because '1' sorts below '2'.
TEST_F(AssetsTest, ListFolderGivesSortedNamesWithoutExtension) {
  EXPECT_THAT(Assets::ListFolder("Levels"), ElementsAre("Icon", "Level 1", "Level 10", "Level 2"));
  EXPECT_THAT(Assets::ListFolder("Levels/Nested"), ElementsAre("Level 99"));
  EXPECT_THAT(Assets::ListFolder("NoSuchFolder"), IsEmpty());
}

TEST_F(AssetsTest, PathOfFindsBinaryFilesAsNamed) {
  EXPECT_EQ(Assets::PathOf("Fonts/Main.ttf"), root_ / "Fonts/Main.ttf");
  // No extension is tried here, unlike in LoadText: Main.ttf exists, yet "Fonts/Main" finds
  // nothing.
  EXPECT_EQ(Assets::PathOf("Fonts/Main"), std::nullopt);
  EXPECT_EQ(Assets::PathOf("Fonts/Missing.ttf"), std::nullopt);
}

class AssetsRefusedPathTest : public AssetsTest,
                              public ::testing::WithParamInterface<const char*> {};

TEST_P(AssetsRefusedPathTest, IsRefusedWithOneErrorLine) {
  const std::string path = GetParam();
  const auto expectOneError = [&](const char* operation, auto&& call) {
    // A new capture for each call makes the count of 1 apply to that operation alone.
    Console::Capture captured;
    call();
    EXPECT_EQ(captured.Count(Console::Kind::Error), 1u) << operation << " of \"" << path << "\"";
  };
  expectOneError("load", [&] { EXPECT_EQ(Assets::LoadText(path), std::nullopt); });
  expectOneError("exists", [&] { EXPECT_FALSE(Assets::Exists(path)); });
  expectOneError("list", [&] { EXPECT_THAT(Assets::ListFolder(path), IsEmpty()); });
  expectOneError("path", [&] { EXPECT_EQ(Assets::PathOf(path), std::nullopt); });
}

INSTANTIATE_TEST_SUITE_P(Paths, AssetsRefusedPathTest,
                         ::testing::Values("../secret", "Levels/../../secret", "..", "",
                                           "/etc/passwd"));

}  // namespace
}  // namespace engine
