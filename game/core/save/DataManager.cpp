#include "core/save/DataManager.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "engine/core/Console.hpp"
#include "engine/platform/Assets.hpp"

namespace Halvex {

const engine::FileStore& DataManager::Store() {
  if (!store_) store_.emplace(engine::FileStore::ResolveDataFolder(std::nullopt));
  return *store_;
}

void DataManager::Address(const std::string& name) {
  const auto path = Store().PathOf(name);
  dataPath = path ? path->string() : std::string();
}

std::optional<std::string> DataManager::ReadText(const std::string& name, bool readFromResources) {
  if (readFromResources) {
    dataPath = (engine::Assets::Root() / name).string();
    return engine::Assets::LoadText(name);
  }
  Address(name);
  ++counts_.fileReads;
  return Store().ReadAllText(name);
}

namespace {

// The clock file times are taken from, at its own (coarse) resolution.
timespec FileClockNow() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
  return now;
}

bool Before(const timespec& a, const timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

}  // namespace

const std::string* DataManager::PathFor(const std::string& name) {
  auto known = paths_.find(name);
  if (known == paths_.end()) {
    const auto path = Store().PathOf(name);
    if (!path) {
      dataPath.clear();
      return nullptr;
    }
    known = paths_.emplace(name, path->string()).first;
  }
  dataPath.assign(known->second);
  return &known->second;
}

bool DataManager::Unchanged(const std::string& name) {
  auto kept = stamps_.find(name);
  if (kept == stamps_.end()) return false;
  if (kept->second.watch != 0 && kept->second.watch == watchGeneration_ && watch_.Active()) {
    const bool watching = DrainWatch();
    kept = stamps_.find(name);
    if (kept == stamps_.end()) return false;
    if (watching) {
      PathFor(name);  // dataPath follows, as with the stat
      return true;
    }
  }
  const std::string* path = PathFor(name);
  struct stat info {};
  if (path == nullptr || ::stat(path->c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return false;
  }
  const FileStamp now{
      static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino),
      static_cast<long long>(info.st_size), static_cast<long long>(info.st_mtim.tv_sec),
      static_cast<long long>(info.st_mtim.tv_nsec)};
  return now.SameFile(kept->second);
}

bool DataManager::DrainWatch() {
  return watch_.Drain([this](std::string_view changed) {
    std::erase_if(stamps_, [&](const auto& entry) {
      const auto path = paths_.find(entry.first);
      if (path == paths_.end()) return true;
      const std::string& full = path->second;
      const std::size_t slash = full.find_last_of('/');
      return std::string_view(full).substr(slash == std::string::npos ? 0 : slash + 1) == changed;
    });
  });
}

std::uint64_t DataManager::WatchFolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
  if (watch_.Active() && watch_.Folder() == folder) {
    if (DrainWatch()) return watchGeneration_;
  }
  if (!watch_.Start(folder)) return 0;
  return ++watchGeneration_;
}

void DataManager::KeepStamp(const std::string& name, const std::optional<FileStamp>& stamp) {
  if (stamp) {
    stamps_[name] = *stamp;
  } else {
    stamps_.erase(name);
  }
}

bool DataManager::ReadStoredInto(const std::string& name, std::string& out,
                                 std::optional<FileStamp>* stamp) {
  if (stamp != nullptr) stamp->reset();
  const std::string* path = PathFor(name);
  if (path == nullptr) return false;
  ++counts_.fileReads;
  // Started before the file is looked at: the watch reports every change after the look.
  const std::uint64_t watch = stamp != nullptr ? WatchFolderOf(*path) : 0;
  // Taken before the file is looked at: any write after the look gets a time at or past it.
  const timespec lookedAt = FileClockNow();
  // Non-blocking, so that a FIFO (or a device) in the file's place cannot stall the game: the
  // open returns at once and the type check below refuses it.
  const int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) return false;
    std::optional<std::string> text = Store().ReadAllText(name);  // logs the failure
    if (!text) return false;
    out = std::move(*text);
    return true;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kMaxFileBytes) {
    const bool regular = S_ISREG(info.st_mode);
    ::close(fd);
    // Not a file this store wrote: set aside like damaged text, so the caller's fallback runs
    // and writes a proper file, and the next read does not meet it again.
    Damaged(name, false,
            regular ? "larger than " + std::to_string(kMaxFileBytes) + " bytes"
                    : std::string("not a regular file"));
    return false;
  }
  bool ok = true;
  out.resize(static_cast<std::size_t>(info.st_size));
  std::size_t done = 0;
  while (done < out.size()) {
    const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;  // the file shrank under us: keep what was there
    done += static_cast<std::size_t>(n);
  }
  out.resize(done);
  ::close(fd);
  if (ok) {
    // A file written within the tick of the look could be written again in that tick with
    // the same time and size: its stamp proves nothing, and the next read reads it again.
    if (stamp != nullptr && done == static_cast<std::size_t>(info.st_size) &&
        Before(info.st_mtim, lookedAt)) {
      *stamp = FileStamp{static_cast<unsigned long long>(info.st_dev),
                         static_cast<unsigned long long>(info.st_ino),
                         static_cast<long long>(info.st_size),
                         static_cast<long long>(info.st_mtim.tv_sec),
                         static_cast<long long>(info.st_mtim.tv_nsec)};
      // The watch sees changes made through this name only: a file with a second name (a
      // hard link) or reached through a symbolic link keeps the stat.
      struct stat link {};
      if (watch != 0 && info.st_nlink == 1 && ::lstat(path->c_str(), &link) == 0 &&
          S_ISREG(link.st_mode)) {
        (*stamp)->watch = watch;
      }
    }
    return true;
  }
  std::optional<std::string> text = Store().ReadAllText(name);  // logs why it is unreadable
  if (!text) return false;
  out = std::move(*text);
  return true;
}

bool DataManager::WriteText(const std::string& name, const std::string& text) {
  stamps_.erase(name);
  Address(name);
  std::string reason;
  const std::string kind = "save " + name;
  if (Store().TryWriteAllText(name, text, &reason)) {
    if (failures_.AnyFailing()) failures_.Recover(kind);
    return true;
  }
  failures_.Fail(kind, "DataManager: cannot write " + dataPath + " (" + reason +
                           "); progress cannot be saved for now: play goes on with the values in "
                           "memory and saving is retried at the next change and level");
  return false;
}

bool DataManager::RetryUnsavedWrites() {
  if (unsavedCount_ == 0) return true;
  for (auto& [name, entry] : cache_) {
    if (!entry.unsaved || !WriteText(name, entry.text)) continue;
    entry.unsaved = false;
    --unsavedCount_;
  }
  return unsavedCount_ == 0;
}

bool DataManager::HasUnsavedWrites() const {
  return unsavedCount_ != 0;
}

void DataManager::Damaged(const std::string& name, bool fromResources, const std::string& reason) {
  if (fromResources) {
    engine::Console::Error("DataManager: resource " + name + " is unreadable (" + reason +
                           "); ignored");
    return;
  }
  stamps_.erase(name);
  const std::optional<std::string> kept = Store().SetAside(name);
  engine::Console::Error("DataManager: " + dataPath + " is unreadable (" + reason + "); " +
                         (kept ? "kept as " + *kept : std::string("could not be set aside")) +
                         " and treated as missing");
}

}  // namespace Halvex
