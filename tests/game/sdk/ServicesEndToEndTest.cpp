/*
 * Runs the program against a services host started inside the test process and checks both ends:
 * what the program made of the remote values and what the host wrote to its database. SetUp seeds
 * a root folder and starts the host on it, and Run points the program at that host's URL. Events
 * travel through the outbox to the host's SQLite file, so a test waits for OutboxEmptied before it
 * counts rows with Stored. Remote values live in a JSON file under the same root, which
 * SetRemoteValue rewrites between two runs.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include <sqlite3.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/sdk/SdkTestFixture.hpp"
#include "scenes/SdkScene.hpp"
#include "sdk/HalvexCore.hpp"
#include "sdk/RemoteManager.hpp"
#include "server/ServicesHost.hpp"

namespace {

// The game against the studio's real services host, embedded on an ephemeral port of 127.0.0.1.
class ServicesEndToEndTest : public sdk_testing::SdkTest {
 protected:
  void SetUp() override {
    sdk_testing::SdkTest::SetUp();
    // The host's root lies beside the data folder, not inside it, so the two sides' files stay
    // apart.
    root_ = DataDir().parent_path() / "services";
    ASSERT_TRUE(services::SeedRoot(std::filesystem::path(BS_ASSETS_DIR) / "services", root_));
    servicesHost_ = std::make_unique<services::ServicesHost>(services::ServicesHostOptions{root_});
    ASSERT_TRUE(servicesHost_->Start());
  }
  void TearDown() override {
    CloseEngine();  // the uploader stops before the host does
    servicesHost_->Stop();
    sdk_testing::SdkTest::TearDown();
  }

  // One start of the program against the host, up to the game scene.
  void Run() {
    platform::ServicesOptions options;
    options.baseUrl = servicesHost_->BaseUrl();
    options.dataFolder = DataDir();
    options.facebookInitDelaySeconds = 0.0;
    // Installed before StartProgram, so the program comes up with the context that points at this
    // host.
    platform::ServicesContext::Install(std::make_unique<platform::ServicesContext>(options));
    StartProgram();
    // At most 600 steps, so a start that never reaches the game scene ends in the failed assertion
    // below and not in an endless loop.
    for (int i = 0; i < 600 && !InMain(); ++i) Settled(1);
    ASSERT_TRUE(InMain());
  }

  void SetRemoteValue(const std::string& key, const std::string& value) {
    const auto file = root_ / "remote-config.json";
    // The temporary input stream is closed at the end of this statement, before the same file is
    // opened for writing. The ordered type keeps the other keys in their places.
    nlohmann::ordered_json values = nlohmann::ordered_json::parse(std::ifstream(file));
    values[key] = value;
    std::ofstream(file) << values.dump(2);
  }

  // Rows the host stored for `service` whose payload names `name`.
  int Stored(const std::string& service, const std::string& name) {
    sqlite3* db = nullptr;
    const auto file = root_ / "collected-events.sqlite";
    if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      // SQLite can hand out a handle even when opening fails, so it is closed on this path too.
      // The -1 cannot be mistaken for a row count.
      sqlite3_close(db);
      return -1;
    }
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT COUNT(*) FROM events WHERE service=?1 AND "
                       "json_extract(payload, '$.name')=?2",
                       -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, service.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 2, name.c_str(), -1, SQLITE_TRANSIENT);
    const int count = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return count;
  }

  bool OutboxEmptied() {
    platform::AnalyticsOutbox* outbox = platform::ServicesContext::Get().Outbox();
    // Gives up after 5000 waits of at least 1 ms, so five seconds or a little more. Nothing here
    // drives the sending; it goes on while this thread sleeps.
    for (int i = 0; i < 5000 && outbox->Count() > 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return outbox->Count() == 0;
  }

  std::filesystem::path root_;
  std::unique_ptr<services::ServicesHost> servicesHost_;
};

TEST_F(ServicesEndToEndTest, ASecondRunIsAReturningUserAndSeesTheValuePublishedBetween) {
  Run();
  EXPECT_FALSE(HalvexCore::Instance()->isOldUser);
  EXPECT_EQ(RemoteManager::Instance().OfferInterval(), 3);
  GameManager::Instance()->GameStart.Invoke();
  ASSERT_TRUE(OutboxEmptied());
  for (const char* service : {"facebook", "firebase", "adjust", "gameanalytics"}) {
    EXPECT_EQ(Stored(service, "level_started_1"), 1) << service;
  }

  // The host stays up while the engine is closed and opened again, so the second start reads the
  // new value from the same address: 3 before, 6 after.
  SetRemoteValue("offer_interval", "6");
  CloseEngine();
  OpenEngine();
  Run();
  EXPECT_TRUE(HalvexCore::Instance()->isOldUser);
  EXPECT_EQ(RemoteManager::Instance().OfferInterval(), 6);
}

}  // namespace
