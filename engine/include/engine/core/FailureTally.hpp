#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace engine {

// Keeps a runtime failure that recurs (a write refused on every bullet hit, a file that is a
// folder) to a handful of console lines: the first failure of a kind is logged in full as an
// error, its repeats are only counted, with one warning line when the repeats reach 10, 100,
// 1000, ..., and one plain line with the total when the kind works again.
//
// A kind is the caller's name for what failed ("write /data/GameData.json"); the reason may
// change between repeats without starting a new kind. Thread-safe.
class FailureTally {
 public:
  // `prefix` starts every line this tally writes itself ("FileStore: ").
  explicit FailureTally(std::string prefix);
  FailureTally(const FailureTally&) = delete;
  FailureTally& operator=(const FailureTally&) = delete;

  // A failure of `kind`: logs `line` as an error when the kind was not failing yet, else counts
  // it. True when the line was logged.
  bool Fail(std::string_view kind, std::string_view line);
  // `kind` worked: when it was failing, logs how often it failed and forgets it. True when it was
  // failing.
  bool Recover(std::string_view kind);

  bool IsFailing(std::string_view kind) const;
  // Failures of `kind` since it began failing, the first one included; 0 when it is not failing.
  std::uint64_t Count(std::string_view kind) const;
  // True when some kind is failing; cheap enough to ask before every Recover.
  bool AnyFailing() const;

 private:
  std::string prefix_;
  mutable std::mutex mutex_;
  std::map<std::string, std::uint64_t, std::less<>> failing_;
};

}  // namespace engine
