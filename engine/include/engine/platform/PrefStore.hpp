#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// The persistent key-value preference store: 32-bit integers, 32-bit floats and strings by key,
// in one SQLite file ("prefs.sqlite") of the data folder.
//
// A key holds the type of its last write; a read with another type, or of a key never written,
// returns the reader's default. The store keeps every value in memory, read once at opening, so
// reads never touch the disk and always see the last write. Every Set is committed before it
// returns (WAL journal), so a crash of the program loses nothing that was set. A Synced write (the
// default) is also flushed to the disk before it returns, so it survives a power cut; a Deferred
// write leaves that flush to the next synced write, Save() or closing, for values written very
// often that the game rebuilds anyway (a power cut may take back the latest ones; the file stays
// whole). Save() flushes and folds the journal into the file.
//
// A damaged file, or one holding another table layout, is logged once, moved aside (Quarantine:
// "prefs.sqlite.bad", earlier copies kept as ".bad.1" and up) and replaced by an empty store.
// When the file cannot be written (a read-only folder, no room for the journal, a full disk), the
// saved values are still read, read-only if need be, and play goes on with them in memory: one
// line says that progress cannot be saved, every later change retries saving all changes not yet
// saved (as do Save() and closing), and one line says when saving works again. Nothing written
// in the meantime is lost while the process lives. With nothing readable at all the store starts
// empty in memory, the same way.
//
// Writers wait up to kBusyTimeoutMs for a lock another connection holds. One game instance per
// data folder (InstanceLock); a ReadOnly store is for tools that look at a folder a game may be
// using: it never writes, and its Sets change only its own memory.
//
// One instance per file. Game code reaches the process-wide instance through Open / Instance /
// Close; tests open their own on a temporary folder. Main thread only.
class PrefStore {
 public:
  static constexpr std::string_view kFileName = "prefs.sqlite";
  static constexpr std::string_view kDamagedSuffix = ".bad";
  static constexpr int kBusyTimeoutMs = 2000;

  enum class Access : std::uint8_t { ReadWrite, ReadOnly };

  // Opens or creates `folder`/prefs.sqlite, creating the folder if missing. ReadOnly creates
  // nothing and never writes.
  explicit PrefStore(const std::filesystem::path& folder, Access access = Access::ReadWrite);
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  enum class Durability : std::uint8_t { Synced, Deferred };

  void SetInt(std::string_view key, std::int32_t value, Durability durability = Durability::Synced);
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  void SetFloat(std::string_view key, float value);
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  void SetString(std::string_view key, std::string_view value);
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Flushes deferred writes and checkpoints the journal into the main file.
  void Save();

  const std::filesystem::path& FilePath() const;
  // True while changes reach the file; false while saving fails (or the store is ReadOnly).
  bool IsPersistent() const;
  // True when some change has not reached the file yet (it is kept in memory and retried).
  bool HasUnsavedChanges() const;

  // The process-wide store. Open replaces any open instance; Instance asserts that one is open.
  static PrefStore& Open(const std::filesystem::path& folder, Access access = Access::ReadWrite);
  static PrefStore& Instance();
  static bool IsOpen();
  static void Close();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
