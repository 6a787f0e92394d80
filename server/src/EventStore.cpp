/*
 * Keeps event payloads in a SQLite file and answers counts and latest events for one service. Open
 * sets the journal up and creates the table before it prepares the statements, since preparing
 * them needs the table. The calls that append and read share those statements, so each holds the
 * mutex throughout and releases its statement before it returns.
 */
#include "server/EventStore.hpp"

#include <sqlite3.h>

namespace services {
namespace {

// The index on (service, id) lets the latest events of one service be read in id order without a
// sort.
constexpr const char* kSchema[] = {
    "CREATE TABLE IF NOT EXISTS events ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " service TEXT NOT NULL,"
    " received_at_ms INTEGER NOT NULL,"
    " payload TEXT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS events_by_service ON events (service, id)",
};

// The message belongs to the connection's latest call, so this must run before another call
// replaces it. The handle is null when SQLite could not allocate it.
std::string Describe(sqlite3* db, const char* what) {
  return std::string(what) + ": " + (db != nullptr ? sqlite3_errmsg(db) : "out of memory");
}

// Runs one fixed statement to its end; its single-column text result (for pragmas) in `result`.
bool RunFixed(sqlite3* db, const char* sql, std::string& error, std::string* result = nullptr) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
    error = Describe(db, sql);
    return false;
  }
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    if (result != nullptr && sqlite3_column_count(statement) > 0) {
      const auto* text = sqlite3_column_text(statement, 0);
      *result = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    }
  }
  // Finalizing reports the failure of the last step again, so the message can still be read below.
  sqlite3_finalize(statement);
  if (rc != SQLITE_DONE) {
    error = Describe(db, sql);
    return false;
  }
  return true;
}

// Resets a statement for its next use and drops its bound values, whatever the last step gave.
void Release(sqlite3_stmt* statement) {
  // Reset returns the last step's error once more, so callers keep the code of the step itself.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view need not outlive the call.
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

}  // namespace

std::unique_ptr<EventStore> EventStore::Open(const std::filesystem::path& file,
                                             std::string& error) {
  sqlite3* db = nullptr;
  const int rc =
      sqlite3_open_v2(file.c_str(), &db,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
  // A failed open can still hand back a handle, which has to be closed; closing null does nothing.
  if (rc != SQLITE_OK) {
    error = Describe(db, ("cannot open " + file.string()).c_str());
    sqlite3_close(db);
    return nullptr;
  }
  // From here the store owns the connection, so each early return below closes it.
  std::unique_ptr<EventStore> store(new EventStore(db));
  // Set before the first statement, so a lock held by another connection is waited for up to 5
  // seconds.
  sqlite3_busy_timeout(db, 5000);
  std::string journalMode;
  if (!RunFixed(db, "PRAGMA journal_mode=WAL", error, &journalMode)) {
    return nullptr;
  }
  if (journalMode != "wal") {
    error = file.string() + ": the WAL journal is not available (journal mode " + journalMode + ")";
    return nullptr;
  }
  // In WAL mode FULL syncs the log at each commit, so a committed batch also survives a power
  // loss.
  if (!RunFixed(db, "PRAGMA synchronous=FULL", error)) {
    return nullptr;
  }
  for (const char* sql : kSchema) {
    if (!RunFixed(db, sql, error)) {
      return nullptr;
    }
  }
  if (!store->Prepare(error)) {
    return nullptr;
  }
  return store;
}

EventStore::EventStore(sqlite3* db) : db_(db) {}

// Statements go first: sqlite3_close refuses to close a connection that still has some. Finalizing
// null does nothing.
EventStore::~EventStore() {
  for (sqlite3_stmt* statement :
       {begin_, commit_, rollback_, insert_, countsByName_, latest_, count_}) {
    sqlite3_finalize(statement);
  }
  sqlite3_close(db_);
}

bool EventStore::Prepare(std::string& error) {
  // BEGIN IMMEDIATE takes the write lock at once, so waiting for another writer happens before the
  // first insert. The coalesce counts payloads without a name under an empty one.
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
      {&insert_, "INSERT INTO events (service, received_at_ms, payload) VALUES (?1, ?2, ?3)"},
      {&countsByName_,
       "SELECT coalesce(json_extract(payload, '$.name'), '') AS name, count(*) AS n FROM events"
       " WHERE service = ?1 GROUP BY name ORDER BY n DESC, name"},
      {&latest_,
       "SELECT id, received_at_ms, payload FROM events WHERE service = ?1 ORDER BY id DESC"
       " LIMIT ?2"},
      {&count_, "SELECT count(*) FROM events WHERE service = ?1"},
  };
  for (const auto& [slot, sql] : statements) {
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr) != SQLITE_OK) {
      error = Describe(db_, sql);
      return false;
    }
  }
  return true;
}

