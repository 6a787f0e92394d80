/*
 * Checks the permanent upgrade levels on their way between the manager component, the DataManager
 * it is given and GameData.json on disk. A query goes through the store, which reads the file
 * again only when its stamp has changed or is too fresh, and decodes only new text; an increase
 * replaces the whole file. The tests change the file behind the manager's back and compare the
 * next answer, the bytes on disk, the read counters and the console lines. Perk levels take a
 * separate path that stays in memory. The counter tests need a fixed order: set the file's time,
 * query once, then take the counts.
 */
#include "core/save/GameDataManager.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/hub/ActionManager.hpp"
#include "core/save/DataManager.hpp"
#include "core/save/JsonHelper.hpp"
#include "engine/core/Console.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/FileStore.hpp"
#include "engine/platform/Quarantine.hpp"
#include "support/ChildProcess.hpp"
#include "support/EngineFixture.hpp"

namespace {

namespace fs = std::filesystem;
using Kind = engine::Console::Kind;

// The file of the default list {Damage 0, BaseHealth 0, CoinIncome 0}, as written.
constexpr const char* kDefaultFile = R"({
    "name": [
        {
            "permaUpgradeDatas": [
                {
                    "permaUpgradeType": 0,
                    "permaUpgradeLevel": 0
                },
                {
                    "permaUpgradeType": 1,
                    "permaUpgradeLevel": 0
                },
                {
                    "permaUpgradeType": 2,
                    "permaUpgradeLevel": 0
                }
            ]
        }
    ]
})";

// Lists the types in the order Damage, BaseHealth, CoinIncome. Tests that compare whole files or
// edit the first level in the text rely on that order.
GameData Levels(int damage, int baseHealth, int coinIncome) {
  return GameData{{{PermaUpgradeType::Damage, damage},
                   {PermaUpgradeType::BaseHealth, baseHealth},
                   {PermaUpgradeType::CoinIncome, coinIncome}}};
}

class GameDataManagerTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The hub is static, so a provider left by an earlier test would still be installed here; it
    // is cleared both before and after each test.
    ActionManager::ClearActionManagerData();
    dataManager_ = std::make_unique<Halvex::DataManager>(engine::FileStore(DataDir()));
  }
  void TearDown() override {
    ActionManager::ClearActionManagerData();
    EngineFixture::TearDown();
  }

  // A new GameDataManager, as the game scene creates on each load.
  GameDataManager& Create(GameData defaults = Levels(0, 0, 0), MainUpgradeData perks = {}) {
    // Each manager gets the same DataManager, so cached text, read counts and unsaved writes carry
    // over from one simulated scene load to the next. Calling this again does not destroy the
    // manager made before.
    return engine::GameObject::Create("GameDataManager")
        .AddComponent<GameDataManager>(*dataManager_, std::move(defaults), std::move(perks));
  }

  fs::path File(const std::string& name = "GameData.json") const { return DataDir() / name; }
  std::string Read(const std::string& name = "GameData.json") const {
    std::ifstream in(File(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Truncates and rewrites in place, so an existing file keeps its inode and its other hard links
  // show the new text. The cases about file stamps depend on this.
  void Write(const std::string& text, const std::string& name = "GameData.json") const {
    std::ofstream(File(name), std::ios::binary | std::ios::trunc) << text;
  }
  // Makes three separate queries, so a test that counts reads or console lines has to reckon with
  // three per call.
  std::vector<int> LevelsOf(GameDataManager& manager) const {
    return {manager.GetPermaUpgradeLevel(PermaUpgradeType::Damage),
            manager.GetPermaUpgradeLevel(PermaUpgradeType::BaseHealth),
            manager.GetPermaUpgradeLevel(PermaUpgradeType::CoinIncome)};
  }

  // Held by pointer because it can only be made once the base SetUp has run and the data folder is
  // known.
  std::unique_ptr<Halvex::DataManager> dataManager_;
};

TEST_F(GameDataManagerTest, InstallsItselfAsTheHubProviderOnCreationUntilDestroyed) {
  GameDataManager& manager = Create();
  EXPECT_EQ(ActionManager::GameDataManager.Invoke(), &manager);
  World().Destroy(manager.gameObject());
  Frames(1);
  EXPECT_TRUE(ActionManager::GameDataManager.Empty());
}

TEST_F(GameDataManagerTest, TheFirstQueryOfANewInstallationWritesTheDefaults) {
  GameDataManager& manager = Create();
  // Creation alone must not touch the disk; the file appears with the first query below.
  ASSERT_FALSE(fs::exists(File()));
  EXPECT_EQ(manager.GetPermaUpgradeLevel(PermaUpgradeType::BaseHealth), 0);
  EXPECT_EQ(Read(), kDefaultFile);
  EXPECT_EQ(dataManager_->dataPath, File().string());
  EXPECT_EQ(console_.Count(Kind::Error), 0u);
}

// Traces two increases. CoinIncome is missing from the first record, so it is appended at 0 and
// raised to 1; Damage goes from 2 to 3. The second record, with its CoinIncome of 9, is neither
// read nor written back.
TEST_F(GameDataManagerTest, AnIncreaseRewritesTheFileWithOneRecordAndAppendsAMissingType) {
  Write(R"({"name":[{"permaUpgradeDatas":[{"permaUpgradeType":0,"permaUpgradeLevel":2},)"
        R"({"permaUpgradeType":1,"permaUpgradeLevel":0}]},)"
        R"({"permaUpgradeDatas":[{"permaUpgradeType":2,"permaUpgradeLevel":9}]}]})");
  GameDataManager& manager = Create();

  manager.IncreasePermaUpgradeLevel(PermaUpgradeType::CoinIncome);
  manager.IncreasePermaUpgradeLevel(PermaUpgradeType::Damage);

  EXPECT_EQ(Read(), R"({
    "name": [
        {
            "permaUpgradeDatas": [
                {
                    "permaUpgradeType": 0,
                    "permaUpgradeLevel": 3
                },
                {
                    "permaUpgradeType": 1,
                    "permaUpgradeLevel": 0
                },
                {
                    "permaUpgradeType": 2,
                    "permaUpgradeLevel": 1
                }
            ]
        }
    ]
})");
}

// One text that is valid or counts as missing, never as damaged. When the text lists at least the
// wrapper and a record, types it leaves out read as 0 and not as the defaults, which is why the
// defaults 4, 5, 6 differ from every level stored in these texts at the same place.
struct LayoutCase {
  const char* name;
  const char* text;
  std::vector<int> levels;  // Damage, BaseHealth, CoinIncome
  bool rewritten;           // treated as missing: the defaults replace it
};

// Defaults of these cases: {Damage 4, BaseHealth 5, CoinIncome 6}.
const LayoutCase kLayouts[] = {
    {"compact",
     R"({"name":[{"permaUpgradeDatas":[{"permaUpgradeType":2,"permaUpgradeLevel":7}]}]})",
     {0, 0, 7},
     false},
    {"members reordered, tabs and CRLF",
     "{\r\n\t\"name\" : [ {\r\n\t\"permaUpgradeDatas\" : [ { \"permaUpgradeLevel\" : 3 ,"
     " \"permaUpgradeType\" : 1 } ] } ]\r\n}\r\n",
     {0, 3, 0},
     false},
    {"unknown members are ignored",
     R"({"version":2,"name":[{"extra":true,"permaUpgradeDatas":[{"permaUpgradeType":0,)"
     R"("permaUpgradeLevel":1,"note":"x"}]}]})",
     {1, 0, 0},
     false},
    {"only the first record counts",
     R"({"name":[{"permaUpgradeDatas":[{"permaUpgradeType":0,"permaUpgradeLevel":2}]},)"
     R"({"permaUpgradeDatas":[{"permaUpgradeType":0,"permaUpgradeLevel":8}]}]})",
     {2, 0, 0},
     false},
    {"the first entry of a type counts",
     R"({"name":[{"permaUpgradeDatas":[{"permaUpgradeType":1,"permaUpgradeLevel":2},)"
     R"({"permaUpgradeType":1,"permaUpgradeLevel":9}]}]})",
     {0, 2, 0},
     false},
    {"an entry without a level has level 0",
     R"({"name":[{"permaUpgradeDatas":[{"permaUpgradeType":2}]}]})",
     {0, 0, 0},
     false},
    {"a record without entries lists nothing", R"({"name":[{}]})", {0, 0, 0}, false},
    {"empty text is missing", "", {4, 5, 6}, true},
    {"no record is missing", R"({"name":[]})", {4, 5, 6}, true},
    {"no wrapper member is missing", "{}", {4, 5, 6}, true},
};

TEST_F(GameDataManagerTest, ReadsAnyLayoutOfTheSameJson) {
  for (const LayoutCase& c : kLayouts) {
    SCOPED_TRACE(c.name);
    Write(c.text);
    console_.Clear();
    GameDataManager& manager = Create(Levels(4, 5, 6));
    EXPECT_EQ(LevelsOf(manager), c.levels);
    // Compares bytes, so a file that was merely reformatted would also count as rewritten. Reading
    // a valid layout must leave the player's file exactly as it was.
    EXPECT_EQ(Read() != c.text, c.rewritten);
    EXPECT_FALSE(fs::exists(File("GameData.json.bad")));
    EXPECT_EQ(console_.Count(Kind::Error), 0u);
  }
}

// A text that cannot be read as records. Unlike the missing cases above, its content may still be
// worth something, so it is kept under another name before the defaults take its place.
struct DamageCase {
  const char* name;
  const char* text;
};

// Covers both broken syntax and well-formed JSON of the wrong shape. The level 4294967296 is 2 to
// the power of 32, which would turn into 0 if it were cut down to 32 bits, so it has to be refused
// before any narrowing.
const DamageCase kDamaged[] = {
    {"truncated", R"({"name":[{"permaUpgradeDatas":[{"permaUpgradeType":0,"permaUpg)"},
    {"not JSON", "level=3"},
    {"binary", "\x01\x02\xff\xfe"},
    {"level is a string",
     R"({"name":[{"permaUpgradeDatas":[{"permaUpgradeType":0,"permaUpgradeLevel":"2"}]}]})"},
    {"type is a fraction",
     R"({"name":[{"permaUpgradeDatas":[{"permaUpgradeType":0.5,"permaUpgradeLevel":2}]}]})"},
    {"level beyond 32 bits",
     R"({"name":[{"permaUpgradeDatas":[{"permaUpgradeType":0,"permaUpgradeLevel":4294967296}]}]})"},
    {"records are not an array", R"({"name":{"permaUpgradeDatas":[]}})"},
    {"entries are not objects", R"({"name":[{"permaUpgradeDatas":[1,2]}]})"},
    {"top level is an array", R"([{"permaUpgradeDatas":[]}])"},
};

TEST_F(GameDataManagerTest, ADamagedFileIsSetAsideWithOneLineAndTreatedAsMissing) {
  for (const DamageCase& c : kDamaged) {
    SCOPED_TRACE(c.name);
    // Removes the copy of the previous case, so the one found below must come from this case.
    fs::remove(File("GameData.json.bad"));
    Write(c.text);
    console_.Clear();
    GameDataManager& manager = Create(Levels(4, 5, 6));

    EXPECT_EQ(manager.GetPermaUpgradeLevel(PermaUpgradeType::BaseHealth), 5);
    EXPECT_EQ(Read("GameData.json.bad"), c.text) << "the unreadable file must be kept intact";
    EXPECT_EQ(Read(), JsonHelper::ToJson<GameData>({Levels(4, 5, 6)}, true))
        << "the defaults replace it";

    const auto lines = console_.Lines();
    // Exactly one line of any kind, naming both the damaged file and the place it was moved to, so
    // a player can find the old data.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].kind, Kind::Error);
    EXPECT_NE(lines[0].text.find(File().string()), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[0].text.find("GameData.json.bad"), std::string::npos) << lines[0].text;
  }
}

TEST_F(GameDataManagerTest, SavesReplaceTheFileAtomically) {
  GameDataManager& manager = Create();
  manager.IncreasePermaUpgradeLevel(PermaUpgradeType::Damage);
  const std::string before = Read();
  // A second name for the current file: an in-place rewrite would change what it shows.
  ASSERT_EQ(::link(File().c_str(), File("previous").c_str()), 0);

  manager.IncreasePermaUpgradeLevel(PermaUpgradeType::Damage);

  // The link still points to the old inode. It keeps the old text only if the save wrote a new
  // file and renamed it over the name, which also means a crash midway cannot leave half a file
  // there.
  EXPECT_EQ(Read("previous"), before);
  EXPECT_EQ(manager.GetPermaUpgradeLevel(PermaUpgradeType::Damage), 2);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(DataDir())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"GameData.json", "previous"}))
      << "no temporary file may be left behind";
}

