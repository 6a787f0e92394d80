/*
 * Checks a typed key-value store kept in an SQLite file. The tests write through one PrefStore and
 * usually read back through another on the same folder, so that the values come from the file and
 * not from memory. Crashes and a full disk are played out in child processes, with the parent
 * reading the file afterwards. Files the store cannot use are set aside as copies and replaced by
 * an empty store; where saving is impossible, the store carries on in memory. Console captures
 * check that each such event costs one error line.
 */
#include "engine/platform/PrefStore.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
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
#include "engine/platform/Quarantine.hpp"
#include "engine/platform/TempFolder.hpp"
#include "support/ChildProcess.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Reads raw bytes so that database files can be compared exactly. A file that cannot be opened
// reads as an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PrefStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { Console::SetQuiet(true); }
  void TearDown() override {
    // Closes the process-wide instance while its folder still exists, since temp is destroyed
    // after TearDown. This also runs after tests that never opened the instance.
    PrefStore::Close();
    Console::SetQuiet(false);
  }

  fs::path File() const { return temp.path() / std::string(PrefStore::kFileName); }
  // Each call is a separate connection to the same file, and several may be open at once. In a
  // form such as OpenStore()->SetInt(...) the store is closed again at the end of the statement.
  std::unique_ptr<PrefStore> OpenStore() const { return std::make_unique<PrefStore>(temp.path()); }

  TempFolder temp;
};

using Value = std::variant<std::int32_t, float, std::string>;

// A variant holds one alternative, so exactly one of the setters runs.
void Store(PrefStore& store, const std::string& key, const Value& value) {
  if (const auto* i = std::get_if<std::int32_t>(&value)) store.SetInt(key, *i);
  if (const auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
  if (const auto* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
}

// Reads `key` with the type of `like`, using defaults that no case stores.
Value Load(const PrefStore& store, const std::string& key, const Value& like) {
  // The value inside `like` is ignored. The odd defaults make a missing or mistyped entry stand
  // out from any stored zero or empty string.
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
  // The first store is closed by now, so this value can only have come from the file.
  EXPECT_EQ(Load(*reopened, "key", value), value);
  // Matters for the empty string and for zero, which must still count as stored keys.
  EXPECT_TRUE(reopened->HasKey("key"));
}

// Floats are compared exactly, so they must survive storage bit for bit. The string with a NUL
// passes its length of 3, and the large one is bigger than a single SQLite page.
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
  // Reading with a default must not store that default.
  EXPECT_FALSE(store->HasKey("diamond"));
}

struct MismatchCase {
  const char* name;
  Value stored;
  // Supplies the type to read with; its value is not used.
  Value readAs;
};

class PrefStoreMismatchTest : public PrefStoreTest,
                              public ::testing::WithParamInterface<MismatchCase> {};

TEST_P(PrefStoreMismatchTest, ReadingWithAnotherTypeGivesTheDefault) {
  const MismatchCase& c = GetParam();
  const auto store = OpenStore();
  Store(*store, "key", c.stored);
  // Reading the absent key yields the default for that type, so equality means no conversion took
  // place. The int 5 read as a float gives -777.5 and not 5.0, and the string "5" read as an int
  // gives -777.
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
  // A key has one value whatever its type, so the int is gone once the string is written, and the
  // default -1 comes back.
  EXPECT_EQ(store->GetInt("key", -1), -1);
  EXPECT_EQ(store->GetString("key"), "text");
}

TEST_F(PrefStoreTest, DeleteKeyAndDeleteAll) {
  const auto store = OpenStore();
  store->SetInt("Level", 4);
  store->SetInt("Money", 20);
  store->SetString("name", "x");

  store->DeleteKey("Money");
  // Deleting a key that was never set has no effect on the others.
  store->DeleteKey("never-set");
  EXPECT_FALSE(store->HasKey("Money"));
  EXPECT_EQ(store->GetInt("Level"), 4);

  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("Level"));
  EXPECT_FALSE(store->HasKey("name"));
  store->Save();
  // A second connection opened beside the first confirms that the deletion reached the file.
  EXPECT_FALSE(OpenStore()->HasKey("Level"));
}

