#include "engine/platform/PrefStore.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Console.hpp"
#include "engine/platform/TempFolder.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PrefStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { Console::SetQuiet(true); }
  void TearDown() override {
    PrefStore::Close();
    Console::SetQuiet(false);
  }

  fs::path File() const { return temp.path() / std::string(PrefStore::kFileName); }
  std::unique_ptr<PrefStore> OpenStore() const { return std::make_unique<PrefStore>(temp.path()); }

  TempFolder temp;
};

using Value = std::variant<std::int32_t, float, std::string>;

void Store(PrefStore& store, const std::string& key, const Value& value) {
  if (const auto* i = std::get_if<std::int32_t>(&value)) store.SetInt(key, *i);
  if (const auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
  if (const auto* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
}

// Reads `key` with the type of `like`, using defaults that no case stores.
Value Load(const PrefStore& store, const std::string& key, const Value& like) {
  if (std::holds_alternative<std::int32_t>(like)) return store.GetInt(key, -777);
  if (std::holds_alternative<float>(like)) return store.GetFloat(key, -777.5f);
  return store.GetString(key, "<default>");
}

struct ValueCase {
  const char* name;
  Value value;
};

class PrefStoreValueTest : public PrefStoreTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(PrefStoreValueTest, ReadsBackTheValueAfterReopening) {
  const Value& value = GetParam().value;
  {
    const auto store = OpenStore();
    Store(*store, "key", value);
    EXPECT_EQ(Load(*store, "key", value), value);
  }
  const auto reopened = OpenStore();
  EXPECT_EQ(Load(*reopened, "key", value), value);
  EXPECT_TRUE(reopened->HasKey("key"));
}

INSTANTIATE_TEST_SUITE_P(
    Values, PrefStoreValueTest,
    ::testing::Values(ValueCase{"IntZero", std::int32_t{0}}, ValueCase{"IntNegative", -30},
                      ValueCase{"IntMin", std::int32_t{INT_MIN}},
                      ValueCase{"IntMax", std::int32_t{INT_MAX}}, ValueCase{"FloatHalf", 0.5f},
                      ValueCase{"FloatOne", 1.0f}, ValueCase{"FloatTiny", -1e-7f},
                      ValueCase{"FloatMax", FLT_MAX}, ValueCase{"StringEmpty", std::string()},
                      ValueCase{"StringUtf8", std::string("\xC3\xA9t\xC3\xA9 \xF0\x9F\x8E\xAF")},
                      ValueCase{"StringWithNul", std::string("a\0b", 3)},
                      ValueCase{"StringLarge", std::string(200000, 'q')}),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

TEST_F(PrefStoreTest, MissingKeysReadAsTheGivenDefault) {
  const auto store = OpenStore();
  EXPECT_EQ(store->GetInt("diamond", 100), 100);
  EXPECT_EQ(store->GetFloat("music_volume", 1.0f), 1.0f);
  EXPECT_EQ(store->GetString("name", "fallback"), "fallback");
  EXPECT_EQ(store->GetInt("Money"), 0);
  EXPECT_EQ(store->GetString("name"), "");
  EXPECT_FALSE(store->HasKey("diamond"));
}

struct MismatchCase {
  const char* name;
  Value stored;
  Value readAs;
};

class PrefStoreMismatchTest : public PrefStoreTest,
                              public ::testing::WithParamInterface<MismatchCase> {};

TEST_P(PrefStoreMismatchTest, ReadingWithAnotherTypeGivesTheDefault) {
  const MismatchCase& c = GetParam();
  const auto store = OpenStore();
  Store(*store, "key", c.stored);
  EXPECT_EQ(Load(*store, "key", c.readAs), Load(*store, "absent", c.readAs));
  EXPECT_EQ(Load(*store, "key", c.stored), c.stored) << "the stored value is untouched";
}

INSTANTIATE_TEST_SUITE_P(
    Types, PrefStoreMismatchTest,
    ::testing::Values(MismatchCase{"IntAsFloat", std::int32_t{5}, 0.0f},
                      MismatchCase{"IntAsString", std::int32_t{5}, std::string()},
                      MismatchCase{"FloatAsInt", 2.0f, std::int32_t{0}},
                      MismatchCase{"FloatAsString", 2.0f, std::string()},
                      MismatchCase{"StringAsInt", std::string("5"), std::int32_t{0}},
                      MismatchCase{"StringAsFloat", std::string("2.5"), 0.0f}),
    [](const ::testing::TestParamInfo<MismatchCase>& info) {
      return std::string(info.param.name);
    });

TEST_F(PrefStoreTest, ALaterWriteOfAnotherTypeReplacesTheValue) {
  const auto store = OpenStore();
  store->SetInt("key", 1);
  store->SetString("key", "text");
  EXPECT_EQ(store->GetInt("key", -1), -1);
  EXPECT_EQ(store->GetString("key"), "text");
}

TEST_F(PrefStoreTest, DeleteKeyAndDeleteAll) {
  const auto store = OpenStore();
  store->SetInt("Level", 4);
  store->SetInt("Money", 20);
  store->SetString("name", "x");

  store->DeleteKey("Money");
  store->DeleteKey("never-set");
  EXPECT_FALSE(store->HasKey("Money"));
  EXPECT_EQ(store->GetInt("Level"), 4);

  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("Level"));
  EXPECT_FALSE(store->HasKey("name"));
  store->Save();
  EXPECT_FALSE(OpenStore()->HasKey("Level"));
}

TEST_F(PrefStoreTest, KeysAreDataNotSql) {
  const std::vector<std::string> keys = {"'; DROP TABLE prefs; --", "a\"b", "?1", "%", ""};
  const auto store = OpenStore();
  store->SetInt("Level", 9);
  for (std::size_t i = 0; i < keys.size(); ++i) store->SetInt(keys[i], static_cast<int>(i));
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(store->GetInt(keys[i], -1), static_cast<int>(i)) << "key " << keys[i];
  }
  EXPECT_EQ(store->GetInt("Level"), 9);
}

// The child process writes and dies without closing anything, as a crash would.
TEST_F(PrefStoreTest, EverySetSurvivesACrash) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    PrefStore store(temp.path());
    store.SetInt("Money", 1234);
    store.SetInt("Canon_Experience", 35, PrefStore::Durability::Deferred);
    store.SetFloat("music_volume", 0.25f);
    store.SetString("last", "crash");
    store.SetInt("Canon_Level", 4, PrefStore::Durability::Deferred);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));

  const auto store = OpenStore();
  EXPECT_EQ(store->GetInt("Money"), 1234);
  EXPECT_EQ(store->GetFloat("music_volume"), 0.25f);
  EXPECT_EQ(store->GetString("last"), "crash");
  // A deferred write is committed at once too; only its flush to the disk waits.
  EXPECT_EQ(store->GetInt("Canon_Experience"), 35);
  EXPECT_EQ(store->GetInt("Canon_Level"), 4);
}