TEST_F(GameDataManagerTest, EveryQuerySeesWhatTheFileHoldsNow) {
  GameDataManager& manager = Create();
  ASSERT_EQ(manager.GetPermaUpgradeLevel(PermaUpgradeType::Damage), 0);

  // Same length as the text just written, so only the content tells them apart.
  std::string edited = Read();
  const auto at = edited.find("\"permaUpgradeLevel\": 0");
  ASSERT_NE(at, std::string::npos);
  // The pattern is 22 characters long: 19 for the quoted name, then the colon, the space and the
  // digit. The first match belongs to Damage, the first entry in the default list.
  edited.replace(at, 22, "\"permaUpgradeLevel\": 5");
  Write(edited);
  EXPECT_EQ(manager.GetPermaUpgradeLevel(PermaUpgradeType::Damage), 5);

  // Another store on the same folder (another run of the game) writes in between.
  Halvex::DataManager other{engine::FileStore(DataDir())};
  // The write bypasses the manager's own store, so the manager can learn of it only from the file.
  ASSERT_TRUE(other.WriteJson<GameData>(Levels(1, 1, 1)));
  EXPECT_EQ(manager.GetPermaUpgradeLevel(PermaUpgradeType::Damage), 1);

  fs::remove(File());
  // With the file gone the query falls back to the defaults, here 0, and not to the last level it
  // had read.
  EXPECT_EQ(manager.GetPermaUpgradeLevel(PermaUpgradeType::Damage), 0) << "a removed file is new";
}

