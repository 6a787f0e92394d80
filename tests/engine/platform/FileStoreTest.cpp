/*
 * Checks a folder of named files: reading, atomic replacement, deletion, renaming, refused names
 * and the choice of the data folder. The fixture places the store in a subfolder of a temporary
 * folder, which leaves room beside it for files the store must not touch. Several tests list the
 * folder afterwards, since a write goes through a temporary file that has to be gone whether the
 * write worked or not. Two scope helpers change process-wide state, the file size limit and
 * environment variables, and restore it when they end.
 */
#include "engine/platform/FileStore.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Console.hpp"
#include "engine/platform/TempFolder.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::UnorderedElementsAreArray;

// Gives bare names in whatever order the directory iterator yields them, which is unspecified;
// compare the result without regard to order.
std::vector<std::string> FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

class FileStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { Console::SetQuiet(true); }
  void TearDown() override { Console::SetQuiet(false); }

  TempFolder temp;
  // Declared after temp because it is built from temp's path; it is also destroyed first, before
  // the folder goes.
  FileStore store{temp.path() / "data"};
};

struct TextCase {
  const char* name;
  std::string text;
};

class FileStoreRoundTripTest : public FileStoreTest,
                               public ::testing::WithParamInterface<TextCase> {};

TEST_P(FileStoreRoundTripTest, ReadsBackWhatWasWritten) {
  const std::string& text = GetParam().text;
  ASSERT_TRUE(store.WriteAllText("GameData.json", text));
  EXPECT_EQ(store.ReadAllText("GameData.json"), text);
  EXPECT_THAT(FilesIn(store.Root()), UnorderedElementsAreArray({"GameData.json"}))
      << "no temporary file may be left behind";
}

