/*
 * Checks how a services root is filled from a seed folder: files that are missing are copied, and
 * files already there keep their content. The main test seeds twice, changing both sides in
 * between, and then looks over the whole tree.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/platform/TempFolder.hpp"
#include "server/ServicesHost.hpp"

namespace services {
namespace {

// Creates the parent folders first, because opening a stream does not.
void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(SeedRoot, CopiesMissingFilesOnlyAndKeepsEdits) {
  TempFolder folder;
  const auto seed = folder.path() / "seed";
  const auto root = folder.path() / "root";
  Write(seed / "remote-config.json", "seeded config");
  Write(seed / "CrossPromo" / "CrossPromos.json", "seeded list");
  Write(seed / "CrossPromo" / "videos" / "README.md", "seeded readme");

  ASSERT_TRUE(SeedRoot(seed, root));
  EXPECT_EQ(Read(root / "remote-config.json"), "seeded config");
  EXPECT_EQ(Read(root / "CrossPromo" / "CrossPromos.json"), "seeded list");
  EXPECT_EQ(Read(root / "CrossPromo" / "videos" / "README.md"), "seeded readme");

  // The studio edits one file, removes another, adds its own; the seed changes too.
  Write(root / "remote-config.json", "published config");
  std::filesystem::remove(root / "CrossPromo" / "CrossPromos.json");
  Write(root / "CrossPromo" / "videos" / "clip.mp4", "studio clip");
  Write(seed / "remote-config.json", "new seed config");
  Write(seed / "CrossPromo" / "CrossPromos.json", "new seed list");

  // The second run meets all three cases: an edited file stays, a removed one returns with the
  // seed's current text, and one unknown to the seed is left alone.
  ASSERT_TRUE(SeedRoot(seed, root));
  EXPECT_EQ(Read(root / "remote-config.json"), "published config");
  EXPECT_EQ(Read(root / "CrossPromo" / "CrossPromos.json"), "new seed list");
  EXPECT_EQ(Read(root / "CrossPromo" / "videos" / "clip.mp4"), "studio clip");

  std::size_t files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    // No name or folder containing ".seeding" may remain once seeding is done.
    EXPECT_EQ(entry.path().string().find(".seeding"), std::string::npos) << entry.path();
    files += entry.is_regular_file() ? 1 : 0;
  }
  // The config, the list, the readme and the studio's clip.
  EXPECT_EQ(files, 4u);
}

TEST(SeedRoot, FailsWithoutASeedFolder) {
  TempFolder folder;
  EXPECT_FALSE(SeedRoot(folder.path() / "missing", folder.path() / "root"));
  // A failed call must not leave an empty root behind.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "root"));
}

}  // namespace
}  // namespace services