// Stores the whole batch in one transaction: if the third of five payloads fails, the first two
// are rolled back as well.
bool EventStore::Append(std::string_view service, std::int64_t receivedAtMs,
                        const std::vector<std::string>& payloads, std::string& error) {
  std::lock_guard lock(mutex_);
  const int begun = sqlite3_step(begin_);
  Release(begin_);
  if (begun != SQLITE_DONE) {
    error = Describe(db_, "cannot begin the batch");
    return false;
  }
  for (const std::string& payload : payloads) {
    // Release dropped the bindings of the previous pass, so service and time are bound again for
    // each payload.
    BindText(insert_, 1, service);
    sqlite3_bind_int64(insert_, 2, receivedAtMs);
    BindText(insert_, 3, payload);
    const int inserted = sqlite3_step(insert_);
    Release(insert_);
    if (inserted != SQLITE_DONE) {
      error = Describe(db_, "cannot store an event");
      // Runs after Describe, as it would replace the message. Without it the transaction would
      // stay open and the next BEGIN would fail.
      sqlite3_step(rollback_);
      Release(rollback_);
      return false;
    }
  }
  const int committed = sqlite3_step(commit_);
  Release(commit_);
  if (committed != SQLITE_DONE) {
    error = Describe(db_, "cannot commit the batch");
    // Some failed commits end the transaction themselves, others leave it open. Autocommit 0 means
    // it is still open and needs the rollback.
    if (sqlite3_get_autocommit(db_) == 0) {
      sqlite3_step(rollback_);
      Release(rollback_);
    }
    return false;
  }
  return true;
}

// The highest count comes first, and equal counts are ordered by name.
std::vector<EventStore::NameCount> EventStore::CountsByName(std::string_view service) {
  std::lock_guard lock(mutex_);
  std::vector<NameCount> counts;
  BindText(countsByName_, 1, service);
  while (sqlite3_step(countsByName_) == SQLITE_ROW) {
    const auto* name = sqlite3_column_text(countsByName_, 0);
    counts.push_back({name != nullptr ? reinterpret_cast<const char*>(name) : "",
                      sqlite3_column_int64(countsByName_, 1)});
  }
  Release(countsByName_);
  return counts;
}

// Newest first, by id and not by received time. SQLite takes a negative limit as no limit.
std::vector<EventStore::StoredEvent> EventStore::Latest(std::string_view service, int limit) {
  std::lock_guard lock(mutex_);
  std::vector<StoredEvent> events;
  BindText(latest_, 1, service);
  sqlite3_bind_int(latest_, 2, limit);
  while (sqlite3_step(latest_) == SQLITE_ROW) {
    // The pointer is valid only until the next step or reset, so the text is copied into the event
    // right away.
    const auto* payload = sqlite3_column_text(latest_, 2);
    events.push_back({sqlite3_column_int64(latest_, 0), sqlite3_column_int64(latest_, 1),
                      payload != nullptr ? reinterpret_cast<const char*>(payload) : ""});
  }
  Release(latest_);
  return events;
}

std::int64_t EventStore::Count(std::string_view service) {
  std::lock_guard lock(mutex_);
  BindText(count_, 1, service);
  // count(*) gives a row even when nothing matches, so the fallback 0 stands for a failed step.
  const std::int64_t count =
      sqlite3_step(count_) == SQLITE_ROW ? sqlite3_column_int64(count_, 0) : 0;
  Release(count_);
  return count;
}

}  // namespace services
