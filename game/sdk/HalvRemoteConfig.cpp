/*
 * Keeps remote values as text in two maps and converts them on each read, the override map winning
 * over the loaded one. Cache text goes through ParseRecord into a RemoteParameters, a fetch
 * arrives as one already, and both end in the Initialize overload that swaps the loaded map whole.
 * Overrides take another path, a streaming reader that collects the pairs first, so a refused text
 * leaves the maps untouched. Changes of contents go through Changed, which gives the store a new
 * generation number.
 */
#include "sdk/HalvRemoteConfig.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Console.hpp"
#include "engine/platform/FileStore.hpp"
#include "util/NumberParsing.hpp"

namespace {

constexpr std::string_view kLogPrefix = "HalvRemoteConfig: ";

void LogError(std::string_view text) {
  engine::Console::Error(std::string(kLogPrefix) + std::string(text));
}

// The members of a RemoteParameters JSON record, checked for type. Entries are read up to the
// first one without a key; `keylessEntry` then tells its position.
struct ParsedRecord {
  RemoteParameters parameters;
  std::optional<std::size_t> keylessEntry;
};

// Absent, null and wrong type all return nullopt; only the last sets `error`, so callers must pass
// it in empty and test it afterwards.
std::optional<std::string> OptionalText(const nlohmann::json& object, const char* member,
                                        std::string& error) {
  const auto it = object.find(member);
  if (it == object.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) {
    error = std::string("member \"") + member + "\" is not a string";
    return std::nullopt;
  }
  return it->get<std::string>();
}

// Returns nullopt with `error` set for a wrong structure, but a record without "remoteParams" is
// valid and holds no pairs. `error` must be empty on entry, because it is tested as the failure
// flag.
std::optional<ParsedRecord> ParseRecord(std::string_view text, std::string& error) {
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    error = e.what();
    return std::nullopt;
  }
  if (!root.is_object()) {
    error = "the text is not a JSON object";
    return std::nullopt;
  }

  ParsedRecord record;
  if (auto tag = OptionalText(root, "tag", error)) record.parameters.tag = std::move(*tag);
  if (!error.empty()) return std::nullopt;

  const auto params = root.find("remoteParams");
  if (params == root.end() || params->is_null()) return record;
  if (!params->is_array()) {
    error = "member \"remoteParams\" is not an array";
    return std::nullopt;
  }
  for (std::size_t i = 0; i < params->size(); ++i) {
    const nlohmann::json& entry = (*params)[i];
    if (!entry.is_object()) {
      error = "remoteParams[" + std::to_string(i) + "] is not an object";
      return std::nullopt;
    }
    auto key = OptionalText(entry, "key", error);
    auto value = OptionalText(entry, "value", error);
    if (!error.empty()) {
      error = "remoteParams[" + std::to_string(i) + "]: " + error;
      return std::nullopt;
    }
    if (!key) {
      // The index equals the number of pairs kept so far: with keys in entries 0 and 1 but not in
      // 2, two pairs are loaded and the position reported is 2. Entries after it are not looked
      // at, not even for type errors.
      record.keylessEntry = i;
      break;
    }
    record.parameters.remoteParams.push_back({std::move(*key), std::move(value)});
  }
  return record;
}

// Reads a flat JSON object of key to scalar as the parser walks it, without building a tree:
// anything nested is refused at its first bracket, so no depth of untrusted input is ever
// recursed into or kept. Strings are taken as they are, null reads as absent, numbers as their
// text and true / false as those words.
class OverridesReader : public nlohmann::json_sax<nlohmann::json> {
 public:
  std::vector<std::pair<std::string, std::optional<std::string>>> values;
  bool complete = false;
  std::string error;

  bool null() override { return Value(std::nullopt); }
  bool boolean(bool value) override { return Value(value ? "true" : "false"); }
  bool number_integer(number_integer_t value) override { return Value(std::to_string(value)); }
  bool number_unsigned(number_unsigned_t value) override { return Value(std::to_string(value)); }
  // An integer too large for 64 bits also arrives here, so its digits survive as written instead
  // of being rounded.
  bool number_float(number_float_t /*value*/, const string_t& text) override { return Value(text); }
  bool string(string_t& value) override { return Value(std::move(value)); }
  bool binary(binary_t& /*value*/) override { return Refuse("a binary value"); }
  bool start_object(std::size_t /*elements*/) override {
    if (depth_++ == 0) return true;
    return Refuse("an object");
  }
  bool key(string_t& value) override {
    key_ = std::move(value);
    return true;
  }
  bool end_object() override {
    complete = --depth_ == 0;
    return true;
  }
  bool start_array(std::size_t /*elements*/) override { return Refuse("an array"); }
  bool end_array() override { return false; }
  bool parse_error(std::size_t /*position*/, const std::string& /*token*/,
                   const nlohmann::detail::exception& e) override {
    error = e.what();
    return false;
  }

