/*
 * Stores analytics events in a SQLite table until they are removed, so they survive a restart.
 * Enqueue appends a JSON payload under a service name, Peek reads a service's oldest rows, and
 * Remove deletes up to the last id the reader has handled. One mutex guards the main connection,
 * its prepared statements, the consent flag and the cached row count; checkpoints use a second
 * connection with its own mutex. If the database cannot be opened or prepared, db_ stays null and
 * events are refused.
 */
#include "platform/analytics/AnalyticsOutbox.hpp"

#include <sqlite3.h>

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Console.hpp"

namespace platform {

namespace {

bool Prepare(sqlite3* db, const char* sql, sqlite3_stmt** out) {
  if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK) {
    return true;
  }
  engine::Console::Error(std::string("Analytics outbox: ") + sqlite3_errmsg(db));
  return false;
}

// SQLITE_STATIC makes SQLite keep the caller's pointer instead of copying, so the text must
// outlive the step. Callers clear the bindings afterwards so that no stale pointer remains.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

}  // namespace

AnalyticsOutbox::AnalyticsOutbox(const std::filesystem::path& file, Options options)
    : options_(options) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (sqlite3_open_v2(file.string().c_str(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    engine::Console::Error("Analytics outbox: cannot open " + file.string());
    // SQLite usually hands back a handle even when opening fails, and that handle still has to be
    // closed.
    sqlite3_close(db_);
    db_ = nullptr;
    return;
  }
  sqlite3_busy_timeout(db_, 2000);
  // The chain stops at the first failure, and its order matters: the table must exist before the
  // index and the statements that name it. Automatic checkpoints are off so that a commit in
  // Enqueue does not pay for copying the WAL into the database; Checkpoint does that.
  const bool ready =
      Exec("PRAGMA journal_mode=WAL") && Exec("PRAGMA wal_autocheckpoint=0") &&
      Exec(options_.syncEveryCommit ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL") &&
      Exec(
          "CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY AUTOINCREMENT, service "
          "TEXT NOT NULL, payload TEXT NOT NULL)") &&
      Exec("CREATE INDEX IF NOT EXISTS events_by_service ON events(service, id)") &&
      Prepare(db_, "INSERT INTO events(service, payload) VALUES(?1, ?2)", &insert_) &&
      Prepare(db_, "SELECT id, service, payload FROM events WHERE service=?1 ORDER BY id LIMIT ?2",
              &peek_) &&
      Prepare(db_, "DELETE FROM events WHERE service=?1 AND id<=?2", &remove_) &&
      Prepare(db_, "SELECT COUNT(*) FROM events", &count_) &&
      Prepare(db_, "SELECT COUNT(*) FROM events WHERE service=?1", &countService_) &&
      Prepare(db_, "DELETE FROM events WHERE id IN (SELECT id FROM events ORDER BY id LIMIT ?1)",
              &trim_);
  if (!ready) {
    Close();
    return;
  }
  if (sqlite3_open_v2(file.string().c_str(), &checkpointer_, SQLITE_OPEN_READWRITE, nullptr) !=
      SQLITE_OK) {
    sqlite3_close(checkpointer_);
    checkpointer_ = nullptr;
  }
  // Rows left by an earlier run are counted once. After that rows_ follows the inserts and
  // deletes, so Count() needs no query.
  if (sqlite3_step(count_) == SQLITE_ROW)
    rows_ = static_cast<std::size_t>(sqlite3_column_int64(count_, 0));
  sqlite3_reset(count_);
}

AnalyticsOutbox::~AnalyticsOutbox() {
  Close();
}

// Statements go first, because sqlite3_close refuses a connection that still has some. Pointers
// are reset, so the destructor can call this again after a failed constructor.
void AnalyticsOutbox::Close() {
  for (sqlite3_stmt* statement : {insert_, peek_, remove_, count_, countService_, trim_}) {
    sqlite3_finalize(statement);
  }
  insert_ = peek_ = remove_ = count_ = countService_ = trim_ = nullptr;
  if (checkpointer_ != nullptr) sqlite3_close(checkpointer_);
  checkpointer_ = nullptr;
  if (db_ != nullptr) sqlite3_close(db_);
  db_ = nullptr;
}

bool AnalyticsOutbox::Exec(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  engine::Console::Error(std::string("Analytics outbox: ") + (message ? message : "error"));
  sqlite3_free(message);
  return false;
}

bool AnalyticsOutbox::Enqueue(std::string_view service, std::string_view payloadJson) {
  // The listener is copied under the lock but called after it is released, so it may call back
  // into the outbox without deadlocking.
  std::function<void()> listener;
  {
    std::lock_guard lock(mutex_);
    if (db_ == nullptr || !consent_) return false;
    BindText(insert_, 1, service);
    BindText(insert_, 2, payloadJson);
    const int status = sqlite3_step(insert_);
    sqlite3_reset(insert_);
    sqlite3_clear_bindings(insert_);
    if (status != SQLITE_DONE) {
      engine::Console::Error(std::string("Analytics outbox: event not stored: ") +
                             sqlite3_errmsg(db_));
      return false;
    }
    ++rows_;
    if (rows_ > options_.maxRows) TrimLocked();
    listener = onEnqueued_;
  }
  if (listener) listener();
  return true;
}

// The caller holds mutex_ and has checked that rows_ exceeds maxRows; otherwise the unsigned
// subtraction would wrap. With maxRows 1000 and rows_ 1001, excess is 1 and the row with the
// lowest id goes, whatever its service.
void AnalyticsOutbox::TrimLocked() {
  const std::size_t excess = rows_ - options_.maxRows;
  sqlite3_bind_int64(trim_, 1, static_cast<sqlite3_int64>(excess));
  const int status = sqlite3_step(trim_);
  sqlite3_reset(trim_);
  if (status != SQLITE_DONE) return;
  const auto removed = static_cast<std::size_t>(sqlite3_changes(db_));
  rows_ -= removed;
  dropped_ += removed;
  if (!droppedLogged_) {
    droppedLogged_ = true;
    engine::Console::Warning("Analytics outbox full (" + std::to_string(options_.maxRows) +
                             " events): dropping the oldest events");
  }
}

// Reading does not delete, so a batch whose delivery failed is returned again by the next call.
std::vector<AnalyticsOutbox::Row> AnalyticsOutbox::Peek(std::string_view service,
                                                        std::size_t limit) {
  std::vector<Row> rows;
  std::lock_guard lock(mutex_);
  if (db_ == nullptr) return rows;
  BindText(peek_, 1, service);
  sqlite3_bind_int64(peek_, 2, static_cast<sqlite3_int64>(limit));
  while (sqlite3_step(peek_) == SQLITE_ROW) {
    Row row;
    row.id = sqlite3_column_int64(peek_, 0);
    row.service = reinterpret_cast<const char*>(sqlite3_column_text(peek_, 1));
    row.payload = reinterpret_cast<const char*>(sqlite3_column_text(peek_, 2));
    rows.push_back(std::move(row));
  }
  sqlite3_reset(peek_);
  sqlite3_clear_bindings(peek_);
  return rows;
}

// The id bound spares events queued after the Peek: if it returned ids 3, 5 and 9, Remove with 9
// leaves a later 12, as well as other services' rows below 9.
void AnalyticsOutbox::Remove(std::string_view service, std::int64_t lastId) {
  std::lock_guard lock(mutex_);
  if (db_ == nullptr) return;
  BindText(remove_, 1, service);
  sqlite3_bind_int64(remove_, 2, lastId);
  if (sqlite3_step(remove_) == SQLITE_DONE) {
    const auto removed = static_cast<std::size_t>(sqlite3_changes(db_));
    rows_ = removed > rows_ ? 0 : rows_ - removed;
  }
  sqlite3_reset(remove_);
  sqlite3_clear_bindings(remove_);
}

std::size_t AnalyticsOutbox::Count() {
  std::lock_guard lock(mutex_);
  return rows_;
}

std::size_t AnalyticsOutbox::Count(std::string_view service) {
  std::lock_guard lock(mutex_);
  if (db_ == nullptr) return 0;
  BindText(countService_, 1, service);
  std::size_t count = 0;
  if (sqlite3_step(countService_) == SQLITE_ROW) {
    count = static_cast<std::size_t>(sqlite3_column_int64(countService_, 0));
  }
  sqlite3_reset(countService_);
  sqlite3_clear_bindings(countService_);
  return count;
}

// Does not take mutex_, so Enqueue can go on meanwhile. Passive mode copies what it can without
// waiting for readers or writers.
void AnalyticsOutbox::Checkpoint() {
  std::lock_guard lock(checkpointMutex_);
  if (checkpointer_ == nullptr) return;
  sqlite3_wal_checkpoint_v2(checkpointer_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

// Withdrawing consent also deletes the waiting events, under the same lock, so no Enqueue can slip
// in between.
void AnalyticsOutbox::SetConsent(bool granted) {
  std::lock_guard lock(mutex_);
  consent_ = granted;
  if (!granted && db_ != nullptr && Exec("DELETE FROM events")) rows_ = 0;
}

void AnalyticsOutbox::SetOnEnqueued(std::function<void()> listener) {
  std::lock_guard lock(mutex_);
  onEnqueued_ = std::move(listener);
}

bool Enqueue(AnalyticsOutbox* outbox, std::string_view service, const nlohmann::json& payload) {
  if (outbox == nullptr) return false;
  // The replace handler puts U+FFFD in place of invalid UTF-8, where the default would throw.
  return outbox->Enqueue(service,
                         payload.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace platform
