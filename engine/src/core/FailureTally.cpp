/*
 * Keeps a per-kind failure count so that a repeating failure does not flood the console. Fail
 * prints the first failure in full and afterwards only a warning at 10, 100, 1000 and further
 * powers of ten; Recover reports the total and forgets the kind. The map is guarded by a mutex
 * that is released before printing.
 */
#include "engine/core/FailureTally.hpp"

#include <utility>

#include "engine/core/Console.hpp"

namespace engine {
namespace {

bool IsPowerOfTen(std::uint64_t value) {
  if (value < 10) return false;
  while (value % 10 == 0) value /= 10;
  return value == 1;
}

}  // namespace

FailureTally::FailureTally(std::string prefix) : prefix_(std::move(prefix)) {}

bool FailureTally::Fail(std::string_view kind, std::string_view line) {
  std::uint64_t repeats = 0;
  {
    const std::lock_guard lock(mutex_);
    const auto it = failing_.find(kind);
    if (it == failing_.end()) {
      failing_.emplace(std::string(kind), 1);
    } else {
      // Reads the count before this failure: it is at least 1 here, which leaves 0 to mean a first
      // failure. The 11th failure yields 10 and triggers the first warning.
      repeats = it->second++;
    }
  }
  // Lines are written outside the lock: a console sink may itself use this tally.
  if (repeats == 0) {
    Console::Error(line);
    return true;
  }
  if (IsPowerOfTen(repeats)) {
    Console::Warning(prefix_ + "the failure to " + std::string(kind) + " has repeated " +
                     std::to_string(repeats) + " times");
  }
  return false;
}

bool FailureTally::Recover(std::string_view kind) {
  std::uint64_t count = 0;
  {
    const std::lock_guard lock(mutex_);
    const auto it = failing_.find(kind);
    if (it == failing_.end()) return false;
    count = it->second;
    failing_.erase(it);
  }
  Console::Log(prefix_ + std::string(kind) + " works again, after " + std::to_string(count) +
               (count == 1 ? " failure" : " failures"));
  return true;
}

bool FailureTally::IsFailing(std::string_view kind) const {
  const std::lock_guard lock(mutex_);
  return failing_.find(kind) != failing_.end();
}

std::uint64_t FailureTally::Count(std::string_view kind) const {
  const std::lock_guard lock(mutex_);
  const auto it = failing_.find(kind);
  return it == failing_.end() ? 0 : it->second;
}

bool FailureTally::AnyFailing() const {
  const std::lock_guard lock(mutex_);
  return !failing_.empty();
}

}  // namespace engine