 private:
  bool Value(std::optional<std::string> value) {
    // A scalar at depth 0 is the whole text, such as a lone 5, and has no key to be stored under.
    if (depth_ != 1) {
      error = "the text is not a JSON object";
      return false;
    }
    values.emplace_back(std::move(key_), std::move(value));
    return true;
  }
  bool Refuse(const char* what) {
    error = depth_ == 0 ? std::string("the text is ") + what + ", not an object"
                        : "the value of \"" + key_ + "\" is " + what + ", not a scalar";
    return false;
  }

  int depth_ = 0;
  std::string key_;
};

}  // namespace

// The counter is shared by all stores, so two changes do not get the same number even in different
// stores. The first change gets 1, leaving 0 for a store that was never changed.
void HalvRemoteConfig::Changed() {
  static std::atomic<std::uint64_t> counter{0};
  generation_ = ++counter;
}

HalvRemoteConfig& HalvRemoteConfig::Instance() {
  static HalvRemoteConfig instance;
  return instance;
}

void HalvRemoteConfig::ResetInstance() {
  Instance() = HalvRemoteConfig();
  // The assignment brings the generation back to 0; taking a new number keeps a reader from
  // mistaking the emptied store for one seen earlier.
  Instance().Changed();
}

// Looks in the overrides first. A key found there with null ends the search, so with "5" fetched
// and null as the override a getter returns its default, not 5. The pointer aims into the map and
// lasts only until that entry is changed or erased.
const std::string* HalvRemoteConfig::Find(std::string_view key) const {
  for (const Values* layer : {&overrides_, &variables_}) {
    if (const auto it = layer->find(key); it != layer->end()) {
      return it->second ? &*it->second : nullptr;
    }
  }
  return nullptr;
}

std::string HalvRemoteConfig::Get(std::string_view key, std::string_view def) const {
  const std::string* text = Find(key);
  return text != nullptr ? *text : std::string(def);
}

bool HalvRemoteConfig::GetBool(std::string_view key, bool def) const {
  const std::string* text = Find(key);
  return text != nullptr ? NumberParsing::ParseBool(*text).value_or(def) : def;
}

std::int32_t HalvRemoteConfig::GetInt(std::string_view key, std::int32_t def) const {
  const std::string* text = Find(key);
  return text != nullptr ? NumberParsing::ParseInt32(*text).value_or(def) : def;
}

std::int64_t HalvRemoteConfig::GetLong(std::string_view key, std::int64_t def) const {
  const std::string* text = Find(key);
  return text != nullptr ? NumberParsing::ParseInt64(*text).value_or(def) : def;
}

float HalvRemoteConfig::GetFloat(std::string_view key, float def) const {
  const std::string* text = Find(key);
  return text != nullptr ? NumberParsing::ParseFloat(*text, NumberParsing::kAnyStyle).value_or(def)
                         : def;
}

double HalvRemoteConfig::GetDouble(std::string_view key, double def) const {
  const std::string* text = Find(key);
  return text != nullptr ? NumberParsing::ParseDouble(*text, NumberParsing::kAnyStyle).value_or(def)
                         : def;
}

// The text is parsed before the store is touched. A keyless entry is a partial success: the pairs
// before it replace the store, and only then is the stop logged.
void HalvRemoteConfig::Initialize(std::string_view fetchedKeys) {
  std::string error;
  const auto record = ParseRecord(fetchedKeys, error);
  if (!record) {
    LogError("remote values not loaded, the text is not a remote parameters record (" + error +
             "); the store is unchanged");
    return;
  }
  Initialize(record->parameters);
  if (record->keylessEntry) {
    LogError("remote value " + std::to_string(*record->keylessEntry) +
             " has no key; loading stopped after " +
             std::to_string(record->parameters.remoteParams.size()) + " values");
  }
}

void HalvRemoteConfig::Initialize(const RemoteParameters& fetchedKeys) {
  // Built aside and moved in, so keys of the former set do not linger; the overrides are left
  // alone.
  Values values;
  for (const RemoteKey& pair : fetchedKeys.remoteParams)
    values.insert_or_assign(pair.key, pair.value);
  variables_ = std::move(values);
  Changed();
}

bool HalvRemoteConfig::LoadCache(const engine::FileStore& files) {
  if (!files.Exists(REMOTE_CONFIG_FILE)) return false;
  std::error_code error;
  const auto path = files.PathOf(REMOTE_CONFIG_FILE);
  // If the size cannot be had, the check is skipped and the read below decides. The limit comes
  // before the read so that an oversized file is not pulled into memory.
  const std::uintmax_t size = path ? std::filesystem::file_size(*path, error) : 0;
  if (!error && size > kMaxCacheBytes) {
    LogError("the cache file " + std::string(REMOTE_CONFIG_FILE) + " is " + std::to_string(size) +
             " bytes, more than any set of remote values; the store is unchanged");
    return true;
  }
  const auto text = files.ReadAllText(REMOTE_CONFIG_FILE);
  if (!text) {
    LogError("the cache file " + std::string(REMOTE_CONFIG_FILE) +
             " could not be read; the store is unchanged");
    return true;
  }
  Initialize(std::string_view(*text));
  return true;
}

