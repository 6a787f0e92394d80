#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/RemoteParameters.hpp"

namespace engine {
class FileStore;
}

// The in-memory store of remote values: key text to value text, with typed getters that fall
// back to the caller's default.
//
// Filling: LoadCache loads the cache file of the last successful fetch and LoadFetched replaces
// the store with a fresh fetch; whatever boots the SDK calls them in that order before the game
// scene loads, and nothing changes the store after that (a run that boots nothing keeps it
// empty: every value reads its default). Every load replaces the whole store, so a key missing
// from the newer set reads as absent. Developer overrides (LoadOverridesFromJson) sit in a layer
// of their own that loads do not touch: an overridden key reads its override whatever was cached
// or fetched.
//
// Getters (a key that is absent, or whose value is null, gives `def`; so does a text that does
// not read as the type, silently):
//   Get        the text as stored.
//   GetBool    "true" / "false" in any letter case, white space around allowed; digits fail.
//   GetInt     optional white space, optional sign directly before the digits, digits, optional
//              white space; a decimal point or a value out of range fails. GetLong likewise.
//   GetFloat   every number style of the invariant culture: sign before or after, parentheses
//              for negative, "." decimal point, "," thousands separator ("0,8" is 8), exponent,
//              currency symbol, white space around; "Infinity" and "NaN" words. GetDouble
//              likewise. (NumberParsing has the exact grammar.)
//
// One store per run through Instance(); tests may also make their own. Main thread only.
class HalvRemoteConfig {
 public:
  // The cache file in the persistent data folder (no extension).
  static constexpr std::string_view REMOTE_CONFIG_FILE = "REMOTE_CONFIG_DATA";

  HalvRemoteConfig() = default;

  // The store of this run, empty until the boot fills it.
  static HalvRemoteConfig& Instance();
  // Empties the store of this run and drops its overrides.
  static void ResetInstance();

  std::string Get(std::string_view key, std::string_view def) const;
  bool GetBool(std::string_view key, bool def) const;
  std::int32_t GetInt(std::string_view key, std::int32_t def) const;
  std::int64_t GetLong(std::string_view key, std::int64_t def) const;
  float GetFloat(std::string_view key, float def) const;
  double GetDouble(std::string_view key, double def) const;

  // Parses `fetchedKeys` as the JSON form of a RemoteParameters record (the cache file's format)
  // and loads it. Text that is not such a record is logged and leaves the store unchanged; an
  // entry without a key is logged and ends the load with the pairs before it.
  void Initialize(std::string_view fetchedKeys);
  // Replaces the store by the pairs of `fetchedKeys`, in list order (a later duplicate wins).
  void Initialize(const RemoteParameters& fetchedKeys);

  // Loads the cache file of `files` when it exists. True when the file exists (a returning
  // user), whether or not it could be loaded; an unreadable or unparsable file, or one larger
  // than kMaxCacheBytes, is logged and leaves the store unchanged.
  static constexpr std::uintmax_t kMaxCacheBytes = 4u << 20;
  bool LoadCache(const engine::FileStore& files);
  // Fetched values replace the store; when they hold at least one key they also replace the
  // cache file, so an empty answer never erases the last good values on disk.
  void LoadFetched(const RemoteParameters& fetched, const engine::FileStore& files);

  // The cache file text of `parameters`: pretty-printed UTF-8 JSON, members in record order.
  // Nullopt (logged) when a text is not valid UTF-8 and cannot go into JSON.
  static std::optional<std::string> ToCacheText(const RemoteParameters& parameters);
  // Writes the cache file atomically. False (logged) on failure; the values in memory stay.
  static bool SaveCache(const RemoteParameters& parameters, const engine::FileStore& files);

  // Developer option: a JSON object of key to value sets those keys over whatever is loaded.
  // String values are taken as they are, null reads as absent, numbers as their JSON text
  // (120 -> "120", 2.5e1 -> "2.5e1") and true / false as those words. A text that is not such
  // an object (an array or object as a value included: the text is read without ever
  // descending into nesting), or one larger than kMaxOverridesBytes, logs one line and changes
  // nothing. Later calls add to (and win over) earlier ones. False when nothing was applied.
  static constexpr std::size_t kMaxOverridesBytes = 1 << 20;
  bool LoadOverridesFromJson(std::string_view text);
  // The same, read from a file anywhere on disk. Something that is not a regular file (a folder,
  // a FIFO, a device), a file larger than kMaxOverridesBytes and an unreadable one log one line
  // and change nothing; nothing throws.
  bool LoadOverridesFromFile(const std::filesystem::path& path);
  void ClearOverrides();

  // Differs after every change of the contents (any store's, process-wide), so a reader can
  // tell it has seen these contents before.
  std::uint64_t Generation() const { return generation_; }

 private:
  void Changed();

  using Values = std::map<std::string, std::optional<std::string>, std::less<>>;

  // The text a getter reads, or nullopt when the key is absent or null.
  const std::string* Find(std::string_view key) const;

  Values variables_;
  Values overrides_;
  std::uint64_t generation_ = 0;
};