// The file's modification time, and setting it (to the nanosecond).
timespec Mtime(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0);
  return info.st_mtim;
}
void SetMtime(const fs::path& path, timespec when) {
  // utimensat takes the access time first and the modification time second; both are set to the
  // same moment.
  const timespec times[2] = {when, when};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}
timespec AnHourAgo() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  // An hour is far beyond any clock tick, so a file with this time counts as settled when it is
  // read.
  now.tv_sec -= 3600;
  return now;
}

// A query of a file unchanged since the last read neither reads nor decodes it; every outside
// change of its size, inode or modification time (by a nanosecond) is seen at the next query,
// and so is a change of an old file by our own write.
TEST_F(GameDataManagerTest, AnUnchangedFileIsNotReadAgainButEveryChangeIsSeen) {
  // The file's text with the first level's single digit replaced (the size stays).
  const auto edited = [this](int damage) {
    std::string text = Read();
    // Finds the first level's name and then the first digit after it. This replaces one character,
    // so both the old and the new level must have a single digit for the size to stay the same.
    const auto at = text.find_first_of("0123456789", text.find("\"permaUpgradeLevel\""));
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos) text.replace(at, 1, std::to_string(damage));
    return text;
  };
  const auto editInPlace = [&](int damage) { Write(edited(damage)); };
  // The cases run in order on one file and build on each other: Damage goes 0, 3, 4, 6, 5, 7 and
  // the last case raises 7 to 8. Moving or removing a case changes what the later ones start from.
  const struct {
    const char* what;
    std::function<void(const fs::path&, timespec)> change;  // the file, its kept time
    int damage;
  } cases[] = {
      {"same size and inode, written now", [&](const fs::path&, timespec) { editInPlace(3); }, 3},
      {"same size and inode, time one nanosecond later",
       [&](const fs::path& file, timespec kept) {
         editInPlace(4);
         // Nanoseconds must stay within 0 to 999,999,999, so the last value wraps to 0. The
         // seconds are not carried, because the stamp only has to differ, not to be later.
         kept.tv_nsec = kept.tv_nsec == 999'999'999 ? 0 : kept.tv_nsec + 1;
         SetMtime(file, kept);
       },
       4},
      {"same size and time, another inode",
       [&](const fs::path& file, timespec kept) {
         // Writing under another name first gives the text its own inode; the rename then puts
         // that inode in the file's place, and the old time is restored on it.
         Write(edited(6), "replacement");
         fs::rename(File("replacement"), file);
         SetMtime(file, kept);
       },
       6},
      {"same size, inode and time, written in place",
       [&](const fs::path& file, timespec kept) {
         // The hardest case: size, inode and modification time all match the last read. The
         // inode's change time still moves, since neither the write nor utimensat lets a caller
         // put it back.
         editInPlace(5);
         SetMtime(file, kept);
       },
       5},
      {"same inode and time, another size",
       [&](const fs::path& file, timespec kept) {
         // The compact form lacks the line breaks and indents of the text on disk, so the size
         // differs although the inode and the time stay.
         Write(JsonHelper::ToJson<GameData>({Levels(7, 0, 0)}, /*prettyPrint=*/false));
         SetMtime(file, kept);
       },
       7},
      {"our own write",
       [&](const fs::path&, timespec) {
         // The increase goes through a second manager on the same store, so the first manager must
         // see a write it did not make itself.
         Create().IncreasePermaUpgradeLevel(PermaUpgradeType::Damage);
       },
       8},
  };
  GameDataManager& manager = Create();
  ASSERT_EQ(manager.GetPermaUpgradeLevel(PermaUpgradeType::Damage), 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // An old file: its stamp is trusted from the next read on.
    SetMtime(File(), AnHourAgo());
    const timespec kept = Mtime(File());
    // Setting the time above has changed the stamp, so this query may read the file once more. The
    // counts are taken after it, so the twenty queries below must add nothing to them.
    const int before = manager.GetPermaUpgradeLevel(PermaUpgradeType::Damage);
    const Halvex::DataManager::Counts counts = dataManager_->ReadCounts();
    for (int i = 0; i < 20; ++i) {
      ASSERT_EQ(manager.GetPermaUpgradeLevel(PermaUpgradeType::Damage), before);
    }
    EXPECT_EQ(dataManager_->ReadCounts().fileReads, counts.fileReads);
    EXPECT_EQ(dataManager_->ReadCounts().decodes, counts.decodes);

    c.change(File(), kept);
    EXPECT_EQ(manager.GetPermaUpgradeLevel(PermaUpgradeType::Damage), c.damage);
    // The right level alone is not enough: the count must have grown, which shows the answer came
    // from a new read.
    EXPECT_GT(dataManager_->ReadCounts().fileReads, counts.fileReads);
  }
}