void HalvRemoteConfig::LoadFetched(const RemoteParameters& fetched,
                                   const engine::FileStore& files) {
  // With an empty fetch the loaded values in memory are cleared while the file stays, so the next
  // run can still load the former ones.
  Initialize(fetched);
  if (!fetched.remoteParams.empty()) SaveCache(fetched, files);
}

std::optional<std::string> HalvRemoteConfig::ToCacheText(const RemoteParameters& parameters) {
  // ordered_json keeps insertion order; the plain json type would sort members by name and put
  // "remoteParams" before "tag".
  nlohmann::ordered_json params = nlohmann::ordered_json::array();
  for (const RemoteKey& pair : parameters.remoteParams) {
    nlohmann::ordered_json entry;
    entry["key"] = pair.key;
    // A missing value is written as null, which OptionalText reads back as missing, so the key
    // survives the round trip.
    entry["value"] = pair.value ? nlohmann::ordered_json(*pair.value) : nullptr;
    params.push_back(std::move(entry));
  }
  nlohmann::ordered_json root;
  root["tag"] = parameters.tag;
  root["remoteParams"] = std::move(params);
  try {
    return root.dump(4);
  } catch (const nlohmann::json::exception& e) {
    LogError(std::string("remote values cannot be written as JSON (") + e.what() + ")");
    return std::nullopt;
  }
}

bool HalvRemoteConfig::SaveCache(const RemoteParameters& parameters,
                                 const engine::FileStore& files) {
  const auto text = ToCacheText(parameters);
  if (!text) return false;
  if (!files.WriteAllText(REMOTE_CONFIG_FILE, *text)) {
    LogError("the cache file " + std::string(REMOTE_CONFIG_FILE) +
             " was not written; the values stay in memory for this run");
    return false;
  }
  return true;
}

bool HalvRemoteConfig::LoadOverridesFromJson(std::string_view text) {
  if (text.size() > kMaxOverridesBytes) {
    LogError("remote value overrides are " + std::to_string(text.size()) + " bytes, at most " +
             std::to_string(kMaxOverridesBytes) + " allowed; none applied");
    return false;
  }
  OverridesReader reader;
  const bool parsed = nlohmann::json::sax_parse(text.begin(), text.end(), &reader);
  // `complete` turns true at the closing brace, but text after it, as in {} x, still fails the
  // parse, so `parsed` has to be tested too.
  if (!parsed || !reader.complete) {
    LogError(
        "remote value overrides must be a JSON object of key to text, number, true, false "
        "or null (" +
        (reader.error.empty() ? std::string("not a JSON object") : reader.error) +
        "); none applied");
    return false;
  }
  // The store was not written before this point. A key given twice ends with its later value, yet
  // counts twice in the logged total.
  for (auto& [key, value] : reader.values) overrides_.insert_or_assign(key, std::move(value));
  Changed();
  engine::Console::Log(std::string(kLogPrefix) + std::to_string(reader.values.size()) +
                       " remote value overrides applied");
  return true;
}

bool HalvRemoteConfig::LoadOverridesFromFile(const std::filesystem::path& path) {
  const auto refuse = [&](const std::string& why) {
    LogError("remote value overrides file " + path.string() + " " + why + "; none applied");
    return false;
  };
  // Non-blocking, so a FIFO cannot stall the start; the type and size are checked on what was
  // opened, so nothing can be swapped in between.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return refuse("cannot be opened (" + std::generic_category().message(errno) + ")");
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return refuse("is not a regular file");
  }
  if (info.st_size > static_cast<off_t>(kMaxOverridesBytes)) {
    ::close(fd);
    return refuse("is larger than " + std::to_string(kMaxOverridesBytes) + " bytes");
  }
  // The size taken here bounds the read: bytes appended later are ignored, and a file that shrank
  // ends the loop with n at 0, after which `done` gives the true length.
  std::string text(static_cast<std::size_t>(info.st_size), '\0');
  std::size_t done = 0;
  bool ok = true;
  while (done < text.size()) {
    const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (!ok) return refuse("cannot be read");
  text.resize(done);
  return LoadOverridesFromJson(text);
}

// Keys that were covered read their loaded values again, with no reload needed.
void HalvRemoteConfig::ClearOverrides() {
  overrides_.clear();
  Changed();
}