TEST_F(PrefStoreTest, KeysAreDataNotSql) {
  // The keys contain quotes, a parameter marker, a wildcard and nothing at all; the empty string
  // is a valid key too. Each gets its index as its value, so two keys treated as the same would
  // show as a wrong number.
  const std::vector<std::string> keys = {"'; DROP TABLE prefs; --", "a\"b", "?1", "%", ""};
  const auto store = OpenStore();
  store->SetInt("Level", 9);
  for (std::size_t i = 0; i < keys.size(); ++i) store->SetInt(keys[i], static_cast<int>(i));
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(store->GetInt(keys[i], -1), static_cast<int>(i)) << "key " << keys[i];
  }
  // Would fail if the first key had been run as SQL and the table dropped.
  EXPECT_EQ(store->GetInt("Level"), 9);
}

// The child process writes and dies without closing anything, as a crash would.
TEST_F(PrefStoreTest, EverySetSurvivesACrash) {
  // No store is open in the parent yet, which matters because an SQLite connection must not be
  // carried across a fork.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    PrefStore store(temp.path());
    store.SetInt("Money", 1234);
    store.SetInt("Canon_Experience", 35, PrefStore::Durability::Deferred);
    store.SetFloat("music_volume", 0.25f);
    store.SetString("last", "crash");
    // The last write is a deferred one, so no later immediate write can have carried it into the
    // file.
    store.SetInt("Canon_Level", 4, PrefStore::Durability::Deferred);
    // Leaves without running destructors or exit handlers, so the closing code of the store gets
    // no chance to save anything.
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Makes sure the child reached _exit and was not ended by a signal before its writes were done.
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
      // Enough rows to fill many pages, so that cutting the file in half removes real content.
      for (int i = 0; i < 2000; ++i)
        store->SetString("key" + std::to_string(i), std::string(50, 'v'));
      store->Save();
    }
    // A leftover write-ahead log could put back pages that the truncation removes, and the damage
    // would be undone on opening.
    fs::remove(temp.path() / (std::string(PrefStore::kFileName) + "-wal"));
    fs::resize_file(File(), fs::file_size(File()) / 2);
  } else {
    std::ofstream(File(), std::ios::binary) << std::string(8192, 'g');
  }
  // Taken before the store opens the file, to compare with the copy that is set aside.
  const std::string damaged = ReadFile(File());

  Console::Capture captured;
  const auto store = OpenStore();

  EXPECT_EQ(captured.Count(Console::Kind::Error), 1u);
  EXPECT_TRUE(captured.Contains(Console::Kind::Error, "damaged"));
  EXPECT_TRUE(store->IsPersistent());
  // This key was in the truncated store; nothing is salvaged from a damaged file.
  EXPECT_FALSE(store->HasKey("key1"));
  const fs::path bad = temp.path() / (std::string(PrefStore::kFileName) + ".bad");
  EXPECT_EQ(ReadFile(bad), damaged);

  // The replacement has to be a working store on disk, so the value is read back through a second
  // connection.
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
  // SQLite takes a file of zero bytes as an empty database, so this is neither damage nor a reason
  // to set a copy aside.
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
  // The values below live in memory alone, and the caller can find that out here.
  EXPECT_FALSE(store.IsPersistent());
  store.SetInt("Level", 5);
  EXPECT_EQ(store.GetInt("Level"), 5);
  EXPECT_EQ(ReadFile(blocked), "file");
}

TEST_F(PrefStoreTest, ProcessWideInstanceFollowsOpenAndClose) {
  EXPECT_FALSE(PrefStore::IsOpen());
  // Open returns the instance it has just opened.
  PrefStore::Open(temp.path()).SetInt("Level", 7);
  EXPECT_TRUE(PrefStore::IsOpen());
  EXPECT_EQ(PrefStore::Instance().GetInt("Level"), 7);
  EXPECT_EQ(PrefStore::Instance().FilePath(), File());

  PrefStore::Close();
  EXPECT_FALSE(PrefStore::IsOpen());

  TempFolder other;
  PrefStore::Open(other.path());
  EXPECT_FALSE(PrefStore::Instance().HasKey("Level"));
  // Opening another folder without Close switches the instance over. It also moves it away from
  // `other`, whose folder goes at the end of this body, before TearDown closes the store.
  PrefStore::Open(temp.path());
  EXPECT_EQ(PrefStore::Instance().GetInt("Level"), 7);
}

