#include "engine/platform/PrefStore.hpp"

#include <sqlite3.h>

#include <cassert>
#include <climits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <variant>

#include "engine/core/Console.hpp"
#include "engine/core/FailureTally.hpp"
#include "engine/platform/Quarantine.hpp"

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
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
constexpr const char* kCheckpoint = "PRAGMA wal_checkpoint(PASSIVE)";

struct OpenFailure {
  int code;
  std::string message;
  // The file is a database, but its "prefs" table is not this store's.
  bool foreignLayout = false;
  // True when the file itself is bad (not a database, corrupt, or another layout), as opposed to
  // a file that cannot be reached or written (permissions, locks, I/O, a full disk).
  bool Damaged() const {
    const int primary = code & 0xFF;
    return foreignLayout || primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
  }
};

struct Connection {
  Database db;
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

OpenFailure ForeignLayout(std::string message) {
  return OpenFailure{SQLITE_ERROR, std::move(message), true};
}

// The "prefs" table must have exactly the columns key (the primary key), type and value: a file
// made by something else, or by another layout of this store, is not read as if it were ours.
std::optional<OpenFailure> CheckLayout(sqlite3* db) {
  Statement columns;
  if (auto failure = Prepare(db, "PRAGMA table_info(prefs)", columns)) return failure;
  std::set<std::string> names;
  bool keyIsPrimary = false;
  int code = SQLITE_ROW;
  while ((code = sqlite3_step(columns.get())) == SQLITE_ROW) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 1));
    const std::string column = name ? name : "";
    names.insert(column);
    if (column == "key") keyIsPrimary = sqlite3_column_int(columns.get(), 5) == 1;
  }
  if (code != SQLITE_DONE) return OpenFailure{sqlite3_extended_errcode(db), sqlite3_errmsg(db)};
  if (names.empty()) return std::nullopt;  // no table yet: nothing was ever saved
  if (names != std::set<std::string>{"key", "type", "value"} || !keyIsPrimary) {
    return ForeignLayout("its table \"prefs\" has another layout");
  }
  return std::nullopt;
}

// A statement that fails to compile against the schema means the schema is not ours.
std::optional<OpenFailure> PrepareOwn(sqlite3* db, const char* sql, Statement& out) {
  auto failure = Prepare(db, sql, out);
  if (failure && (failure->code & 0xFF) == SQLITE_ERROR) {
    return ForeignLayout("its table \"prefs\" has another layout (" + failure->message + ")");
  }
  return failure;
}

void Configure(sqlite3* db) {
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, PrefStore::kBusyTimeoutMs);
}

// A connection that can write the file, or why there is none.
std::variant<Connection, OpenFailure> ConnectForWriting(const std::string& location) {
  Connection connection;
  sqlite3* raw = nullptr;
  const int code =
      sqlite3_open_v2(location.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  connection.db.reset(raw);
  if (code != SQLITE_OK) {
    return OpenFailure{code, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code)};
  }
  Configure(raw);
  // SQLite quietly opens a file it may not write read-only.
  if (sqlite3_db_readonly(raw, "main") == 1) {
    return OpenFailure{SQLITE_READONLY, "the file is read-only"};
  }
  // Checked before anything is written, so that a file set aside keeps its bytes.
  if (auto failure = QuickCheck(raw)) return *failure;
  if (auto failure = CheckLayout(raw)) return *failure;
  if (auto failure = Exec(raw, "PRAGMA journal_mode = WAL")) return *failure;
  if (auto failure = Exec(raw, "PRAGMA synchronous = FULL")) return *failure;
  if (auto failure = Exec(raw, kSchema)) {
    if ((failure->code & 0xFF) == SQLITE_ERROR) return ForeignLayout(failure->message);
    return *failure;
  }
  if (auto failure = CheckLayout(raw)) return *failure;
  if (auto failure = PrepareOwn(raw, kUpsert, connection.upsert)) return *failure;
  if (auto failure = PrepareOwn(raw, kDelete, connection.remove)) return *failure;
  if (auto failure = PrepareOwn(raw, kDeleteAll, connection.removeAll)) return *failure;
  return connection;
}

