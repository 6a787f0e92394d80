#include "core/save/FolderWatch.hpp"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace Halvex {
namespace {

// Every way a name's content or identity can change. IN_ATTRIB covers times set by hand.
constexpr std::uint32_t kChanges = IN_CREATE | IN_DELETE | IN_MODIFY | IN_CLOSE_WRITE |
                                   IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB | IN_DELETE_SELF |
                                   IN_MOVE_SELF;
// The folder itself is gone, moved or unmounted, or events were dropped.
constexpr std::uint32_t kLost =
    IN_Q_OVERFLOW | IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT;

}  // namespace

FolderWatch::~FolderWatch() {
  Stop();
}

FolderWatch::FolderWatch(FolderWatch&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), folder_(std::move(other.folder_)) {}

FolderWatch& FolderWatch::operator=(FolderWatch&& other) noexcept {
  if (this != &other) {
    Stop();
    fd_ = std::exchange(other.fd_, -1);
    folder_ = std::move(other.folder_);
  }
  return *this;
}

bool FolderWatch::Start(const std::string& folder) {
  Stop();
  const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd < 0) return false;
  if (::inotify_add_watch(fd, folder.c_str(), kChanges | IN_ONLYDIR) < 0) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  folder_ = folder;
  return true;
}

void FolderWatch::Stop() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  folder_.clear();
}

bool FolderWatch::Drain(const std::function<void(std::string_view name)>& changed) {
  if (fd_ < 0) return false;
  alignas(inotify_event) char buffer[4096];
  bool complete = true;
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n < 0 && errno != EAGAIN) complete = false;
      break;
    }
    for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
      inotify_event event;
      std::memcpy(&event, buffer + at, sizeof event);
      if ((event.mask & kLost) != 0) complete = false;
      if (event.len > 0) {
        const char* name = buffer + at + sizeof(inotify_event);
        changed(std::string_view(name, ::strnlen(name, event.len)));
      }
      at += static_cast<ssize_t>(sizeof(inotify_event) + event.len);
    }
  }
  if (!complete) {
    // The folder may be gone or events lost: nothing it says from now on can be trusted.
    Stop();
  }
  return complete;
}

}  // namespace Halvex