// Runs `sql` on a database file made outside the store.
void MakeDatabase(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  // Copied before sqlite3_free releases the text; error stays null when the SQL succeeds.
  const std::string message = error ? error : "";
  sqlite3_free(error);
  // Closed before the check below, so a failure does not leave the connection open and the file is
  // complete when the caller reads it.
  sqlite3_close(db);
  ASSERT_EQ(code, SQLITE_OK) << message;
}

struct LayoutCase {
  const char* name;
  const char* sql;
};

class PrefStoreLayoutTest : public PrefStoreTest,
                            public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(PrefStoreLayoutTest, AnotherTableLayoutIsSetAsideAndAProperStoreStarts) {
  MakeDatabase(File(), GetParam().sql);
  const std::string original = ReadFile(File());

  Console::Capture captured;
  {
    const auto store = OpenStore();
    EXPECT_EQ(captured.Count(Console::Kind::Error), 1u);
    EXPECT_TRUE(captured.Contains(Console::Kind::Error, "damaged"));
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_FALSE(store->HasKey("Level"));
    // Writing both an int and a string proves that the new table has the proper layout, which a
    // successful opening alone would not.
    store->SetInt("Level", 6);
    store->SetString("name", "x");
  }
  // Compared inside EXPECT_TRUE so that a failure does not print two whole database files.
  EXPECT_TRUE(ReadFile(Quarantine::CopyPath(File(), 0)) == original) << "kept byte for byte";
  const auto reopened = OpenStore();
  // The same capture is still running, so a total of 1 means the second opening added no error.
  EXPECT_EQ(captured.Count(Console::Kind::Error), 1u) << "the new store is this store's layout";
  EXPECT_EQ(reopened->GetInt("Level"), 6);
  EXPECT_EQ(reopened->GetString("name"), "x");
}