// A change made through another name of the file (a second hard link) is seen by its stamp.
TEST_F(GameDataManagerTest, AChangeThroughASecondNameOfTheFileIsSeen) {
  GameDataManager& manager = Create();
  ASSERT_EQ(manager.GetPermaUpgradeLevel(PermaUpgradeType::Damage), 0);
  // Both names now lead to one inode, so a write through either changes the stamp seen through the
  // other, while GameData.json itself is never opened for writing.
  fs::create_hard_link(File(), File("Second.json"));
  SetMtime(File(), AnHourAgo());
  timespec kept = Mtime(File());
  // Reads the file under its old time, so the store now holds a settled stamp that only the change
  // below can upset.
  ASSERT_EQ(manager.GetPermaUpgradeLevel(PermaUpgradeType::Damage), 0);

  std::string text = Read();
  const auto at = text.find_first_of("0123456789", text.find("\"permaUpgradeLevel\""));
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 1, "2");
  Write(text, "Second.json");
  // Moves the time by a single nanosecond, wrapping within the allowed range, so the smallest
  // possible step must be enough to be noticed.
  kept.tv_nsec = kept.tv_nsec == 999'999'999 ? 0 : kept.tv_nsec + 1;
  SetMtime(File("Second.json"), kept);
  EXPECT_EQ(manager.GetPermaUpgradeLevel(PermaUpgradeType::Damage), 2);
}