// A connection that only reads: first through the normal locking (which needs the journal's
// index), then as an unchanging file, which needs nothing written at all (it does not see
// changes left in a journal that was never folded into the file after a crash).
std::variant<Database, OpenFailure> ConnectForReading(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    return OpenFailure{SQLITE_CANTOPEN, "no saved preferences"};
  }
  // A URI path: '%', '?' and '#' would be read as URI syntax, so they are escaped.
  std::string path;
  for (const char c : file.string()) {
    if (c == '%' || c == '?' || c == '#') {
      static constexpr char kHex[] = "0123456789ABCDEF";
      path += '%';
      path += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
      path += kHex[static_cast<unsigned char>(c) & 0xF];
    } else {
      path += c;
    }
  }
  OpenFailure last{SQLITE_CANTOPEN, "cannot be opened"};
  for (const char* options : {"?mode=ro", "?mode=ro&immutable=1"}) {
    sqlite3* raw = nullptr;
    const std::string uri = "file:" + path + options;
    const int code =
        sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    Database db(raw);
    if (code != SQLITE_OK) {
      last = OpenFailure{code, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code)};
      continue;
    }
    Configure(raw);
    if (auto failure = QuickCheck(raw)) {
      last = *failure;
      if (last.Damaged()) return last;
      continue;
    }
    if (auto failure = CheckLayout(raw)) {
      last = *failure;
      if (last.Damaged()) return last;
      continue;
    }
    return db;
  }
  return last;
}

// Moves the damaged file and its journal aside; the shared-memory index is rebuilt by SQLite.
bool SetAside(const std::filesystem::path& file) {
  std::string error;
  const bool moved = Quarantine::SetAside(file, {"-wal"}, &error).has_value();
  if (!moved) Console::Error("PrefStore: cannot move " + file.string() + " aside: " + error);
  std::error_code ignored;
  std::filesystem::remove(file.string() + "-shm", ignored);
  return moved;
}

void BindKey(sqlite3_stmt* statement, std::string_view key) {
  assert(key.size() <= static_cast<std::size_t>(INT_MAX));
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

// A stored value as the readers see it; monostate for a row no reader accepts (a value column of
// another type than its type tag says), which still counts as a key.
using Value = std::variant<std::monostate, std::int32_t, float, std::string>;

struct Entry {
  ValueType type;
  Value value;
};

using Values = std::map<std::string, Entry, std::less<>>;

Entry ReadRow(sqlite3_stmt* row) {
  const int type = sqlite3_column_int(row, 1);
  const int columnType = sqlite3_column_type(row, 2);
  Entry entry{static_cast<ValueType>(type), std::monostate()};
  if (type == static_cast<int>(ValueType::Int) && columnType == SQLITE_INTEGER) {
    entry.value = static_cast<std::int32_t>(sqlite3_column_int(row, 2));
  } else if (type == static_cast<int>(ValueType::Float) &&
             (columnType == SQLITE_FLOAT || columnType == SQLITE_INTEGER)) {
    entry.value = static_cast<float>(sqlite3_column_double(row, 2));
  } else if (type == static_cast<int>(ValueType::String) && columnType == SQLITE_TEXT) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
    entry.value =
        std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 2)));
  }
  return entry;
}

bool HasPrefsTable(sqlite3* db) {
  Statement find;
  if (Prepare(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", find)) {
    return false;
  }
  return sqlite3_step(find.get()) == SQLITE_ROW;
}

// Every row of the file; nullopt (with the reason) when they cannot all be read. A file without
// the table (a new, empty database) holds no values.
std::optional<Values> ReadAll(sqlite3* db, std::string& reason) {
  Statement select;
  if (auto failure = Prepare(db, "SELECT key, type, value FROM prefs", select)) {
    if (!HasPrefsTable(db)) return Values();
    reason = failure->message;
    return std::nullopt;
  }
  Values values;
  int code = SQLITE_ROW;
  while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
    const std::string name(key ? key : "",
                           static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 0)));
    values.insert_or_assign(name, ReadRow(select.get()));
  }
  if (code != SQLITE_DONE) {
    reason = sqlite3_errmsg(db);
    return std::nullopt;
  }
  return values;
}

constexpr std::string_view kSaveKind = "save preferences";

}  // namespace

struct PrefStore::Impl {
  std::filesystem::path file;
  Access access = Access::ReadWrite;
  Values values;
  // The writing connection; empty while the file cannot be written.
  Connection connection;
  bool fullSync = true;  // as the connection is opened
  // Keys whose value (or absence) has not reached the file; with `unsavedClear`, every key of the
  // file is to be deleted first.
  std::set<std::string, std::less<>> unsaved;
  bool unsavedClear = false;
  FailureTally failures{"PrefStore: "};

  sqlite3* db() const { return connection.db.get(); }
  bool Writable() const { return db() != nullptr; }
  bool Clean() const { return unsaved.empty() && !unsavedClear; }