// Each case breaks the layout in its own way. Without a unique key, "Level" has both 4 and 5. A
// required extra column would make an insert of key, type and value fail. The view has the right
// column names and could be read, but SQLite does not accept writes to a plain view.
INSTANTIATE_TEST_SUITE_P(
    Layouts, PrefStoreLayoutTest,
    ::testing::Values(
        LayoutCase{"OtherColumns",
                   "CREATE TABLE prefs (name TEXT PRIMARY KEY, data BLOB);"
                   "INSERT INTO prefs VALUES ('Level', x'07');"},
        LayoutCase{"KeyNotUnique",
                   "CREATE TABLE prefs (key TEXT, type INTEGER, value);"
                   "INSERT INTO prefs VALUES ('Level', 0, 4), ('Level', 0, 5);"},
        LayoutCase{"ExtraRequiredColumn",
                   "CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER, value, owner TEXT "
                   "NOT NULL);"},
        LayoutCase{"MissingColumn", "CREATE TABLE prefs (key TEXT PRIMARY KEY, value);"},
        LayoutCase{"ViewInItsPlace",
                   "CREATE TABLE other (a); INSERT INTO other VALUES (1);"
                   "CREATE VIEW prefs AS SELECT a AS key, 0 AS type, a AS value FROM other;"}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST_F(PrefStoreTest, AnotherDatabaseWithoutThePrefsTableKeepsItsTablesAndGainsOurs) {
  MakeDatabase(File(), "CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('kept');");
  Console::Capture captured;
  OpenStore()->SetInt("Level", 2);
  EXPECT_EQ(captured.Count(Console::Kind::Error), 0u);
  EXPECT_EQ(OpenStore()->GetInt("Level"), 2);
  // No copy beside the file means that the existing database was used in place.
  EXPECT_FALSE(fs::exists(Quarantine::CopyPath(File(), 0)));
}

TEST_F(PrefStoreTest, EveryQuarantineKeepsTheCopiesSetAsideBefore) {
  const std::vector<std::string> damaged = {std::string(4096, 'a'), std::string(4096, 'b'),
                                            std::string(4096, 'c')};
  for (const std::string& bytes : damaged) {
    std::ofstream(File(), std::ios::binary | std::ios::trunc) << bytes;
    // Opening sets the garbage aside, and the store closes within this statement, so the next
    // round overwrites a file that is not in use.
    OpenStore()->SetInt("Level", 2);
  }
  // Newest first: ".bad" holds the last damaged file, ".bad.1" the one before, and so on.
  for (std::size_t age = 0; age < damaged.size(); ++age) {
    // With three files, copy 0 is compared with damaged[2], the 'c' file, and copy 2 with
    // damaged[0], the 'a' file.
    EXPECT_TRUE(ReadFile(Quarantine::CopyPath(File(), static_cast<int>(age))) ==
                damaged[damaged.size() - 1 - age])
        << "copy " << age;
  }
  EXPECT_EQ(OpenStore()->GetInt("Level"), 2);
}

// A file-size limit is a disk with no room left, for this process only (root included).
struct NoRoomCase {
  const char* name;
  bool beforeOpening;  // else the disk fills during play
};

class PrefStoreNoRoomTest : public PrefStoreTest,
                            public ::testing::WithParamInterface<NoRoomCase> {};

TEST_P(PrefStoreNoRoomTest, SavedValuesStayReadableAndLaterChangesAreSavedWhenRoomReturns) {
  {
    // The block closes this store before the child starts, so the saved values are in the file and
    // no connection crosses into the child.
    const auto store = OpenStore();
    store->SetInt("Level", 7);
    store->SetInt("Money", 1234);
    store->SetString("name", "kept");
  }
  const bool beforeOpening = GetParam().beforeOpening;
  // The size limit applies to a whole process, so it is set in a child and leaves the test runner
  // free to write its own files.
  const std::string report = testing_support::RunInChild([&] {
    testing_support::ChildChecks checks;
    Console::Capture captured;
    {
      // Here the store has to open an existing file without being able to write, and still read
      // what is in it.
      if (beforeOpening) checks.Check(testing_support::LimitFileSize(0), "limit set");
      PrefStore store(temp.path());
      if (!beforeOpening) {
        // Saved while there is still room, so this case goes from working to failing with the same
        // store open.
        store.SetInt("Money", 1300);
        checks.Check(testing_support::LimitFileSize(0), "limit set");
      }
      checks.Check(store.GetInt("Level") == 7, "the saved level is read");
      checks.Check(store.GetString("name") == "kept", "the saved name is read");
      // These 400 failing writes, the float and the Save together may log a single error line.
      for (int coins = 1; coins <= 200; ++coins) {
        store.SetInt("Money", 1300 + coins);
        store.SetInt("Canon_Experience", coins, PrefStore::Durability::Deferred);
      }
      store.SetFloat("music_volume", 0.5f);
      store.Save();
      // The last round sets 1300 + 200, and reads must return that and not the older number in the
      // file.
      checks.Check(store.GetInt("Money") == 1500, "coins earned meanwhile are kept in memory");
      checks.Check(!store.IsPersistent() && store.HasUnsavedChanges(), "the store knows it");
      checks.Check(captured.Count(Console::Kind::Error) == 1,
                   "one error line, not " + std::to_string(captured.Count(Console::Kind::Error)));
      checks.Check(captured.Contains(Console::Kind::Error, "cannot be saved"), "the line says so");

      checks.Check(testing_support::LiftFileSizeLimit(), "limit lifted");
      // This ordinary write is what makes the store try again; no Save is called. It must bring
      // along the waiting changes to the other keys as well.
      store.SetInt("Money", 1501);
      checks.Check(store.IsPersistent() && !store.HasUnsavedChanges(), "saving works again");
    }
    return checks.Report();
  });
  EXPECT_EQ(report, "");

  const auto store = OpenStore();
  // Read by the parent from the file: 1501 is the write after the limit was lifted, while the 200
  // and 0.5 below were set during the failure.
  EXPECT_EQ(store->GetInt("Money"), 1501);
  EXPECT_EQ(store->GetInt("Canon_Experience"), 200);
  EXPECT_EQ(store->GetFloat("music_volume"), 0.5f);
  EXPECT_EQ(store->GetInt("Level"), 7);
}

TEST_P(PrefStoreNoRoomTest, ChangesStillUnsavedAtCloseAreSavedByTheClosingRetry) {
  // Gives the file an old value that the waiting DeleteAll has to remove later.
  OpenStore()->SetInt("Money", 10);
  const bool beforeOpening = GetParam().beforeOpening;
  const std::string report = testing_support::RunInChild([&] {
    testing_support::ChildChecks checks;
    if (beforeOpening) checks.Check(testing_support::LimitFileSize(0), "limit set");
    PrefStore store(temp.path());
    if (!beforeOpening) checks.Check(testing_support::LimitFileSize(0), "limit set");
    store.SetInt("Money", 20);
    // The order of the waiting changes counts. The deletion must remove Money, both the 10 in the
    // file and the 20 in memory, but not Level, which is set after it.
    store.DeleteAll();
    store.SetInt("Level", 3);
    checks.Check(store.HasUnsavedChanges(), "the changes wait");
    // No write follows, so the retry while closing is the one chance to save. It runs after the
    // report has been made, which leaves the proof to the parent below.
    checks.Check(testing_support::LiftFileSizeLimit(), "limit lifted");
    return checks.Report();  // the store closes here
  });
  EXPECT_EQ(report, "");
  const auto store = OpenStore();
  EXPECT_FALSE(store->HasKey("Money"));
  EXPECT_EQ(store->GetInt("Level"), 3);
}

INSTANTIATE_TEST_SUITE_P(NoRoom, PrefStoreNoRoomTest,
                         ::testing::Values(NoRoomCase{"BeforeOpening", true},
                                           NoRoomCase{"DuringPlay", false}),
                         [](const ::testing::TestParamInfo<NoRoomCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(PrefStoreTest, ReadOnlyAccessReadsBesideAWriterAndNeverWrites) {
  const auto writer = OpenStore();
  writer->SetInt("Level", 9);
  // Deferred, but expected to be visible to the reader at once, as it is already committed.
  writer->SetInt("Money", 50, PrefStore::Durability::Deferred);

  Console::Capture captured;
  PrefStore reader(temp.path(), PrefStore::Access::ReadOnly);
  EXPECT_EQ(reader.GetInt("Level"), 9);
  EXPECT_EQ(reader.GetInt("Money"), 50);
  // Changes through a read-only store are dropped without an error; the check through a third
  // connection below still finds 9.
  reader.SetInt("Level", 1);
  reader.DeleteAll();
  reader.Save();
  EXPECT_EQ(captured.Count(Console::Kind::Error), 0u);
  EXPECT_FALSE(reader.IsPersistent());
  EXPECT_EQ(OpenStore()->GetInt("Level"), 9);

  TempFolder empty;
  const fs::path missing = empty.path() / "missing";
  PrefStore nothing(missing, PrefStore::Access::ReadOnly);
  EXPECT_FALSE(nothing.HasKey("Level"));
  EXPECT_FALSE(fs::exists(missing)) << "a read-only store creates nothing";
}

TEST_F(PrefStoreTest, AWriteWaitsForALockAnotherConnectionHoldsBriefly) {
  const auto store = OpenStore();
  store->SetInt("Money", 1);
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  // The parent's store is open across this fork, so the child must not touch it. It opens its own
  // connection and leaves through _exit, which skips the store's destructor.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    sqlite3* db = nullptr;
    sqlite3_open(File().c_str(), &db);
    // IMMEDIATE takes the write lock right away; a plain BEGIN would wait until the first write.
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    const char byte = 1;
    [[maybe_unused]] const ssize_t sent = write(ready[1], &byte, 1);
    // Keeps the lock for 300 ms, so the parent's write runs into it.
    usleep(300 * 1000);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    _exit(0);
  }
  char byte = 0;
  // Blocks until the child reports that it has the lock. Without this the parent could write first
  // and nothing would be tested.
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  close(ready[0]);
  close(ready[1]);

  Console::Capture captured;
  // Has to wait out the rest of the child's transaction instead of failing at once.
  store->SetInt("Money", 2);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_EQ(captured.Count(Console::Kind::Error), 0u);
  // A short wait must not be mistaken for a file that cannot be written, which would switch the
  // store to memory.
  EXPECT_TRUE(store->IsPersistent());
  EXPECT_EQ(OpenStore()->GetInt("Money"), 2);
}

}  // namespace
}  // namespace engine
