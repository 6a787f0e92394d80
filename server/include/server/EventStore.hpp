#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace services {

// The collected analytics events: one SQLite table, one row per event (id, service, received
// time, the event's JSON text). The database runs in WAL mode with full sync, so a batch whose
// Append returned true is on disk and survives a crash of the host or the machine. Every
// statement is prepared, with the values bound. Thread-safe: one connection behind a mutex.
class EventStore {
 public:
  struct NameCount {
    std::string name;
    std::int64_t count = 0;
  };
  struct StoredEvent {
    std::int64_t id = 0;
    // Milliseconds since the Unix epoch, by the host's clock.
    std::int64_t receivedAtMs = 0;
    std::string payload;
  };

  // Opens (and creates when missing) the database file; nullptr and `error` set when it cannot.
  static std::unique_ptr<EventStore> Open(const std::filesystem::path& file, std::string& error);
  ~EventStore();

  EventStore(const EventStore&) = delete;
  EventStore& operator=(const EventStore&) = delete;

  // Stores every payload of one batch in one transaction; true only once it is committed. On
  // false (with `error` set) nothing of the batch is stored.
  bool Append(std::string_view service, std::int64_t receivedAtMs,
              const std::vector<std::string>& payloads, std::string& error);

  // The number of events of `service` by their "name" member, most frequent first (ties by
  // name). Events without a text name count under "".
  std::vector<NameCount> CountsByName(std::string_view service);
  // The `limit` most recent events of `service`, newest first.
  std::vector<StoredEvent> Latest(std::string_view service, int limit);
  std::int64_t Count(std::string_view service);

 private:
  explicit EventStore(sqlite3* db);
  bool Prepare(std::string& error);

  std::mutex mutex_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;
  sqlite3_stmt* countsByName_ = nullptr;
  sqlite3_stmt* latest_ = nullptr;
  sqlite3_stmt* count_ = nullptr;
};

}  // namespace services
