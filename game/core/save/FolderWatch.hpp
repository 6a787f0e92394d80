#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Halvex {

// The kernel's word (inotify) that something in one folder changed: which names were created,
// written, truncated, renamed, deleted or had their times or permissions set, in the order it
// happened. An event is queued by the call that made the change, before that call returns, so
// after any write by any process has completed, the next Drain reports it.
//
// What it cannot see: a write through another name of the same file (a second hard link, a
// symbolic link's target, a bind mount elsewhere) and writes made on another machine (network
// folders). Callers keep their own check for those cases. A watch that fails to start, loses its
// folder or overflows its queue says so (Drain returns false, Active turns false for a lost
// folder); callers then fall back to their own check.
//
// Owns its descriptor; move-only. Main thread only, as its callers are.
class FolderWatch {
 public:
  FolderWatch() = default;
  ~FolderWatch();
  FolderWatch(FolderWatch&& other) noexcept;
  FolderWatch& operator=(FolderWatch&& other) noexcept;
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  // Starts watching `folder` (ending any earlier watch); false when the kernel refuses.
  bool Start(const std::string& folder);
  void Stop();
  bool Active() const { return fd_ >= 0; }
  const std::string& Folder() const { return folder_; }

  // Reports every change queued since the last Drain, by the name inside the folder. False when
  // changes may have been lost (the queue overflowed, the folder itself was moved or deleted, the
  // watch is not active): the caller must treat every name as changed. One system call when
  // nothing changed.
  bool Drain(const std::function<void(std::string_view name)>& changed);

 private:
  int fd_ = -1;
  std::string folder_;
};

}  // namespace Halvex
