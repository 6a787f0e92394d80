/*
 * Stores text files under plain names in one data folder. The methods that take a name turn it
 * into a path through PathOf, which refuses names that could lead out of the folder. Writes go to
 * a temporary file that is flushed and then renamed over the target, so readers find either the
 * old text or the new. Repeated read and write failures go to a FailureTally under an
 * operation-and-path key, and a later success under the same key clears it.
 */
#include "engine/platform/FileStore.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "engine/core/Console.hpp"
#include "engine/core/FailureTally.hpp"
#include "engine/platform/Quarantine.hpp"

namespace engine {
namespace {

// Must be called straight after the failing call, before anything else changes errno.
std::string ErrnoText() {
  return std::generic_category().message(errno);
}

// write may take fewer bytes than asked: if 4 of 10 are taken, the loop goes on with the remaining
// 6. A call interrupted by a signal is repeated, and empty text succeeds without writing.
bool WriteAll(int fd, std::string_view text) {
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

// Makes a completed rename durable; a failure here does not undo the write, so it is ignored.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The process id and a counter keep names apart between processes and between calls, as in
// ".save.tmp-412-0". The file sits in the same folder as its target because rename cannot cross
// file systems.
std::filesystem::path TempPathFor(const std::filesystem::path& root, std::string_view name) {
  static std::atomic<unsigned long long> counter{0};
  std::string temp = ".";
  temp += name;
  temp += ".tmp-";
  temp += std::to_string(::getpid());
  temp += '-';
  temp += std::to_string(counter.fetch_add(1));
  return root / temp;
}

}  // namespace

// A folder that cannot be created is logged, not thrown, so the store still exists and its later
// writes fail one by one.
FileStore::FileStore(std::filesystem::path root)
    : root_(std::move(root)), failures_(std::make_shared<FailureTally>("FileStore: ")) {
  std::error_code error;
  std::filesystem::create_directories(root_, error);
  if (error) {
    Console::Error("FileStore: cannot create data folder " + root_.string() + ": " +
                   error.message());
  }
}

bool FileStore::IsValidName(std::string_view name) {
  // The explicit length of 3 is needed to include the NUL, where the literal would otherwise end.
  // ".." is refused anywhere in the name, so even "a..b" does not pass.
  return !name.empty() &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
         name.find("..") == std::string_view::npos && name != ".";
}

std::optional<std::filesystem::path> FileStore::PathOf(std::string_view name) const {
  if (!IsValidName(name)) {
    Console::Error("FileStore: refused file name \"" + std::string(name) +
                   "\" (a plain name inside the data folder is required)");
    return std::nullopt;
  }
  return root_ / std::filesystem::path(name);
}

std::optional<std::string> FileStore::ReadAllText(std::string_view name) const {
  const auto path = PathOf(name);
  if (!path) return std::nullopt;
  std::error_code error;
  const auto status = std::filesystem::status(*path, error);
  // A missing file is a normal answer and is not reported. This has to come before the error test,
  // since a missing file can set error as well.
  if (status.type() == std::filesystem::file_type::not_found) return std::nullopt;
  // Fail and Recover must be given the same key, or a failure would never be cleared.
  const std::string kind = "read " + path->string();
  if (error || status.type() != std::filesystem::file_type::regular) {
    failures_->Fail(kind, "FileStore: cannot read " + path->string() + ": not a readable file");
    return std::nullopt;
  }
  std::ifstream in(*path, std::ios::binary);
  if (!in) {
    failures_->Fail(kind, "FileStore: cannot open " + path->string() + ": " + ErrnoText());
    return std::nullopt;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    failures_->Fail(kind, "FileStore: cannot read " + path->string());
    return std::nullopt;
  }
  if (failures_->AnyFailing()) failures_->Recover(kind);
  return text;
}

// Wraps TryWriteAllText and adds the reporting. A refused name is logged by PathOf and does not
// reach the tally.
bool FileStore::WriteAllText(std::string_view name, std::string_view text) const {
  const auto path = PathOf(name);
  if (!path) return false;
  std::string reason;
  if (TryWriteAllText(name, text, &reason)) {
    if (failures_->AnyFailing()) failures_->Recover("write " + path->string());
    return true;
  }
  failures_->Fail("write " + path->string(),
                  "FileStore: cannot write " + path->string() + ": " + reason);
  return false;
}

// Leaves write failures to the caller through reason, which may be null and is not touched on
// success.
bool FileStore::TryWriteAllText(std::string_view name, std::string_view text,
                                std::string* reason) const {
  const auto path = PathOf(name);
  if (!path) {
    if (reason != nullptr) *reason = "refused file name";
    return false;
  }
  const std::filesystem::path temp = TempPathFor(root_, name);
  // O_EXCL makes the open fail if the name is already taken, so another writer's file is not
  // overwritten.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (reason != nullptr) *reason = ErrnoText();
    return false;
  }
  // The data must reach the disk before the rename; otherwise a crash could leave the final name
  // on an incomplete file. After a failed write fsync is skipped, so errno still belongs to the
  // write.
  bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
  std::string failure = ok ? std::string() : ErrnoText();
  // The descriptor is closed in either case, but its error counts only if nothing failed earlier,
  // so the first reason is the one reported.
  if (::close(fd) != 0 && ok) {
    ok = false;
    failure = ErrnoText();
  }
  // On POSIX, rename replaces an existing target in one step.
  if (ok && ::rename(temp.c_str(), path->c_str()) != 0) {
    ok = false;
    failure = ErrnoText();
  }
  // Only the temporary file is removed; the target still holds its earlier text.
  if (!ok) {
    ::unlink(temp.c_str());
    if (reason != nullptr) *reason = failure;
    return false;
  }
  SyncFolder(root_);
  return true;
}

bool FileStore::Exists(std::string_view name) const {
  const auto path = PathOf(name);
  if (!path) return false;
  std::error_code error;
  return std::filesystem::is_regular_file(*path, error);
}

// True means something was really removed. A file that was not there gives false without a log
// line, while a failed removal is logged.
bool FileStore::Delete(std::string_view name) const {
  const auto path = PathOf(name);
  if (!path) return false;
  std::error_code error;
  const bool removed = std::filesystem::remove(*path, error);
  if (error) {
    Console::Error("FileStore: cannot delete " + path->string() + ": " + error.message());
    return false;
  }
  return removed;
}

std::optional<std::string> FileStore::SetAside(std::string_view name) const {
  const auto path = PathOf(name);
  if (!path) return std::nullopt;
  std::string error;
  const auto kept = Quarantine::SetAside(*path, {}, &error);
  if (!kept) {
    failures_->Fail("set aside " + path->string(),
                    "FileStore: cannot move " + path->string() + " aside: " + error);
    return std::nullopt;
  }
  SyncFolder(root_);
  // Hands back just the file name, not the path, so it can be used with this store's other
  // methods.
  return kept->filename().string();
}

// Both names are checked before either result is tested, so two bad names are both logged. An
// existing target is replaced.
bool FileStore::Rename(std::string_view from, std::string_view to) const {
  const auto source = PathOf(from);
  const auto target = PathOf(to);
  if (!source || !target) return false;
  std::error_code error;
  std::filesystem::rename(*source, *target, error);
  if (error) {
    Console::Error("FileStore: cannot rename " + source->string() + " to " + target->string() +
                   ": " + error.message());
    return false;
  }
  SyncFolder(root_);
  return true;
}

// Tries the command line, then the environment variable, then SDL's per-user folder, and last a
// folder relative to the working directory. An empty option or variable counts as not given.
std::filesystem::path FileStore::ResolveDataFolder(std::optional<std::string> cliDir) {
  if (cliDir && !cliDir->empty()) return std::filesystem::path(*cliDir);
  if (const char* env = std::getenv("BARREL_SIEGE_DATA_DIR"); env != nullptr && *env != '\0') {
    return std::filesystem::path(env);
  }
  char* prefPath = SDL_GetPrefPath("Halvex", "BarrelSiege");
  if (prefPath == nullptr) {
    std::filesystem::path fallback = "BarrelSiegeData";
    Console::Error(std::string("FileStore: no per-user data folder (") + SDL_GetError() +
                   "); using " + fallback.string());
    return fallback;
  }
  // The path is copied before SDL's buffer is freed.
  std::filesystem::path folder(prefPath);
  SDL_free(prefPath);
  return folder;
}

}  // namespace engine
