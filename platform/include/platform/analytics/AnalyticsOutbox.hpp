#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// The durable queue of analytics events waiting for upload: one SQLite file in the data folder
// (WAL journal), one row per event with its service and its JSON wire form.
//
// An enqueued event is committed before Enqueue returns, so neither a killed process nor an
// offline spell loses it; a row leaves only through Remove, which the uploader calls after the
// host acknowledged its batch. The queue holds at most `maxRows`: past that the oldest rows go
// first, counted in Dropped() and logged once per outbox.
//
// Without consent the outbox keeps nothing: SetConsent(false) empties it and Enqueue drops.
//
// Thread-safe: the main thread enqueues while the uploader reads and removes on its own thread.
// A file that cannot be opened is logged; the outbox then keeps nothing (Ok() is false).
class AnalyticsOutbox {
 public:
  struct Row {
    std::int64_t id = 0;
    std::string service;
    std::string payload;
  };
  struct Options {
    std::size_t maxRows = 20000;
    // false (the default): WAL with synchronous=NORMAL: a commit is in the journal before Enqueue
    // returns, so a killed or crashed process loses nothing; only a power cut can take the last
    // commits since the journal was last synced. true: synchronous=FULL, every commit is synced
    // to the disk too, at the price of a disk flush (milliseconds) per event on the main thread.
    bool syncEveryCommit = false;
  };

  static constexpr std::string_view kFileName = "analytics-outbox.sqlite";

  AnalyticsOutbox(const std::filesystem::path& file, Options options);
  explicit AnalyticsOutbox(const std::filesystem::path& file) : AnalyticsOutbox(file, Options{}) {}
  ~AnalyticsOutbox();
  AnalyticsOutbox(const AnalyticsOutbox&) = delete;
  AnalyticsOutbox& operator=(const AnalyticsOutbox&) = delete;

  bool Ok() const { return db_ != nullptr; }

  // Stores one event for `service`; false when it was not kept (no consent, no file, a failed
  // write, which is logged).
  bool Enqueue(std::string_view service, std::string_view payloadJson);
  // The oldest `limit` rows of `service`, oldest first.
  std::vector<Row> Peek(std::string_view service, std::size_t limit);
  // Removes the rows of `service` up to and including `lastId`.
  void Remove(std::string_view service, std::int64_t lastId);
  std::size_t Count();
  std::size_t Count(std::string_view service);
  // Moves the journal into the database file (PASSIVE: never waits for, nor blocks, an Enqueue).
  // The uploader calls it after removing rows, so the main thread's commits never pay for a
  // checkpoint's disk sync.
  void Checkpoint();

  void SetConsent(bool granted);
  bool Consent() const { return consent_; }
  std::uint64_t Dropped() const { return dropped_; }

  // Called (on the enqueuing thread) after each stored event; the uploader's wake-up.
  void SetOnEnqueued(std::function<void()> listener);

 private:
  bool Exec(const char* sql);
  void Close();
  void TrimLocked();

  std::mutex mutex_;
  sqlite3* db_ = nullptr;
  std::mutex checkpointMutex_;
  sqlite3* checkpointer_ = nullptr;  // a connection of its own, for Checkpoint
  sqlite3_stmt* insert_ = nullptr;
  sqlite3_stmt* peek_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* count_ = nullptr;
  sqlite3_stmt* countService_ = nullptr;
  sqlite3_stmt* trim_ = nullptr;
  Options options_;
  std::size_t rows_ = 0;
  std::atomic<bool> consent_{true};
  std::uint64_t dropped_ = 0;
  bool droppedLogged_ = false;
  std::function<void()> onEnqueued_;
};

// Stores `payload` as compact JSON for `service` into `outbox` (null: nowhere). Invalid UTF-8 in a
// text is replaced, never a reason to lose the event.
bool Enqueue(AnalyticsOutbox* outbox, std::string_view service, const nlohmann::json& payload);

}  // namespace platform