// A file written in the clock tick of its read may be written again within that tick with the
// same size and time, so its stamp is not trusted: every query reads it.
TEST_F(GameDataManagerTest, AFileWrittenJustNowIsReadAtEveryQuery) {
  GameDataManager& manager = Create();
  ASSERT_EQ(manager.GetPermaUpgradeLevel(PermaUpgradeType::Damage), 0);
  timespec future{};
  ::clock_gettime(CLOCK_REALTIME, &future);
  // A time an hour ahead can never be older than the read, so the stamp stays too fresh for the
  // whole test, however slowly it runs.
  future.tv_sec += 3600;
  SetMtime(File(), future);
  // One query before the counts are taken absorbs the effect of the new time. The five after it
  // then give exactly five reads and no decode, because the text is the same as before.
  manager.GetPermaUpgradeLevel(PermaUpgradeType::Damage);
  const Halvex::DataManager::Counts counts = dataManager_->ReadCounts();
  for (int i = 0; i < 5; ++i) manager.GetPermaUpgradeLevel(PermaUpgradeType::Damage);
  EXPECT_EQ(dataManager_->ReadCounts().fileReads, counts.fileReads + 5);
  EXPECT_EQ(dataManager_->ReadCounts().decodes, counts.decodes) << "the same text is not decoded";
}

TEST_F(GameDataManagerTest, PerkLevelsStartFromTheDefaultsOnEverySceneLoad) {
  // MultiShot is listed twice on purpose: the entry with 2 counts and rises to 3, the one with 7
  // is passed over. FireRate is not listed, so it starts at 0 and two increases make it 2.
  MainUpgradeData perks{
      {{UpgradeType::AttackPower, 1}, {UpgradeType::MultiShot, 2}, {UpgradeType::MultiShot, 7}}};
  GameDataManager& first = Create(Levels(0, 0, 0), perks);
  first.IncreaseUpgradeLevel(UpgradeType::FireRate);
  first.IncreaseUpgradeLevel(UpgradeType::FireRate);
  first.IncreaseUpgradeLevel(UpgradeType::MultiShot);
  EXPECT_EQ(first.GetUpgradeLevel(UpgradeType::FireRate), 2);
  EXPECT_EQ(first.GetUpgradeLevel(UpgradeType::MultiShot), 3) << "the first entry counts";
  EXPECT_EQ(first.GetUpgradeLevel(UpgradeType::AttackPower), 1);
  EXPECT_EQ(first.GetUpgradeLevel(UpgradeType::Ricochet), 0);

  // A retry: the scene's objects go and the new scene creates a new component.
  World().Destroy(first.gameObject());
  Frames(1);
  GameDataManager& retry = Create(Levels(0, 0, 0), perks);
  EXPECT_EQ(retry.GetUpgradeLevel(UpgradeType::FireRate), 0);
  EXPECT_EQ(retry.GetUpgradeLevel(UpgradeType::MultiShot), 2);
  // The component works on its own copy of the defaults, so the increases of the first run must
  // not show up here.
  EXPECT_EQ(retry.mainUpgradeData, perks);
  EXPECT_FALSE(fs::exists(File())) << "perk levels are never written";
}

TEST_F(GameDataManagerTest, EveryDamagedFileIsKeptBesideTheOnesSetAsideBefore) {
  // The copies are not removed between cases, so each new damaged file pushes the earlier ones to
  // a higher number.
  for (const DamageCase& c : kDamaged) {
    Write(c.text);
    GameDataManager& manager = Create(Levels(1, 1, 1));
    EXPECT_EQ(manager.GetPermaUpgradeLevel(PermaUpgradeType::Damage), 1);
  }
  // ".bad" holds the newest, ".bad.1" the one before, up to the bound.
  const int kept = std::min(static_cast<int>(std::size(kDamaged)), engine::Quarantine::kKept);
  for (int age = 0; age < kept; ++age) {
    const auto copy = engine::Quarantine::CopyPath(File(), age).filename().string();
    EXPECT_EQ(Read(copy), kDamaged[std::size(kDamaged) - 1 - static_cast<std::size_t>(age)].text)
        << copy;
  }
}

