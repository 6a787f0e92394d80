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
// returns the reader's default. Every Set is committed before it returns (WAL journal), so a
// crash of the program loses nothing that was set. A Synced write (the default) is also flushed
// to the disk before it returns, so it survives a power cut; a Deferred write leaves that flush to
// the next synced write, Save() or closing, for values written very often that the game rebuilds
// anyway (a power cut may take back the latest ones; the file stays whole). Save() flushes and
// folds the journal into the file.
//
// A damaged file is logged once, moved aside to "prefs.sqlite.bad" and replaced by an empty store.
// When no file can be opened at all (unwritable folder) the store lives in memory for the run.
// Runtime write failures log one line; the value is then not stored.
//
// One instance per file. Game code reaches the process-wide instance through Open / Instance /
// Close; tests open their own on a temporary folder. Main thread only.
class PrefStore {
 public:
  static constexpr std::string_view kFileName = "prefs.sqlite";
  static constexpr std::string_view kDamagedSuffix = ".bad";

  // Opens or creates `folder`/prefs.sqlite, creating the folder if missing.
  explicit PrefStore(const std::filesystem::path& folder);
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
  // False when the store fell back to memory and nothing will survive the run.
  bool IsPersistent() const;

  // The process-wide store. Open replaces any open instance; Instance asserts that one is open.
  static PrefStore& Open(const std::filesystem::path& folder);
  static PrefStore& Instance();
  static bool IsOpen();
  static void Close();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
