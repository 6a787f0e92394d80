#include "engine/platform/PrefStore.hpp"

#include <sqlite3.h>

#include <array>
#include <cassert>
#include <climits>
#include <optional>
#include <system_error>
#include <utility>
#include <variant>

#include "engine/core/Console.hpp"

namespace engine {
namespace {

// Stored in the `type` column; never renumber, existing files depend on it.
enum class ValueType : int { Int = 0, Float = 1, String = 2 };

struct DatabaseCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Leaves a prepared statement reusable however the caller's use of it ended.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
  ~StatementUse() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;
  sqlite3_stmt* get() const { return statement_; }

 private:
  sqlite3_stmt* statement_;
};

// Fixed SQL only: keys and values always travel as bound parameters.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " value NOT NULL"
    ") WITHOUT ROWID";
constexpr const char* kSelect = "SELECT type, value FROM prefs WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
constexpr const char* kCheckpoint = "PRAGMA wal_checkpoint(PASSIVE)";

struct OpenFailure {
  int code;
  std::string message;
  // True when the file itself is bad (not a database, or corrupt), as opposed to a file that
  // cannot be reached (permissions, locks, I/O).
  bool Damaged() const {
    const int primary = code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
  }
};

struct Connection {
  Database db;
  Statement select;
  Statement upsert;
  Statement remove;
  Statement removeAll;
};

std::optional<OpenFailure> Exec(sqlite3* db, const char* sql) {
  char* error = nullptr;
  const int code = sqlite3_exec(db, sql, nullptr, nullptr, &error);
  if (code == SQLITE_OK) return std::nullopt;
  OpenFailure failure{sqlite3_extended_errcode(db), error ? error : sqlite3_errstr(code)};
  sqlite3_free(error);
  return failure;
}

std::optional<OpenFailure> Prepare(sqlite3* db, const char* sql, Statement& out) {
  sqlite3_stmt* raw = nullptr;
  const int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  out.reset(raw);
  if (code == SQLITE_OK) return std::nullopt;
  return OpenFailure{sqlite3_extended_errcode(db), sqlite3_errmsg(db)};
}

// Runs the structural check; anything but a single "ok" row counts as corruption.
std::optional<OpenFailure> QuickCheck(sqlite3* db) {
  Statement check;
  if (auto failure = Prepare(db, "PRAGMA quick_check(1)", check)) return failure;
  const int code = sqlite3_step(check.get());
  if (code != SQLITE_ROW) return OpenFailure{sqlite3_extended_errcode(db), sqlite3_errmsg(db)};
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
  const std::string result = text ? text : "";
  if (result == "ok") return std::nullopt;
  return OpenFailure{SQLITE_CORRUPT, result};
}

std::variant<Connection, OpenFailure> Connect(const std::string& location, bool durable) {
  Connection connection;
  sqlite3* raw = nullptr;
  const int code =
      sqlite3_open_v2(location.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  connection.db.reset(raw);
  if (code != SQLITE_OK) {
    return OpenFailure{code, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code)};
  }
  sqlite3_extended_result_codes(raw, 1);
  if (durable) {
    if (auto failure = Exec(raw, "PRAGMA journal_mode = WAL")) return *failure;
    if (auto failure = Exec(raw, "PRAGMA synchronous = FULL")) return *failure;
  }
  if (auto failure = Exec(raw, kSchema)) return *failure;
  if (auto failure = QuickCheck(raw)) return *failure;
  if (auto failure = Prepare(raw, kSelect, connection.select)) return *failure;
  if (auto failure = Prepare(raw, kUpsert, connection.upsert)) return *failure;
  if (auto failure = Prepare(raw, kDelete, connection.remove)) return *failure;
  if (auto failure = Prepare(raw, kDeleteAll, connection.removeAll)) return *failure;
  return connection;
}

// Moves the damaged file and its journal aside; the shared-memory index is rebuilt by SQLite.
void SetAside(const std::filesystem::path& file) {
  const std::string base = file.string();
  const std::string bad = base + std::string(PrefStore::kDamagedSuffix);
  std::error_code error;
  std::filesystem::rename(base, bad, error);
  if (error) Console::Error("PrefStore: cannot move " + base + " aside: " + error.message());
  std::error_code ignored;
  if (std::filesystem::exists(base + "-wal", ignored)) {
    std::filesystem::rename(base + "-wal", bad + "-wal", ignored);
  }
  std::filesystem::remove(base + "-shm", ignored);
}

void BindKey(sqlite3_stmt* statement, std::string_view key) {
  assert(key.size() <= static_cast<std::size_t>(INT_MAX));
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

}  // namespace

struct PrefStore::Impl {
  std::filesystem::path file;
  Connection connection;
  bool persistent = false;
  bool fullSync = true;  // as the connection is opened

