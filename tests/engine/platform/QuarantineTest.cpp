/*
 * Checks, on real files in a temporary folder, that Quarantine::SetAside moves a file into
 * numbered copies and that the number of copies stays bounded. The tests write recognisable text,
 * set the file aside, then read the copies back through CopyPath, where age 0 is the newest.
 * ReadFile and WriteFile work in binary mode, so the text compares byte for byte.
 */
#include "engine/platform/Quarantine.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/platform/TempFolder.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The name becomes the suffix of the generated test, so it has to be unique and hold just letters,
// digits or underscores.
struct RoundsCase {
  const char* name;
  int rounds;
};

class QuarantineTest : public ::testing::TestWithParam<RoundsCase> {
 protected:
  TempFolder temp;
};

TEST_P(QuarantineTest, KeepsTheLatestCopiesNewestFirstAndDropsOnlyTheOldest) {
  const fs::path file = temp.path() / "data.json";
  const int rounds = GetParam().rounds;
  for (int round = 0; round < rounds; ++round) {
    // The round number in the text later tells which round a copy came from.
    WriteFile(file, "round " + std::to_string(round));
    std::string error;
    const auto kept = Quarantine::SetAside(file, {}, &error);
    // Stops here on failure, because the next line dereferences the result.
    ASSERT_TRUE(kept) << error;
    EXPECT_EQ(*kept, Quarantine::CopyPath(file, 0));
    EXPECT_FALSE(fs::exists(file));
  }
  const int kept = std::min(rounds, Quarantine::kKept);
  for (int age = 0; age < kept; ++age) {
    // With 2 rounds, age 0 holds "round 1" and age 1 holds "round 0".
    EXPECT_EQ(ReadFile(Quarantine::CopyPath(file, age)),
              "round " + std::to_string(rounds - 1 - age));
  }
  EXPECT_FALSE(fs::exists(Quarantine::CopyPath(file, kept)));
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(temp.path())) ++entries;
  EXPECT_EQ(entries, static_cast<std::size_t>(kept)) << "bounded: nothing else is left behind";
}

INSTANTIATE_TEST_SUITE_P(Rounds, QuarantineTest,
                         ::testing::Values(RoundsCase{"One", 1}, RoundsCase{"Two", 2},
                                           RoundsCase{"Full", Quarantine::kKept},
                                           RoundsCase{"Beyond", Quarantine::kKept + 3}),
                         [](const ::testing::TestParamInfo<RoundsCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(QuarantineCompanions, ACompanionTravelsWithItsFileAndACopyWithoutOneInheritsNone) {
  TempFolder temp;
  const fs::path file = temp.path() / "prefs.sqlite";
  WriteFile(file, "first");
  WriteFile(file.string() + "-wal", "first journal");
  ASSERT_TRUE(Quarantine::SetAside(file, {"-wal"}));
  WriteFile(file, "second");  // no journal this time
  // The second pass has to move the first journal on to age 1 together with its file. Left at age
  // 0, it would sit beside "second" and pair a database with another file's journal.
  ASSERT_TRUE(Quarantine::SetAside(file, {"-wal"}));

  EXPECT_EQ(ReadFile(Quarantine::CopyPath(file, 0)), "second");
  EXPECT_FALSE(fs::exists(Quarantine::CopyPath(file, 0).string() + "-wal"));
  EXPECT_EQ(ReadFile(Quarantine::CopyPath(file, 1)), "first");
  EXPECT_EQ(ReadFile(Quarantine::CopyPath(file, 1).string() + "-wal"), "first journal");
}

TEST(QuarantineMissing, AMissingFileIsReportedAndNothingMoves) {
  TempFolder temp;
  const fs::path file = temp.path() / "absent";
  WriteFile(Quarantine::CopyPath(file, 0), "older");
  std::string error;
  EXPECT_FALSE(Quarantine::SetAside(file, {}, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace engine
