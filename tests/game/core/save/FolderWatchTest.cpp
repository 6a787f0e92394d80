/*
 * Checks a watch that reports the names of changed files in a folder. Start begins the watch,
 * changes are then made on disk, and Drain hands over the names gathered so far and returns
 * whether that list is complete. Once the folder is lost, Drain returns false and the watch goes
 * inactive, so a caller must not take an empty list alone as proof that nothing changed.
 */
#include "core/save/FolderWatch.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/TempFolder.hpp"

namespace fs = std::filesystem;

namespace {

// Folds neighbouring repeats into one name, since a single write can raise several events in a
// row. Repeats with another name between them are kept, so the order of changes still shows.
std::vector<std::string> Drained(Halvex::FolderWatch& watch, bool* complete = nullptr) {
  std::vector<std::string> names;
  const bool all = watch.Drain([&](std::string_view name) {
    if (names.empty() || names.back() != name) names.emplace_back(name);
  });
  if (complete != nullptr) *complete = all;
  return names;
}

void Write(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

TEST(FolderWatchTest, EveryKindOfChangeIsReportedByNameOnceItHasHappened) {
  const struct {
    const char* what;
    std::function<void(const fs::path& folder)> change;
    std::vector<std::string> names;
  } cases[] = {
      {"nothing", [](const fs::path&) {}, {}},
      {"written in place", [](const fs::path& f) { Write(f / "a.json", "{2}"); }, {"a.json"}},
      {"replaced by a rename",
       [](const fs::path& f) {
         Write(f / "a.json.tmp", "{3}");
         fs::rename(f / "a.json.tmp", f / "a.json");
       },
       {"a.json.tmp", "a.json"}},
      {"times set",
       [](const fs::path& f) {
         fs::last_write_time(f / "a.json",
                             fs::file_time_type::clock::now() - std::chrono::hours(1));
       },
       {"a.json"}},
      {"removed", [](const fs::path& f) { fs::remove(f / "a.json"); }, {"a.json"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    // Written before Start, so creating the file is not among the reported changes.
    Write(folder.path() / "a.json", "{1}");
    Halvex::FolderWatch watch;
    ASSERT_TRUE(watch.Start(folder.path().string()));
    c.change(folder.path());
    bool complete = false;
    EXPECT_EQ(Drained(watch, &complete), c.names);
    EXPECT_TRUE(complete);
    EXPECT_TRUE(Drained(watch).empty()) << "each change is reported once";
    EXPECT_TRUE(watch.Active());
  }
}

TEST(FolderWatchTest, ALostFolderOrAMissingOneIsNoWatch) {
  Halvex::FolderWatch watch;
  {
    TempFolder folder;
    ASSERT_TRUE(watch.Start(folder.path().string()));
  }  // the folder and everything in it are removed
  // Starts as true, so the false checked below must come from Drain itself.
  bool complete = true;
  Drained(watch, &complete);
  EXPECT_FALSE(complete);
  EXPECT_FALSE(watch.Active());
  EXPECT_FALSE(watch.Drain([](std::string_view) {})) << "a stopped watch vouches for nothing";

  TempFolder parent;
  EXPECT_FALSE(watch.Start((parent.path() / "missing").string()));
  EXPECT_FALSE(watch.Active());
}

}  // namespace
