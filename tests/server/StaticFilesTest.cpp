/*
 * Checks the rules for serving files directly, with no host or network between: which paths lead
 * to a file, which content type a name gets, and which bytes a range request covers. Path
 * resolution works on a real temporary folder, because links can be judged only on disk. The other
 * two need nothing but their arguments and run on plain values.
 */
#include "server/StaticFiles.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/TempFolder.hpp"

namespace services {
namespace {

// The content does not matter, only that a regular file exists at the path.
void Touch(const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << "x";
}

TEST(StaticFiles, ResolvesOnlyRegularFilesInsideTheFolder) {
  TempFolder folder;
  const auto base = folder.path() / "CrossPromo";
  Touch(base / "CrossPromos.json");
  Touch(base / "videos" / "clip.mp4");
  Touch(folder.path() / "secret.txt");
  std::filesystem::create_symlink(folder.path() / "secret.txt", base / "videos" / "escape.mp4");
  std::filesystem::create_directory_symlink(folder.path(), base / "up");
  std::filesystem::create_symlink(base / "videos" / "clip.mp4", base / "alias.mp4");

  struct Case {
    const char* path;
    bool served;
  };
  // A path is judged by its form as well as its target: "videos/../CrossPromos.json" and
  // "videos//clip.mp4" name files inside the folder and are refused all the same. The links have
  // plain paths, so there the target decides.
  const Case cases[] = {
      {"CrossPromos.json", true},
      {"videos/clip.mp4", true},
      {"alias.mp4", true},  // a link that stays inside
      {"", false},
      {"videos", false},
      {"videos/", false},
      {"missing.mp4", false},
      {"../secret.txt", false},
      {"videos/../../secret.txt", false},
      {"videos/../CrossPromos.json", false},
      {"./CrossPromos.json", false},
      {"/etc/passwd", false},
      {"videos//clip.mp4", false},
      {"videos\\..\\..\\secret.txt", false},
      {"videos/escape.mp4", false},
      {"up/secret.txt", false},
  };
  for (const auto& c : cases) {
    const auto resolved = ResolveServedFile(base, c.path);
    EXPECT_EQ(resolved.has_value(), c.served) << c.path;
  }
  // The explicit length of 9 carries the zero byte into the view; without it the text would end at
  // "clip".
  EXPECT_FALSE(ResolveServedFile(base, std::string_view("clip\0.mp4", 9)).has_value());
  EXPECT_FALSE(ResolveServedFile(folder.path() / "no-such-folder", "x").has_value());
}

TEST(StaticFiles, NamesTheContentType) {
  EXPECT_EQ(MimeTypeFor("a/CrossPromos.json"), "application/json");
  // Letter case does not matter, and in "archive.tar.gz" only the last extension counts. An
  // unknown or missing extension falls back to plain bytes.
  EXPECT_EQ(MimeTypeFor("clip.MP4"), "video/mp4");
  EXPECT_EQ(MimeTypeFor("clip.webm"), "video/webm");
  EXPECT_EQ(MimeTypeFor("archive.tar.gz"), "application/octet-stream");
  EXPECT_EQ(MimeTypeFor("noextension"), "application/octet-stream");
}

TEST(StaticFiles, ResolvesByteRangesAgainstTheFileSize) {
  struct Case {
    std::vector<ByteRange> requested;
    std::uint64_t size;
    std::vector<ByteRange> expected;
  };
  // In the second place -1 means an open end. In the first it makes the other number a length from
  // the end: {-1, 100} of 1000 bytes gives {900, 999}. Ranges that cover no byte are dropped, and
  // the last case shows that the others stay, in their order.
  const Case cases[] = {
      {{{0, 99}}, 1000, {{0, 99}}},
      {{{900, -1}}, 1000, {{900, 999}}},
      {{{900, 5000}}, 1000, {{900, 999}}},
      {{{-1, 100}}, 1000, {{900, 999}}},
      {{{-1, 5000}}, 1000, {{0, 999}}},
      {{{999, 999}}, 1000, {{999, 999}}},
      {{{1000, -1}}, 1000, {}},
      {{{1000, 1200}}, 1000, {}},
      {{{-1, 0}}, 1000, {}},
      {{{5, 4}}, 1000, {}},
      {{{0, -1}}, 0, {}},
      {{{-1, 10}}, 0, {}},
      {{{0, 9}, {2000, -1}, {-1, 10}}, 1000, {{0, 9}, {990, 999}}},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(SatisfiableRanges(cases[i].requested, cases[i].size), cases[i].expected)
        << "case " << i;
  }
}

}  // namespace
}  // namespace services
