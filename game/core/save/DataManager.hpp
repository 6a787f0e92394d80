#pragma once

#include <any>
#include <cassert>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/registry/ScriptableBase.hpp"
#include "core/save/FolderWatch.hpp"
#include "core/save/JsonHelper.hpp"
#include "engine/core/FailureTally.hpp"
#include "engine/platform/FileStore.hpp"

namespace Halvex {

// The JSON file store of record arrays in the persistent data folder: the file of records of
// type T is "<name>.json", where the name is the caller's or, when empty, T::kRecordName. The
// file's text is JsonHelper's wrapper of the array, pretty printed, plain UTF-8.
//
// Writes are atomic (engine::FileStore): a crash leaves the old or the new text, never a mix.
// A file that exists but cannot be decoded (not JSON, wrong member types, a truncated write from
// another tool) is never destroyed: it is renamed to "<file>.bad", one error line is logged and
// the read returns nothing, exactly as for a missing file, so the caller's fallback runs.
//
// A write that fails (a read-only folder, a full disk, a folder in the file's place) loses
// nothing: the records are kept in memory and every read of that file returns them instead of the
// stale file, one line says that progress cannot be saved, repeats are only counted, and saving
// is retried at every later write and at RetryUnsavedWrites (called at each load of the game
// scene); one line says when it works again.
//
// Reads otherwise return what the file holds at that moment, whoever wrote it. ReadJson always
// reads the file; decoding is skipped when the bytes equal the last bytes this store decoded or
// wrote for that file (the decoded records are cached keyed on the exact text, so a cache hit
// can never differ from a fresh decode). ReadJsonView, the per-hit read (the Damage level on
// every bullet hit), does not even read a file that has not changed since it last read it: the
// file's device, inode, size and modification time (to the nanosecond) are compared with what
// they were then, one stat and no read. A stamp is only trusted once the file's modification
// time lies before the clock tick in which it was taken, since the file system's clock ticks
// coarsely and a second write within the same tick could leave the same time; our own writes
// drop the stamp, so the next read reads the file. Where the kernel watches the folder
// (FolderWatch, started before the read that took the stamp) and the file is a plain file with
// one name, the stat is replaced by the watch's report: any change of that name by anyone since
// the read drops the stamp, and with nothing reported the per-hit check is one empty read of the
// watch. A lost watch (overflow, folder moved) falls back to the stat, and the next file read
// starts a new one.
//
// A data asset, owned by the managers registry for the whole process. The registry's copy is
// built without a folder and uses the run's data folder (engine::FileStore::ResolveDataFolder),
// resolved on first use, unless SetStore points it elsewhere first. Main thread only.
class DataManager : public ScriptableBase {
 public:
  DataManager() = default;
  explicit DataManager(engine::FileStore store) : store_(std::move(store)) {}

  void SetStore(engine::FileStore store) {
    store_ = std::move(store);
    paths_.clear();
    stamps_.clear();
    watch_.Stop();
  }

  // How often stored files were read and texts decoded, for callers that check what a query
  // cost (a seam for tests and benchmarks).
  struct Counts {
    std::uint64_t fileReads = 0;
    std::uint64_t decodes = 0;
  };
  const Counts& ReadCounts() const { return counts_; }
  const engine::FileStore& Store();

  // The full path of the file last addressed by any operation.
  std::string dataPath;

  template <typename T>
  bool HasJSONData(std::string_view fileName = {}) {
    const std::string name = FileNameOf<T>(fileName);
    Address(name);
    return Store().Exists(name);
  }

