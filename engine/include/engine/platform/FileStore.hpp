#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class FailureTally;

// The persistent data folder: whole-file text storage by plain file name.
//
// Names are single file names inside the folder; a name with a path separator or ".." is refused
// (one error line, the operation fails), so outside input cannot reach other folders. Writes are
// atomic: the text goes to a temporary file in the same folder, is flushed to disk and renamed
// over the target, so after a crash the file holds either the old or the new text, never a part.
//
// Runtime failures (unreadable file, full disk) return the failure value and log one error line
// per kind of failure (operation and file): repeats are counted, not logged (FailureTally), so a
// file that is a folder does not flood the log however often it is asked for. Copies of a store
// share that count. A missing file is not an error: ReadAllText returns nullopt silently.
class FileStore {
 public:
  // Creates the folder (and its parents) if missing; a failure is logged, later operations fail.
  explicit FileStore(std::filesystem::path root);

  const std::filesystem::path& Root() const { return root_; }

  std::optional<std::string> ReadAllText(std::string_view name) const;
  bool WriteAllText(std::string_view name, std::string_view text) const;
  // WriteAllText without the log line: on failure `reason` (if given) holds why, for a caller
  // that reports the failure in its own words.
  bool TryWriteAllText(std::string_view name, std::string_view text,
                       std::string* reason = nullptr) const;
  bool Exists(std::string_view name) const;
  // True when a file was removed; false when there was none or on failure.
  bool Delete(std::string_view name) const;
  // Moves `from` onto `to`, replacing `to` atomically if it exists.
  bool Rename(std::string_view from, std::string_view to) const;
  // Moves a damaged file aside (engine::Quarantine: "<name>.bad", earlier copies kept as ".bad.1"
  // and up). Returns the name it now has, or nullopt when it could not be moved (logged).
  std::optional<std::string> SetAside(std::string_view name) const;
  // The full path of a valid name (whether or not the file exists); nullopt for a refused name.
  std::optional<std::filesystem::path> PathOf(std::string_view name) const;

  // A plain file name: non-empty, no '/', '\\' or NUL, and no "..".
  static bool IsValidName(std::string_view name);

  // The data folder of this run: `cliDir` if given, else $BARREL_SIEGE_DATA_DIR if set and not
  // empty, else the platform's per-user preference folder for the game.
  static std::filesystem::path ResolveDataFolder(std::optional<std::string> cliDir);

 private:
  std::filesystem::path root_;
  std::shared_ptr<FailureTally> failures_;
};

}  // namespace engine