// The NUL case passes its length, or the string would end after "a". The large case is 3145745
// bytes, not a round multiple of a buffer size, so a lost last piece would show.
INSTANTIATE_TEST_SUITE_P(
    Texts, FileStoreRoundTripTest,
    ::testing::Values(TextCase{"Empty", ""}, TextCase{"Json", R"({"levels":[1,2,3]})"},
                      TextCase{"LinesAndUtf8", "line one\r\nline two\n\xC3\xA9t\xC3\xA9\n"},
                      TextCase{"EmbeddedNul", std::string("a\0b\0c", 5)},
                      TextCase{"Large", std::string(3 * 1024 * 1024 + 17, 'x')}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST_F(FileStoreTest, ConstructorCreatesNestedFolders) {
  const FileStore nested(temp.path() / "a" / "b" / "c");
  EXPECT_TRUE(fs::is_directory(temp.path() / "a" / "b" / "c"));
  EXPECT_TRUE(nested.WriteAllText("x", "1"));
}

TEST_F(FileStoreTest, OverwriteReplacesTheWholeFile) {
  // The first text is much longer than the second, so writing over it in place without truncation
  // would leave 995 old characters behind "short".
  ASSERT_TRUE(store.WriteAllText("REMOTE_CONFIG_DATA", std::string(1000, 'a')));
  ASSERT_TRUE(store.WriteAllText("REMOTE_CONFIG_DATA", "short"));
  EXPECT_EQ(store.ReadAllText("REMOTE_CONFIG_DATA"), "short");
}

// A first start has no saved files, so reading, probing and deleting an absent name report it
// through the result and log nothing.
TEST_F(FileStoreTest, MissingFileIsNotAnError) {
  Console::Capture captured;
  EXPECT_EQ(store.ReadAllText("GameData.json"), std::nullopt);
  EXPECT_FALSE(store.Exists("GameData.json"));
  EXPECT_FALSE(store.Delete("GameData.json"));
  EXPECT_EQ(captured.Count(Console::Kind::Error), 0u);
}

TEST_F(FileStoreTest, ExistsAndDeleteFollowTheFile) {
  ASSERT_TRUE(store.WriteAllText("GameData.json", "{}"));
  EXPECT_TRUE(store.Exists("GameData.json"));
  EXPECT_TRUE(store.Delete("GameData.json"));
  EXPECT_FALSE(store.Exists("GameData.json"));
  EXPECT_EQ(store.ReadAllText("GameData.json"), std::nullopt);
}

TEST_F(FileStoreTest, RenameMovesAndReplaces) {
  ASSERT_TRUE(store.WriteAllText("new", "fresh"));
  ASSERT_TRUE(store.WriteAllText("old", "stale"));
  EXPECT_TRUE(store.Rename("new", "old"));
  EXPECT_EQ(store.ReadAllText("old"), "fresh");
  EXPECT_FALSE(store.Exists("new"));

  Console::Capture captured;
  // Unlike a missing file on read or delete, a missing source for a rename is logged as an error.
  EXPECT_FALSE(store.Rename("absent", "other"));
  EXPECT_EQ(captured.Count(Console::Kind::Error), 1u);
}

TEST_F(FileStoreTest, PathOfIsInsideTheFolder) {
  EXPECT_EQ(store.PathOf("GameData.json"), store.Root() / "GameData.json");
}

// The parameter is a std::string rather than a C string so that the name with an embedded NUL
// arrives whole.
class FileStoreRefusedNameTest : public FileStoreTest,
                                 public ::testing::WithParamInterface<std::string> {};

TEST_P(FileStoreRefusedNameTest, EveryOperationFailsWithOneErrorLine) {
  const std::string& name = GetParam();
  // Something for a refused name to point at, so a failure to refuse would show.
  std::ofstream(temp.path() / "outside") << "outside";

  const auto expectOneError = [&](const char* operation, auto&& call) {
    Console::Capture captured;
    call();
    EXPECT_EQ(captured.Count(Console::Kind::Error), 1u) << operation << " of \"" << name << "\"";
  };
  expectOneError("write", [&] { EXPECT_FALSE(store.WriteAllText(name, "x")); });
  expectOneError("read", [&] { EXPECT_EQ(store.ReadAllText(name), std::nullopt); });
  expectOneError("exists", [&] { EXPECT_FALSE(store.Exists(name)); });
  expectOneError("delete", [&] { EXPECT_FALSE(store.Delete(name)); });
  // "fine" does not exist yet at this point; the next step creates it. Keep this order, as the
  // final listing expects "fine" to be the sole file.
  expectOneError("rename from", [&] { EXPECT_FALSE(store.Rename(name, "fine")); });
  expectOneError("rename to", [&] {
    // Runs inside the capture, so the successful write must log nothing for the count to stay at
    // 1. The target name is then the sole reason for the rename to fail.
    ASSERT_TRUE(store.WriteAllText("fine", "x"));
    EXPECT_FALSE(store.Rename("fine", name));
  });
  expectOneError("path", [&] { EXPECT_EQ(store.PathOf(name), std::nullopt); });

  EXPECT_TRUE(fs::exists(temp.path() / "outside"));
  EXPECT_THAT(FilesIn(store.Root()), UnorderedElementsAreArray({"fine"}));
}

// Names are flat, so both kinds of slash are refused. Two dots are refused even in the middle of a
// name, as in "a..b".
INSTANTIATE_TEST_SUITE_P(Names, FileStoreRefusedNameTest,
                         ::testing::Values("../outside", "..", ".", "", "sub/file", "sub\\file",
                                           "/etc/passwd", "a..b", std::string("nul\0x", 5)));

TEST_F(FileStoreTest, FailedRenameLeavesNoTemporaryFile) {
  // A non-empty folder with the target's name: the final rename cannot replace it.
  fs::create_directories(store.Root() / "GameData.json" / "inner");
  Console::Capture captured;
  EXPECT_FALSE(store.WriteAllText("GameData.json", "{}"));
  EXPECT_EQ(captured.Count(Console::Kind::Error), 1u);
  // The one entry left is the blocking folder itself, which shows that the temporary file was
  // removed after the failed rename.
  EXPECT_THAT(FilesIn(store.Root()), UnorderedElementsAreArray({"GameData.json"}));
}

// Lowers the file size limit for the scope so that a large write fails half-way through, the
// way a full disk or a kill during the write would cut it short.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write call fails with an error that the store can handle.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    // Lowers the soft limit alone. The hard limit stays as it was, so the destructor may raise the
    // soft one again without extra privileges.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // The limit goes back first, so the signal is still ignored for as long as the low limit
    // applies.
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  // A copy would restore the limit and the handler a second time, possibly in the middle of
  // another scope.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = nullptr;
};

TEST_F(FileStoreTest, InterruptedWriteKeepsThePreviousText) {
  ASSERT_TRUE(store.WriteAllText("GameData.json", "previous"));
  Console::Capture captured;
  {
    // The new text is 65536 bytes, so it cannot fit under 4096. The inner block ends the limit
    // before the checks, because it applies to every file this process writes.
    const FileSizeLimit limit(4096);
    EXPECT_FALSE(store.WriteAllText("GameData.json", std::string(std::size_t{64} * 1024, 'n')));
  }
  // Had the store written straight into GameData.json, the old text would be lost by now.
  EXPECT_EQ(store.ReadAllText("GameData.json"), "previous");
  EXPECT_EQ(captured.Count(Console::Kind::Error), 1u);
  EXPECT_THAT(FilesIn(store.Root()), UnorderedElementsAreArray({"GameData.json"}));
}

// Sets or unsets an environment variable for the scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copies the old value, since the pointer from getenv may stop being valid once setenv changes
    // the variable. A variable that was not set leaves previous_ empty, which the destructor tells
    // apart from one set to "".
    if (const char* old = std::getenv(name)) previous_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (previous_) {
      setenv(name_, previous_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Just the pointer is kept, so the name must outlive this object; the callers here pass
  // literals.
  const char* name_;
  std::optional<std::string> previous_;
};

TEST_F(FileStoreTest, DataFolderPrefersTheCommandLineThenTheEnvironment) {
  const ScopedEnv env("BARREL_SIEGE_DATA_DIR", "/from/env");
  EXPECT_EQ(FileStore::ResolveDataFolder("/from/cli"), fs::path("/from/cli"));
  EXPECT_EQ(FileStore::ResolveDataFolder(std::nullopt), fs::path("/from/env"));
}

TEST_F(FileStoreTest, DataFolderFallsBackToThePerUserFolder) {
  // Clears a value the developer's own shell may have set, which would otherwise win over the
  // per-user folder.
  const ScopedEnv unset("BARREL_SIEGE_DATA_DIR", nullptr);
  const std::string home = (temp.path() / "xdg").string();
  // Points the per-user location into the temporary folder, so the test leaves the real home
  // directory alone.
  const ScopedEnv xdg("XDG_DATA_HOME", home.c_str());

  const fs::path folder = FileStore::ResolveDataFolder(std::nullopt);

  EXPECT_THAT(folder.string(), ::testing::StartsWith(home));
  EXPECT_THAT(folder.string(), ::testing::HasSubstr("BarrelSiege"));
  // The xdg folder was not created by the test, so its existence here is the work of
  // ResolveDataFolder.
  EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(FileStoreTest, EmptyEnvironmentValueCountsAsUnset) {
  const ScopedEnv empty("BARREL_SIEGE_DATA_DIR", "");
  const std::string home = (temp.path() / "xdg").string();
  const ScopedEnv xdg("XDG_DATA_HOME", home.c_str());
  EXPECT_THAT(FileStore::ResolveDataFolder(std::nullopt).string(), ::testing::StartsWith(home));
}

}  // namespace
}  // namespace engine