  void Open() {
    std::error_code error;
    if (access == Access::ReadWrite) std::filesystem::create_directories(file.parent_path(), error);

    std::string cannotWrite;
    if (access == Access::ReadWrite) {
      auto result = ConnectForWriting(file.string());
      if (auto* failure = std::get_if<OpenFailure>(&result); failure && failure->Damaged()) {
        // The failed connection is already closed, so the file can be moved.
        Console::Error("PrefStore: " + file.string() + " is damaged (" + failure->message +
                       "); moving it to " + std::string(kFileName) + std::string(kDamagedSuffix) +
                       " and starting with empty preferences");
        SetAside(file);
        result = ConnectForWriting(file.string());
      }
      if (auto* connected = std::get_if<Connection>(&result)) {
        std::string reason;
        if (auto read = ReadAll(connected->db.get(), reason)) {
          values = std::move(*read);
          connection = std::move(*connected);
          return;
        }
        cannotWrite = "cannot be read: " + reason;
      } else {
        cannotWrite = std::get<OpenFailure>(result).message;
      }
    }

    // Read what can be read, without writing anything.
    std::string readState;
    auto reading = ConnectForReading(file);
    if (auto* failure = std::get_if<OpenFailure>(&reading); failure && failure->Damaged()) {
      if (access == Access::ReadWrite) {
        Console::Error("PrefStore: " + file.string() + " is damaged (" + failure->message +
                       "); moving it to " + std::string(kFileName) + std::string(kDamagedSuffix) +
                       " and starting with empty preferences");
        SetAside(file);
      }
      readState = "no saved values could be read";
    } else if (auto* db = std::get_if<Database>(&reading)) {
      std::string reason;
      if (auto read = ReadAll(db->get(), reason)) {
        values = std::move(*read);
        readState = "the " + std::to_string(values.size()) + " saved values are read";
      } else {
        readState = "no saved values could be read (" + reason + ")";
      }
    } else {
      readState = "no saved values could be read (" + std::get<OpenFailure>(reading).message + ")";
    }
    if (access == Access::ReadWrite) {
      failures.Fail(kSaveKind, "PrefStore: cannot write " + file.string() + " (" + cannotWrite +
                                   "); progress cannot be saved for now: " + readState +
                                   ", play goes on with the values in memory and saving is "
                                   "retried at every change");
    }
  }