  // The file's records; nullopt when it is missing, empty or damaged (then set aside). With
  // `readFromResources` the file is read from the built-in resources instead (never set aside).
  // Stored files are never scrambled, so `decrypt` must be false.
  template <typename T>
  std::optional<std::vector<T>> ReadJson(bool readFromResources = false, bool decrypt = false,
                                         std::string_view fileName = {}) {
    assert(!decrypt && "stored files are plain text; no scrambled format exists");
    (void)decrypt;
    const std::string name = FileNameOf<T>(fileName);
    if (!readFromResources) {
      if (const auto* unsaved = Unsaved<std::vector<T>>(name)) {
        Address(name);
        return *unsaved;
      }
    }
    std::optional<std::string> text = ReadText(name, readFromResources);
    if (!text || text->empty()) return std::nullopt;
    if (!readFromResources) {
      if (const auto* cached = Cached<std::vector<T>>(name, *text)) return *cached;
    }
    std::string error;
    ++counts_.decodes;
    std::optional<std::vector<T>> records = JsonHelper::FromJson<T>(*text, &error);
    if (!records) {
      Damaged(name, readFromResources, error);
      return std::nullopt;
    }
    if (!readFromResources) Remember(name, std::move(*text), *records);
    return records;
  }

  // Replaces the file's content with an array holding `newData` (appended to the records already
  // there when `append`). Built-in resources are read-only and files are never scrambled, so
  // `writeToResources` and `encrypt` must be false. False when the write failed (logged).
  template <typename T>
  bool WriteJson(const T& newData, bool append = false, bool writeToResources = false,
                 bool encrypt = false, std::string_view fileName = {}) {
    assert(!writeToResources && "built-in resources are read-only at run time");
    assert(!encrypt && "stored files are plain text; no scrambled format exists");
    (void)writeToResources;
    (void)encrypt;
    const std::string name = FileNameOf<T>(fileName);
    std::vector<T> records;
    if (append) {
      if (auto existing = ReadJson<T>(false, false, fileName)) records = std::move(*existing);
    }
    records.push_back(newData);
    std::string text = JsonHelper::ToJson<T>(records, /*prettyPrint=*/true);
    const bool saved = WriteText(name, text);
    Remember(name, std::move(text), std::move(records), /*unsaved=*/!saved);
    if (saved) RetryUnsavedWrites();
    return saved;
  }

  // Tries again to save every file whose last write failed; true when none is left unsaved.
  bool RetryUnsavedWrites();
  bool HasUnsavedWrites() const;

  template <typename T>
  static std::string FileNameOf(std::string_view fileName) {
    std::string name(fileName.empty() ? T::kRecordName : fileName);
    name += ".json";
    return name;
  }

  // The file's records as it holds them now, without a copy: the same as ReadJson from the data
  // folder, but the text is read into a buffer this store keeps and the decoded records of that
  // text are handed out where they are cached. Valid until the next call on this store; nullptr
  // when the file is missing, empty or damaged (then set aside). A file unchanged since this
  // store last read it (see the stamp above) is not read again; a read of an unchanged file
  // allocates nothing, which is what the per-hit query of the Damage level needs.
  template <typename T>
  const std::vector<T>* ReadJsonView(std::string_view fileName = {}) {
    const std::string name = FileNameOf<T>(fileName);
    if (const auto* unsaved = Unsaved<std::vector<T>>(name)) return unsaved;
    if (Unchanged(name)) {
      if (const auto* cached = CachedAny<std::vector<T>>(name)) return cached;
    }
    std::optional<FileStamp> stamp;
    if (!ReadStoredInto(name, scratch_, &stamp) || scratch_.empty()) return nullptr;
    if (const auto* cached = Cached<std::vector<T>>(name, scratch_)) {
      KeepStamp(name, stamp);
      return cached;
    }
    std::string error;
    ++counts_.decodes;
    std::optional<std::vector<T>> records = JsonHelper::FromJson<T>(scratch_, &error);
    if (!records) {
      Damaged(name, false, error);
      return nullptr;
    }
    Remember(name, scratch_, std::move(*records));
    KeepStamp(name, stamp);
    return Cached<std::vector<T>>(name, scratch_);
  }

  // A stored file larger than this, or one that is not a regular file (a folder, a FIFO, a
  // device), is set aside like a damaged one; the records of this game take a few hundred bytes.
  static constexpr long long kMaxFileBytes = 1 << 20;
  // Suffix of a damaged file kept aside.
  static constexpr std::string_view kDamagedSuffix = ".bad";