  sqlite3* db() const { return connection.db.get(); }

  void Fail(std::string_view action, std::string_view key) const {
    Console::Error("PrefStore: cannot " + std::string(action) + " \"" + std::string(key) +
                   "\": " + sqlite3_errmsg(db()));
  }

  // Binds type and key; the caller binds the value (?3) and calls Commit.
  sqlite3_stmt* BeginSet(std::string_view key, ValueType type) {
    sqlite3_stmt* statement = connection.upsert.get();
    BindKey(statement, key);
    sqlite3_bind_int(statement, 2, static_cast<int>(type));
    return statement;
  }

  void Commit(std::string_view key, Durability durability = Durability::Synced) {
    SyncCommits(durability == Durability::Synced);
    StatementUse use(connection.upsert.get());
    if (sqlite3_step(use.get()) != SQLITE_DONE) Fail("store", key);
  }

  // Full sync flushes the journal at every commit (and with it every deferred commit before);
  // normal sync leaves the flush to the next full one or a checkpoint. Switched only on a change.
  void SyncCommits(bool full) {
    if (!persistent || full == fullSync) return;
    if (auto failure =
            Exec(db(), full ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL")) {
      Console::Error("PrefStore: cannot change the sync mode: " + failure->message);
      return;
    }
    fullSync = full;
  }

  // Steps the lookup for `key`; on a row of `type` calls `read` with the statement.
  template <typename Read>
  bool Lookup(std::string_view key, std::optional<ValueType> type, Read&& read) const {
    StatementUse use(connection.select.get());
    BindKey(use.get(), key);
    const int code = sqlite3_step(use.get());
    if (code == SQLITE_DONE) return false;
    if (code != SQLITE_ROW) {
      Fail("read", key);
      return false;
    }
    if (type && sqlite3_column_int(use.get(), 0) != static_cast<int>(*type)) return false;
    return read(use.get());
  }
};

PrefStore::PrefStore(const std::filesystem::path& folder) : impl_(std::make_unique<Impl>()) {
  impl_->file = folder / std::string(kFileName);
  std::error_code error;
  std::filesystem::create_directories(folder, error);

  auto result = Connect(impl_->file.string(), true);
  if (auto* failure = std::get_if<OpenFailure>(&result); failure && failure->Damaged()) {
    // The failed connection is already closed, so the file can be moved.
    Console::Error("PrefStore: " + impl_->file.string() + " is damaged (" + failure->message +
                   "); moving it to " + std::string(kFileName) + std::string(kDamagedSuffix) +
                   " and starting with empty preferences");
    SetAside(impl_->file);
    result = Connect(impl_->file.string(), true);
  }
  if (auto* failure = std::get_if<OpenFailure>(&result)) {
    Console::Error("PrefStore: cannot open " + impl_->file.string() + " (" + failure->message +
                   "); preferences are kept in memory for this run");
    result = Connect(":memory:", false);
    assert(std::holds_alternative<Connection>(result));
    impl_->persistent = false;
  } else {
    impl_->persistent = true;
  }
  impl_->connection = std::move(std::get<Connection>(result));
}

PrefStore::~PrefStore() = default;

void PrefStore::SetInt(std::string_view key, std::int32_t value, Durability durability) {
  sqlite3_stmt* statement = impl_->BeginSet(key, ValueType::Int);
  sqlite3_bind_int(statement, 3, value);
  impl_->Commit(key, durability);
}

std::int32_t PrefStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  std::int32_t value = defaultValue;
  impl_->Lookup(key, ValueType::Int, [&value](sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) return false;
    value = sqlite3_column_int(row, 1);
    return true;
  });
  return value;
}

