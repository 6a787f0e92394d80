/*
 * Claims a folder for one process by holding an exclusive flock on a file inside it for the
 * object's lifetime. The constructor makes the whole attempt once and leaves the outcome in state_
 * and description_. The descriptor stays open only when the lock was won, and closing it in the
 * destructor gives the lock up.
 */
#include "engine/platform/InstanceLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

namespace engine {
namespace {

std::string ErrnoText(int error) {
  return std::generic_category().message(error);
}

// The holder's process id as it wrote it, or empty.
std::string ReadHolder(int fd) {
  char buffer[32] = {};
  const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
  if (n <= 0) return {};
  std::string text(buffer, static_cast<std::size_t>(n));
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  // "4711\n" yields "4711"; any other character left after trimming drops the whole text.
  for (const char c : text) {
    if (c < '0' || c > '9') return {};
  }
  return text;
}

}  // namespace

InstanceLock::InstanceLock(const std::filesystem::path& folder) {
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  const std::filesystem::path file = folder / std::string(kFileName);
  // Without O_CLOEXEC a program started from this process would inherit the descriptor and keep
  // the lock alive.
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);  // a read-only folder
  if (fd_ < 0) {
    // Copied first, because building the text below may overwrite errno.
    const int error = errno;
    state_ = State::Unavailable;
    description_ = "cannot open " + file.string() + ": " + ErrnoText(error);
    return;
  }
  int result = 0;
  do {
    result = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    const int error = errno;
    if (error == EWOULDBLOCK) {
      state_ = State::HeldElsewhere;
      const std::string holder = ReadHolder(fd_);
      description_ = "the data folder " + folder.string() + " is in use by another running game" +
                     (holder.empty() ? std::string() : " (process " + holder + ")");
    } else {
      state_ = State::Unavailable;
      description_ = "cannot lock " + file.string() + ": " + ErrnoText(error);
    }
    ::close(fd_);
    fd_ = -1;
    return;
  }
  state_ = State::Held;
  description_ = "holding " + file.string();
  // Best effort: a full disk leaves the id out, not the claim.
  const std::string id = std::to_string(::getpid()) + "\n";
  // Done only once the lock is held, so a refused process cannot erase the holder's id.
  if (::ftruncate(fd_, 0) == 0) {
    [[maybe_unused]] const ssize_t written = ::pwrite(fd_, id.data(), id.size(), 0);
  }
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