 private:
  struct CacheEntry {
    std::string text;
    std::any records;  // std::vector<T> of the reader's T
    // The last write of these records failed: they are newer than the file.
    bool unsaved = false;
  };
  // What identifies the content of a file without reading it.
  struct FileStamp {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long size = 0;
    long long mtimeSeconds = 0;
    long long mtimeNanoseconds = 0;
    // The folder watch that has seen every change since the read (its generation), or 0.
    std::uint64_t watch = 0;
    bool SameFile(const FileStamp& other) const {
      return device == other.device && inode == other.inode && size == other.size &&
             mtimeSeconds == other.mtimeSeconds && mtimeNanoseconds == other.mtimeNanoseconds;
    }
  };

  void Address(const std::string& name);
  // Reads the stored file `name` into `out` (whose capacity is reused); false when there is no
  // such file. Failures other than a missing file are left to FileStore::ReadAllText, which logs
  // them as every other read does. `stamp`, when given, receives the stamp of what was read if
  // it can be trusted (see above), else nothing.
  bool ReadStoredInto(const std::string& name, std::string& out,
                      std::optional<FileStamp>* stamp = nullptr);
  // True when the file `name` still has the stamp kept at its last read (one stat).
  bool Unchanged(const std::string& name);
  void KeepStamp(const std::string& name, const std::optional<FileStamp>& stamp);
  // The generation of a watch over the folder holding `path`, started if there is none (0 when
  // the kernel refuses); every change it reported before now is applied to the stamps first.
  std::uint64_t WatchFolderOf(const std::string& path);
  // Drops the stamp of every name the watch reports changed; false once the watch is lost.
  bool DrainWatch();
  // The full path of stored file `name`, or nullptr when the store has none (dataPath follows).
  const std::string* PathFor(const std::string& name);
  std::optional<std::string> ReadText(const std::string& name, bool readFromResources);
  bool WriteText(const std::string& name, const std::string& text);
  void Damaged(const std::string& name, bool fromResources, const std::string& reason);

  template <typename V>
  const V* Cached(const std::string& name, const std::string& text) const {
    const auto it = cache_.find(name);
    if (it == cache_.end() || it->second.text != text) return nullptr;
    return std::any_cast<V>(&it->second.records);
  }
  template <typename V>
  const V* CachedAny(const std::string& name) const {
    const auto it = cache_.find(name);
    return it == cache_.end() ? nullptr : std::any_cast<V>(&it->second.records);
  }
  template <typename V>
  const V* Unsaved(const std::string& name) const {
    if (unsavedCount_ == 0) return nullptr;
    const auto it = cache_.find(name);
    if (it == cache_.end() || !it->second.unsaved) return nullptr;
    return std::any_cast<V>(&it->second.records);
  }
  // Caches the decoded `records` of `text`; whatever stamp the file had is no longer known to
  // go with it.
  template <typename V>
  void Remember(const std::string& name, std::string text, V records, bool unsaved = false) {
    CacheEntry& entry = cache_[name];
    if (entry.unsaved != unsaved) unsavedCount_ += unsaved ? 1 : -1;
    entry = CacheEntry{std::move(text), std::any(std::move(records)), unsaved};
    stamps_.erase(name);
  }

  std::optional<engine::FileStore> store_;
  std::unordered_map<std::string, CacheEntry> cache_;
  // Full paths by file name, so that a read does not build the path again.
  std::unordered_map<std::string, std::string> paths_;
  // The stamp of each file whose cached text is what the file held when it was taken.
  std::unordered_map<std::string, FileStamp> stamps_;
  FolderWatch watch_;
  std::uint64_t watchGeneration_ = 0;  // counts the watches started
  std::string scratch_;                // the text of the last ReadJsonView
  int unsavedCount_ = 0;               // cache entries with `unsaved`
  engine::FailureTally failures_{"DataManager: "};
  Counts counts_;
};

}  // namespace Halvex