struct DamageCase {
  const char* name;
  bool truncateRealStore;  // else: overwrite with text that is not a database
};

class PrefStoreDamageTest : public PrefStoreTest,
                            public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PrefStoreDamageTest, DamagedFileIsSetAsideAndTheStoreStartsEmpty) {
  if (GetParam().truncateRealStore) {
    {
      const auto store = OpenStore();
      for (int i = 0; i < 2000; ++i)
        store->SetString("key" + std::to_string(i), std::string(50, 'v'));
      store->Save();
    }
    fs::remove(temp.path() / (std::string(PrefStore::kFileName) + "-wal"));
    fs::resize_file(File(), fs::file_size(File()) / 2);
  } else {
    std::ofstream(File(), std::ios::binary) << std::string(8192, 'g');
  }
  const std::string damaged = ReadFile(File());

  Console::Capture captured;
  const auto store = OpenStore();

  EXPECT_EQ(captured.Count(Console::Kind::Error), 1u);
  EXPECT_TRUE(captured.Contains(Console::Kind::Error, "damaged"));
  EXPECT_TRUE(store->IsPersistent());
  EXPECT_FALSE(store->HasKey("key1"));
  const fs::path bad = temp.path() / (std::string(PrefStore::kFileName) + ".bad");
  EXPECT_EQ(ReadFile(bad), damaged);

  store->SetInt("Level", 3);
  EXPECT_EQ(OpenStore()->GetInt("Level"), 3);
}

INSTANTIATE_TEST_SUITE_P(Damage, PrefStoreDamageTest,
                         ::testing::Values(DamageCase{"NotADatabase", false},
                                           DamageCase{"Truncated", true}),
                         [](const ::testing::TestParamInfo<DamageCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(PrefStoreTest, EmptyFileIsANewStore) {
  std::ofstream(File(), std::ios::binary).flush();
  Console::Capture captured;
  const auto store = OpenStore();
  EXPECT_EQ(captured.Count(), 0u);
  store->SetInt("Level", 2);
  EXPECT_EQ(store->GetInt("Level"), 2);
  EXPECT_FALSE(fs::exists(File().string() + ".bad"));
}

TEST_F(PrefStoreTest, UnreachableFolderFallsBackToMemory) {
  // A plain file where the folder should be: nothing can be created under it.
  const fs::path blocked = temp.path() / "blocked";
  std::ofstream(blocked) << "file";

  Console::Capture captured;
  PrefStore store(blocked);

  EXPECT_EQ(captured.Count(Console::Kind::Error), 1u);
  EXPECT_FALSE(store.IsPersistent());
  store.SetInt("Level", 5);
  EXPECT_EQ(store.GetInt("Level"), 5);
  EXPECT_EQ(ReadFile(blocked), "file");
}

TEST_F(PrefStoreTest, ProcessWideInstanceFollowsOpenAndClose) {
  EXPECT_FALSE(PrefStore::IsOpen());
  PrefStore::Open(temp.path()).SetInt("Level", 7);
  EXPECT_TRUE(PrefStore::IsOpen());
  EXPECT_EQ(PrefStore::Instance().GetInt("Level"), 7);
  EXPECT_EQ(PrefStore::Instance().FilePath(), File());

  PrefStore::Close();
  EXPECT_FALSE(PrefStore::IsOpen());

  TempFolder other;
  PrefStore::Open(other.path());
  EXPECT_FALSE(PrefStore::Instance().HasKey("Level"));
  PrefStore::Open(temp.path());
  EXPECT_EQ(PrefStore::Instance().GetInt("Level"), 7);
}

}  // namespace
}  // namespace engine
