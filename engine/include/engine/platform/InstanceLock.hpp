#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Claims a data folder for one running game: an advisory lock (flock) on "instance.lock" in the
// folder, held while the object lives and released by the system when the process ends however
// it ends, so a crash never leaves a stale claim. A second game on the same folder finds the lock
// held and must refuse to start; tools that only read (PrefStore's ReadOnly access) need no lock.
//
// A folder where the lock file can be neither created nor opened (read-only, missing) cannot be
// claimed: the state is Unavailable and the caller carries on without a claim (nothing can be
// saved there anyway; the stores say so). The holder writes its process id into the file, so the
// refusal can name it.
class InstanceLock {
 public:
  static constexpr std::string_view kFileName = "instance.lock";

  enum class State : unsigned char { Held, HeldElsewhere, Unavailable };

  // Tries to claim `folder` without waiting, creating the folder if missing.
  explicit InstanceLock(const std::filesystem::path& folder);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  State GetState() const { return state_; }
  bool IsHeld() const { return state_ == State::Held; }
  // A one-line account of the state: who holds the folder, or why it could not be claimed.
  const std::string& Description() const { return description_; }

 private:
  int fd_ = -1;
  State state_ = State::Unavailable;
  std::string description_;
};

}  // namespace engine