// A folder where nothing can be written: a file-size limit of 0 refuses every write, for root too.
TEST_F(GameDataManagerTest, UnsavableLevelsAreKeptInMemoryWithOneLinePerFailureAndSavedLater) {
  // The size limit holds for a whole process, so the work runs in a child and the test itself can
  // still write files. Checks made in the child would not reach the test by themselves; they come
  // back as text, and an empty report means that all held.
  const std::string report = testing_support::RunInChild([&] {
    testing_support::ChildChecks checks;
    checks.Check(testing_support::LimitFileSize(0), "limit set");
    console_.Clear();
    GameDataManager& manager = Create(Levels(2, 0, 0));
    checks.Check(LevelsOf(manager) == std::vector<int>{2, 0, 0}, "the defaults are used");
    // The defaults could not be written, which gives one line although three levels were queried.
    // The count is kept so that later queries and increases can be compared with it.
    const std::size_t firstLines = console_.Count(Kind::Error);
    checks.Check(firstLines == 1, "one line, not " + std::to_string(firstLines));

    // A bought level is never lost, and a level's worth of hits adds no line.
    manager.IncreasePermaUpgradeLevel(PermaUpgradeType::Damage);
    manager.IncreasePermaUpgradeLevel(PermaUpgradeType::CoinIncome);
    for (int hit = 0; hit < 1000; ++hit) {
      if (manager.GetPermaUpgradeLevel(PermaUpgradeType::Damage) != 3) {
        checks.Check(false, "a hit read another Damage level");
        break;
      }
    }
    // Starting from the defaults 2, 0, 0, one increase each of Damage and CoinIncome gives 3, 0,
    // 1, held in memory while the disk refuses it.
    checks.Check(LevelsOf(manager) == std::vector<int>{3, 0, 1}, "bought levels are kept");
    checks.Check(console_.Count(Kind::Error) == firstLines, "no line per hit");
    checks.Check(console_.Count(Kind::Warning) == 0, "two failed saves are not counted yet");
    checks.Check(dataManager_->HasUnsavedWrites(), "the store knows");

    // Room again: the next load of the game scene saves what was kept.
    checks.Check(testing_support::LiftFileSizeLimit(), "limit lifted");
    // Creation alone must save what was kept: the check follows before any query. The new defaults
    // 2, 0, 0 must not replace the kept levels.
    GameDataManager& next = Create(Levels(2, 0, 0));
    checks.Check(!dataManager_->HasUnsavedWrites(), "saved at the next load");
    checks.Check(LevelsOf(next) == std::vector<int>{3, 0, 1}, "the next load reads them");
    return checks.Report();
  });
  EXPECT_EQ(report, "");
  // Read by the parent process, which shares only the disk with the child, so the levels must
  // really have been saved.
  EXPECT_EQ(Read(), JsonHelper::ToJson<GameData>({Levels(3, 0, 1)}, true));
}

TEST_F(GameDataManagerTest, ALevelBoughtWhileTheDiskIsFullIsSavedWhenRoomReturns) {
  GameDataManager& manager = Create(Levels(0, 0, 0));
  // This query writes the default file while there is still room, so the child begins with a good
  // file on disk and only the later saves fail.
  EXPECT_EQ(LevelsOf(manager), (std::vector<int>{0, 0, 0}));
  const std::string report = testing_support::RunInChild([&] {
    testing_support::ChildChecks checks;
    checks.Check(testing_support::LimitFileSize(0), "limit set");
    // Three saves fail in a row, yet they count as one failure and give a single error line.
    for (int i = 0; i < 3; ++i) manager.IncreasePermaUpgradeLevel(PermaUpgradeType::BaseHealth);
    checks.Check(manager.GetPermaUpgradeLevel(PermaUpgradeType::BaseHealth) == 3, "kept");
    checks.Check(console_.Count(Kind::Error) == 1,
                 "one error line, not " + std::to_string(console_.Count(Kind::Error)));
    checks.Check(testing_support::LiftFileSizeLimit(), "limit lifted");
    // Here the next increase brings the save, without a new manager. It writes the kept 3 plus 1,
    // so the file ends at 4 and no failed step is lost.
    manager.IncreasePermaUpgradeLevel(PermaUpgradeType::BaseHealth);
    checks.Check(!dataManager_->HasUnsavedWrites(), "saved again");
    return checks.Report();
  });
  EXPECT_EQ(report, "");
  EXPECT_EQ(Read(), JsonHelper::ToJson<GameData>({Levels(0, 4, 0)}, true));
}

}  // namespace