  // Full sync flushes the journal at every commit (and with it every deferred commit before);
  // normal sync leaves the flush to the next full one or a checkpoint. Switched only on a change.
  bool SyncCommits(bool full) {
    if (full == fullSync) return true;
    if (auto failure =
            Exec(db(), full ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL")) {
      return false;
    }
    fullSync = full;
    return true;
  }

  // Writes the memory state of `key` (its value, or its absence) to the file.
  bool WriteKey(std::string_view key) {
    const auto it = values.find(key);
    if (it == values.end()) {
      StatementUse use(connection.remove.get());
      BindKey(use.get(), key);
      return sqlite3_step(use.get()) == SQLITE_DONE;
    }
    const Entry& entry = it->second;
    if (std::holds_alternative<std::monostate>(entry.value)) return true;  // never changed here
    StatementUse use(connection.upsert.get());
    BindKey(use.get(), key);
    sqlite3_bind_int(use.get(), 2, static_cast<int>(entry.type));
    if (const auto* i = std::get_if<std::int32_t>(&entry.value)) {
      sqlite3_bind_int(use.get(), 3, *i);
    } else if (const auto* f = std::get_if<float>(&entry.value)) {
      sqlite3_bind_double(use.get(), 3, static_cast<double>(*f));
    } else {
      const std::string& text = std::get<std::string>(entry.value);
      assert(text.size() <= static_cast<std::size_t>(INT_MAX));
      sqlite3_bind_text(use.get(), 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    return sqlite3_step(use.get()) == SQLITE_DONE;
  }

  std::string LastError() const {
    return Writable() ? sqlite3_errmsg(db()) : std::string("the file cannot be written");
  }

  // Saves every change not saved yet in one transaction; on failure keeps them for the next try.
  bool SaveUnsaved() {
    if (!Writable()) {
      auto result = ConnectForWriting(file.string());
      if (!std::holds_alternative<Connection>(result)) return false;
      connection = std::move(std::get<Connection>(result));
      fullSync = true;
    }
    if (!SyncCommits(true)) return false;
    if (Exec(db(), "BEGIN IMMEDIATE")) return false;
    bool ok = true;
    if (unsavedClear) {
      StatementUse use(connection.removeAll.get());
      ok = sqlite3_step(use.get()) == SQLITE_DONE;
    }
    for (auto it = unsaved.begin(); ok && it != unsaved.end(); ++it) ok = WriteKey(*it);
    if (ok && !Exec(db(), "COMMIT")) {
      unsaved.clear();
      unsavedClear = false;
      if (failures.IsFailing(kSaveKind)) failures.Recover(kSaveKind);
      return true;
    }
    Exec(db(), "ROLLBACK");
    return false;
  }

  // Brings `key`'s memory state to the file, or keeps it for a later try.
  void Persist(std::string_view key, Durability durability) {
    if (access == Access::ReadOnly) return;
    if (Writable() && Clean()) {
      if (SyncCommits(durability == Durability::Synced) && WriteKey(key)) return;
      unsaved.emplace(key);
      failures.Fail(kSaveKind, "PrefStore: cannot store \"" + std::string(key) + "\" (" +
                                   LastError() +
                                   "); progress cannot be saved for now: play goes on with the "
                                   "values in memory and saving is retried at every change");
      return;
    }
    unsaved.emplace(key);
    if (!SaveUnsaved()) {
      failures.Fail(kSaveKind, "PrefStore: cannot save " + file.string() + " (" + LastError() +
                                   "); progress cannot be saved for now: play goes on with the "
                                   "values in memory and saving is retried at every change");
    }
  }

  void PersistClear() {
    if (access == Access::ReadOnly) return;
    unsaved.clear();
    unsavedClear = true;
    if (!SaveUnsaved()) {
      failures.Fail(kSaveKind, "PrefStore: cannot delete the keys of " + file.string() + " (" +
                                   LastError() +
                                   "); progress cannot be saved for now: play goes on with the "
                                   "values in memory and saving is retried at every change");
    }
  }

  template <typename T>
  const T* Find(std::string_view key, ValueType type) const {
    const auto it = values.find(key);
    if (it == values.end() || it->second.type != type) return nullptr;
    return std::get_if<T>(&it->second.value);
  }

  void Set(std::string_view key, ValueType type, Value value) {
    if (const auto it = values.find(key); it != values.end()) {
      it->second = Entry{type, std::move(value)};
    } else {
      values.emplace(std::string(key), Entry{type, std::move(value)});
    }
  }
};

PrefStore::PrefStore(const std::filesystem::path& folder, Access access)
    : impl_(std::make_unique<Impl>()) {
  impl_->file = folder / std::string(kFileName);
  impl_->access = access;
  impl_->Open();
}

PrefStore::~PrefStore() {
  if (impl_->access == Access::ReadWrite && !impl_->Clean() && !impl_->SaveUnsaved()) {
    Console::Error("PrefStore: closing " + impl_->file.string() + " with " +
                   std::to_string(impl_->unsaved.size() + (impl_->unsavedClear ? 1 : 0)) +
                   " changes that could not be saved");
  }
}

void PrefStore::SetInt(std::string_view key, std::int32_t value, Durability durability) {
  if (const auto it = impl_->values.find(key);
      it != impl_->values.end() && it->second.type == ValueType::Int) {
    it->second.value = value;  // no allocation for the values written very often
  } else {
    impl_->Set(key, ValueType::Int, value);
  }
  impl_->Persist(key, durability);
}

std::int32_t PrefStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  const auto* value = impl_->Find<std::int32_t>(key, ValueType::Int);
  return value ? *value : defaultValue;
}

void PrefStore::SetFloat(std::string_view key, float value) {
  impl_->Set(key, ValueType::Float, value);
  impl_->Persist(key, Durability::Synced);
}

float PrefStore::GetFloat(std::string_view key, float defaultValue) const {
  const auto* value = impl_->Find<float>(key, ValueType::Float);
  return value ? *value : defaultValue;
}

void PrefStore::SetString(std::string_view key, std::string_view value) {
  assert(value.size() <= static_cast<std::size_t>(INT_MAX));
  impl_->Set(key, ValueType::String, std::string(value));
  impl_->Persist(key, Durability::Synced);
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto* value = impl_->Find<std::string>(key, ValueType::String);
  return value ? *value : std::string(defaultValue);
}

bool PrefStore::HasKey(std::string_view key) const {
  return impl_->values.find(key) != impl_->values.end();
}

void PrefStore::DeleteKey(std::string_view key) {
  if (const auto it = impl_->values.find(key); it != impl_->values.end()) impl_->values.erase(it);
  impl_->Persist(key, Durability::Synced);
}

void PrefStore::DeleteAll() {
  impl_->values.clear();
  impl_->PersistClear();
}

void PrefStore::Save() {
  if (impl_->access == Access::ReadOnly) return;
  if (!impl_->Clean() || !impl_->Writable()) {
    if (!impl_->SaveUnsaved()) {
      impl_->failures.Fail(kSaveKind, "PrefStore: cannot save " + impl_->file.string() + " (" +
                                          impl_->LastError() +
                                          "); progress cannot be saved for now");
      return;
    }
  }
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
  return impl_->access == Access::ReadWrite && impl_->Writable() && impl_->Clean();
}

bool PrefStore::HasUnsavedChanges() const {
  return !impl_->Clean();
}

namespace {
std::unique_ptr<PrefStore>& SharedStore() {
  static std::unique_ptr<PrefStore> store;
  return store;
}
}  // namespace

PrefStore& PrefStore::Open(const std::filesystem::path& folder, Access access) {
  std::unique_ptr<PrefStore>& store = SharedStore();
  store.reset();  // close the old file before a new one may open the same path
  store = std::make_unique<PrefStore>(folder, access);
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
