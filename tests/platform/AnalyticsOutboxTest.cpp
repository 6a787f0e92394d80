/*
 * Exercises a file-backed outbox of analytics events and the uploader that drains it over HTTP:
 * order, capacity, consent, survival of a kill, outages, refused batches and a stop in
 * mid-request. Each test fills an AnalyticsOutbox in a directory of its own and, where sending
 * matters, hands it by reference to an AnalyticsUploader together with a fake host. The uploader
 * works in the background, so the tests poll its counters or the outbox's count and guard what the
 * host records with a mutex. The outbox is declared before the uploader, so that the uploader is
 * destroyed first.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Console.hpp"
#include "platform/analytics/AnalyticsOutbox.hpp"
#include "platform/analytics/AnalyticsUploader.hpp"
#include "support/ScriptedHttpClient.hpp"
#include "support/SilentHttpClient.hpp"

namespace {

using platform::AnalyticsOutbox;
using platform::AnalyticsUploader;
using testing_support::ScriptedHttpClient;

std::string Event(int n) {
  return nlohmann::json{{"name", "e" + std::to_string(n)}}.dump();
}

// Waits (bounded) for a condition another thread makes true.
template <typename Predicate>
bool Eventually(Predicate done) {
  // Gives up after 5000 sleeps of at least 1 ms, so five seconds or somewhat more; the call after
  // the loop catches a condition that came true during the last sleep.
  for (int i = 0; i < 5000; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

class AnalyticsOutboxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Console::SetQuiet(true);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Test name and process id keep runs in parallel processes apart. Leftovers under the same
    // name are removed first, because rows of an old outbox file would be added to the counts.
    dir_ = std::filesystem::temp_directory_path() /
           ("bs-outbox-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path File() const { return dir_ / "outbox.sqlite"; }

  // Records the events the host received, per service, in arrival order.
  static void Collect(ScriptedHttpClient& host, std::vector<std::string>& names, std::mutex& mutex,
                      const std::string& service) {
    // The handler keeps references to the list and the mutex, so both must outlive the uploader.
    // It runs away from the test's thread, hence the lock, and two services may share one list.
    host.On("/collect/" + service, [&names, &mutex](const platform::HttpRequest& request) {
      const auto batch = nlohmann::json::parse(request.body);
      std::lock_guard lock(mutex);
      for (const auto& event : batch.at("events")) names.push_back(event.at("name"));
      return ScriptedHttpClient::Status(200);
    });
  }

  // Retries after 1 to 4 ms and idle rounds of 2 ms fit many times into the bound of Eventually.
  static AnalyticsUploader::Options Fast() {
    AnalyticsUploader::Options options;
    options.minBackoffSeconds = 0.001;
    options.maxBackoffSeconds = 0.004;
    options.idleSeconds = 0.002;
    return options;
  }

  std::filesystem::path dir_;
};

TEST_F(AnalyticsOutboxTest, KeepsEventsPerServiceInOrderUntilRemoved) {
  AnalyticsOutbox outbox(File());
  ASSERT_TRUE(outbox.Ok());
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(outbox.Enqueue("firebase", Event(i)));
  ASSERT_TRUE(outbox.Enqueue("adjust", Event(9)));
  const auto rows = outbox.Peek("firebase", 10);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].payload, Event(0));
  EXPECT_EQ(rows[2].payload, Event(2));
  // The id is an upper bound, not a single row: removing the middle one of three takes the first
  // with it and leaves one. The other service's row is untouched.
  outbox.Remove("firebase", rows[1].id);
  EXPECT_EQ(outbox.Count("firebase"), 1u);
  EXPECT_EQ(outbox.Count("adjust"), 1u);
  EXPECT_EQ(outbox.Count(), 2u);
}

TEST_F(AnalyticsOutboxTest, AFullOutboxDropsTheOldestAndSaysSoOnce) {
  engine::Console::Capture log;
  // Room for 5: of the events 0 to 7, the first three are pushed out, which leaves 3 to 7 with
  // event 3 as the oldest. Enqueue still returns true when it has to drop, and three drops give
  // one warning.
  AnalyticsOutbox outbox(File(), AnalyticsOutbox::Options{5});
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(outbox.Enqueue("facebook", Event(i)));
  EXPECT_EQ(outbox.Count(), 5u);
  EXPECT_EQ(outbox.Dropped(), 3u);
  EXPECT_EQ(outbox.Peek("facebook", 1).at(0).payload, Event(3));
  EXPECT_EQ(log.Count(engine::Console::Kind::Warning), 1u);
}

TEST_F(AnalyticsOutboxTest, WithoutConsentNothingIsKept) {
  AnalyticsOutbox outbox(File());
  ASSERT_TRUE(outbox.Enqueue("facebook", Event(1)));
  outbox.SetConsent(false);
  EXPECT_EQ(outbox.Count(), 0u);
  EXPECT_FALSE(outbox.Enqueue("facebook", Event(2)));
  // A second outbox on the same file counts what is stored there, not what the first one holds in
  // memory.
  EXPECT_EQ(AnalyticsOutbox(File()).Count(), 0u) << "nothing left on disk either";
}

TEST_F(AnalyticsOutboxTest, WithoutConsentTheUploaderSendsNothing) {
  AnalyticsOutbox outbox(File());
  ASSERT_TRUE(outbox.Enqueue("facebook", Event(1)));
  auto host = std::make_shared<ScriptedHttpClient>();
  {
    AnalyticsUploader uploader(outbox, host, Fast());
    // This stops the sending alone: the row stays in the outbox, whereas SetConsent(false) on the
    // outbox deletes what it holds.
    uploader.SetEnabled(false);
    // Several idle rounds of the uploader pass; it must not have sent the row.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  EXPECT_EQ(host->Count("/collect/facebook"), 0);
  EXPECT_EQ(outbox.Count(), 1u);
}

TEST_F(AnalyticsOutboxTest, EventsEnqueuedByAKilledProcessAreUploadedAfterwards) {
  // The fork comes before this test opens an outbox or starts an uploader, so the child inherits
  // neither. Both processes use the same path, since SetUp chose it before the fork.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    AnalyticsOutbox outbox(File());
    // Results are not checked in the child; a lost event shows up in the parent's count of 40.
    // SIGKILL runs no destructors, so each row must already be stored when Enqueue returns.
    for (int i = 0; i < 40; ++i) outbox.Enqueue(i % 2 == 0 ? "firebase" : "adjust", Event(i));
    ::kill(::getpid(), SIGKILL);  // no upload, no orderly close
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  AnalyticsOutbox outbox(File());
  ASSERT_EQ(outbox.Count(), 40u);
  auto host = std::make_shared<ScriptedHttpClient>();
  std::vector<std::string> names;
  std::mutex mutex;
  Collect(*host, names, mutex, "firebase");
  Collect(*host, names, mutex, "adjust");
  AnalyticsUploader uploader(outbox, host, Fast());
  uploader.Wake();
  ASSERT_TRUE(Eventually([&] { return outbox.Count() == 0; }));
  // The uploader is still running, so the list is read under the lock. Being declared after the
  // uploader, the lock is released before the uploader's destructor runs and cannot hold up a
  // handler.
  std::lock_guard lock(mutex);
  EXPECT_EQ(names.size(), 40u);
}

TEST_F(AnalyticsOutboxTest, AHostDownForAWhileLosesNothing) {
  AnalyticsOutbox outbox(File());
  auto host = std::make_shared<ScriptedHttpClient>();
  std::vector<std::string> names;
  std::mutex mutex;
  Collect(*host, names, mutex, "gameanalytics");
  // Offline before the uploader exists, so that no event can slip out before the count of 25 is
  // checked.
  host->SetOffline(true);
  AnalyticsUploader uploader(outbox, host, Fast());
  for (int i = 0; i < 25; ++i) ASSERT_TRUE(outbox.Enqueue("gameanalytics", Event(i)));
  ASSERT_TRUE(Eventually([&] { return uploader.Failures() >= 3; }));
  EXPECT_EQ(outbox.Count(), 25u);
  host->SetOffline(false);
  ASSERT_TRUE(Eventually([&] { return outbox.Count() == 0; }));
  std::lock_guard lock(mutex);
  ASSERT_EQ(names.size(), 25u);
  // With exactly 25 names in order, the failed attempts have neither lost, repeated nor reordered
  // an event.
  for (int i = 0; i < 25; ++i) EXPECT_EQ(names[i], "e" + std::to_string(i));
}

TEST_F(AnalyticsOutboxTest, RefusedBatchesAreSplitAndOnlyTheEventAtFaultIsDropped) {
  struct Case {
    int status;  // what the host answers to any batch holding the bad event or over 2 events
    bool tooLarge;
  };
  // With 400, only batches holding e2 are refused. With 413, batches of three or more are refused
  // whatever they hold, and one with e2 even when it is alone, so splitting must go down to single
  // events before e2 is given up.
  for (const Case c : {Case{400, false}, Case{413, true}}) {
    // Both cases share the test's directory, so the second starts by deleting the first one's
    // file; the first outbox is already destroyed by then.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    AnalyticsOutbox outbox(File());
    auto host = std::make_shared<ScriptedHttpClient>();
    std::vector<std::string> names;
    std::mutex mutex;
    host->On("/collect/adjust", [&, c](const platform::HttpRequest& request) {
      const auto batch = nlohmann::json::parse(request.body);
      const auto& events = batch.at("events");
      if (c.tooLarge && events.size() > 2) return ScriptedHttpClient::Status(413);
      for (const auto& event : events) {
        if (event.at("name") == "e2") return ScriptedHttpClient::Status(c.status);
      }
      std::lock_guard lock(mutex);
      // Names are recorded only once the whole batch has passed, so a refused batch leaves no
      // trace and the final list shows each good event arriving once.
      for (const auto& event : events) names.push_back(event.at("name"));
      return ScriptedHttpClient::Status(200);
    });
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(outbox.Enqueue("adjust", Event(i)));
    AnalyticsUploader uploader(outbox, host, Fast());
    uploader.Wake();
    ASSERT_TRUE(Eventually([&] { return outbox.Count() == 0; })) << c.status;
    EXPECT_EQ(uploader.Rejected(), 1u) << c.status;
    std::lock_guard lock(mutex);
    EXPECT_EQ(names, (std::vector<std::string>{"e0", "e1", "e3", "e4"})) << c.status;
  }
}

}  // namespace

TEST_F(AnalyticsOutboxTest, StoppingCancelsTheRequestUnderWayAndKeepsItsRowsForTheNextRun) {
  // Declared outside the block so that it can still be asked about the cancel after the uploader
  // and then the outbox have been destroyed.
  auto host = std::make_shared<testing_support::SilentHttpClient>();
  {
    AnalyticsOutbox outbox(File());
    for (int i = 0; i < 12; ++i) ASSERT_TRUE(outbox.Enqueue("firebase", Event(i)));
    AnalyticsUploader uploader(outbox, host, Fast());
    uploader.Wake();
    // Makes sure that a request is really under way when the block ends; otherwise there might be
    // nothing to cancel.
    host->WaitForARequest();
  }
  EXPECT_TRUE(host->ReleasedByCancel());

  AnalyticsOutbox reopened(File());
  const auto rows = reopened.Peek("firebase", 100);
  // The cancelled request got no answer that accepts its rows, so all twelve must still be stored,
  // in their order.
  ASSERT_EQ(rows.size(), 12u);
  EXPECT_EQ(rows.front().payload, Event(0));
  EXPECT_EQ(rows.back().payload, Event(11));
}