// Stored levels outside 0..max (an edited or damaged file) read as the nearest end, the file is
// repaired, and it is said once: every bullet hit reads the Damage level.
TEST_F(GameDataManagerTest, LevelsOutsideTheirRangeReadAsTheNearestEndAndAreRepairedOnce) {
  constexpr int kMax = GameData::kMaxPermaUpgradeLevel;
  const struct {
    GameData stored;
    std::vector<int> read;
  } cases[] = {
      {Levels(-5, 0, 0), {0, 0, 0}},
      {Levels(std::numeric_limits<int>::min(), -1, 3), {0, 0, 3}},
      {Levels(kMax + 1, std::numeric_limits<int>::max(), kMax), {kMax, kMax, kMax}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(JsonHelper::ToJson<GameData>({c.stored}));
    Write(JsonHelper::ToJson<GameData>({c.stored}, true));
    console_.Clear();
    GameDataManager& manager = Create();
    EXPECT_EQ(LevelsOf(manager), c.read);
    // The second round of queries must find the repaired file and stay quiet; the total of one
    // line also rules out a warning beside the error.
    EXPECT_EQ(LevelsOf(manager), c.read);
    EXPECT_EQ(console_.Count(Kind::Error), 1u);
    EXPECT_EQ(console_.Count(), 1u);
    // Decodes the file directly instead of asking the manager, which would hide an unrepaired
    // value by clamping it.
    const auto repaired = JsonHelper::FromJson<GameData>(Read());
    ASSERT_TRUE(repaired && !repaired->empty());
    EXPECT_FALSE(repaired->front().HasLevelOutOfRange());
    World().Destroy(manager.gameObject());
    Frames(1);
  }
}

TEST_F(GameDataManagerTest, IncreasesStopAtTheMaximumLevel) {
  constexpr int kMax = GameData::kMaxPermaUpgradeLevel;
  const struct {
    int stored;
    int afterIncrease;
  } cases[] = {{kMax - 1, kMax}, {kMax, kMax}, {std::numeric_limits<int>::max(), kMax}, {-9, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    Write(JsonHelper::ToJson<GameData>({Levels(c.stored, 0, 0)}, true));
    GameDataManager& manager = Create();
    manager.IncreasePermaUpgradeLevel(PermaUpgradeType::Damage);
    EXPECT_EQ(manager.GetPermaUpgradeLevel(PermaUpgradeType::Damage), c.afterIncrease);
    World().Destroy(manager.gameObject());
    Frames(1);
  }
}

// Something other than a regular file in the file's place: a FIFO would block the first read
// (and with it the start) until a writer came; a folder or an oversized file cannot be records.
// Each is set aside with one line and the defaults are used and written.
TEST_F(GameDataManagerTest, AFileThatIsNoRegularFileIsSetAsideAndNeverBlocks) {
  const struct {
    const char* what;
    std::function<void(const fs::path&)> make;
  } cases[] = {
      {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
      {"folder", [](const fs::path& p) { fs::create_directory(p); }},
      {"oversized",
       [](const fs::path& p) {
         std::ofstream(p, std::ios::binary)
             << std::string(static_cast<std::size_t>(Halvex::DataManager::kMaxFileBytes) + 1, ' ');
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases leave different kinds of entry behind, and a folder set aside by one of them may
    // not be empty, so both names are cleared with their contents.
    fs::remove_all(File());
    fs::remove_all(File("GameData.json.bad"));
    c.make(File());
    console_.Clear();
    GameDataManager& manager = Create(Levels(1, 2, 3));
    EXPECT_EQ(LevelsOf(manager), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(console_.Count(Kind::Error), 1u);
    EXPECT_TRUE(fs::is_regular_file(File()));
    // Looks at the entry itself without opening it, since opening a FIFO here could block the
    // test.
    EXPECT_TRUE(fs::exists(fs::symlink_status(File("GameData.json.bad"))));
    World().Destroy(manager.gameObject());
    Frames(1);
  }
}
