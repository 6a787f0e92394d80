#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Keeps damaged files out of the way without destroying them. SetAside moves a file to
// "<file>.bad" after shifting the copies set aside before it one step older (".bad" becomes
// ".bad.1", ".bad.1" becomes ".bad.2", ...), so the latest kKept copies survive and only the
// oldest is dropped: ".bad" is always the newest. Companion files named by appending a suffix to
// the file's name (a database's "-wal" journal) travel with it and are shifted alongside; a copy
// without a companion never inherits an older copy's.
class Quarantine {
 public:
  static constexpr std::string_view kSuffix = ".bad";
  // Copies kept per file: ".bad" and ".bad.1" to ".bad.<kKept - 1>".
  static constexpr int kKept = 5;

  // The path of the copy of `file` set aside `age` quarantines ago (0: ".bad", the newest).
  static std::filesystem::path CopyPath(const std::filesystem::path& file, int age);

  // Moves `file` (and its companions that exist) to its ".bad" copy. Returns that path, or
  // nullopt with a one-line reason in `error` when the file could not be moved, in which case it
  // is left where it was.
  static std::optional<std::filesystem::path> SetAside(
      const std::filesystem::path& file, std::initializer_list<std::string_view> companions = {},
      std::string* error = nullptr);
};

}  // namespace engine