void PrefStore::SetFloat(std::string_view key, float value) {
  sqlite3_stmt* statement = impl_->BeginSet(key, ValueType::Float);
  sqlite3_bind_double(statement, 3, static_cast<double>(value));
  impl_->Commit(key);
}

float PrefStore::GetFloat(std::string_view key, float defaultValue) const {
  float value = defaultValue;
  impl_->Lookup(key, ValueType::Float, [&value](sqlite3_stmt* row) {
    const int columnType = sqlite3_column_type(row, 1);
    if (columnType != SQLITE_FLOAT && columnType != SQLITE_INTEGER) return false;
    value = static_cast<float>(sqlite3_column_double(row, 1));
    return true;
  });
  return value;
}

void PrefStore::SetString(std::string_view key, std::string_view value) {
  assert(value.size() <= static_cast<std::size_t>(INT_MAX));
  sqlite3_stmt* statement = impl_->BeginSet(key, ValueType::String);
  sqlite3_bind_text(statement, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  impl_->Commit(key);
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
  std::string value(defaultValue);
  impl_->Lookup(key, ValueType::String, [&value](sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 1) != SQLITE_TEXT) return false;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
    value.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 1)));
    return true;
  });
  return value;
}

bool PrefStore::HasKey(std::string_view key) const {
  return impl_->Lookup(key, std::nullopt, [](sqlite3_stmt*) { return true; });
}

void PrefStore::DeleteKey(std::string_view key) {
  impl_->SyncCommits(true);
  StatementUse use(impl_->connection.remove.get());
  BindKey(use.get(), key);
  if (sqlite3_step(use.get()) != SQLITE_DONE) impl_->Fail("delete", key);
}

void PrefStore::DeleteAll() {
  impl_->SyncCommits(true);
  StatementUse use(impl_->connection.removeAll.get());
  if (sqlite3_step(use.get()) != SQLITE_DONE) {
    Console::Error(std::string("PrefStore: cannot delete all keys: ") +
                   sqlite3_errmsg(impl_->db()));
  }
}

void PrefStore::Save() {
  if (!impl_->persistent) return;
  // The checkpoint flushes the journal first, deferred writes included.
  impl_->SyncCommits(true);
  if (auto failure = Exec(impl_->db(), kCheckpoint)) {
    Console::Error("PrefStore: cannot checkpoint " + impl_->file.string() + ": " +
                   failure->message);
  }
}

const std::filesystem::path& PrefStore::FilePath() const {
  return impl_->file;
}

bool PrefStore::IsPersistent() const {
  return impl_->persistent;
}

namespace {
std::unique_ptr<PrefStore>& SharedStore() {
  static std::unique_ptr<PrefStore> store;
  return store;
}
}  // namespace

PrefStore& PrefStore::Open(const std::filesystem::path& folder) {
  std::unique_ptr<PrefStore>& store = SharedStore();
  store.reset();  // close the old file before a new one may open the same path
  store = std::make_unique<PrefStore>(folder);
  return *store;
}

PrefStore& PrefStore::Instance() {
  assert(SharedStore() && "PrefStore::Open must run before PrefStore::Instance");
  return *SharedStore();
}

bool PrefStore::IsOpen() {
  return SharedStore() != nullptr;
}

void PrefStore::Close() {
  SharedStore().reset();
}

}  // namespace engine
