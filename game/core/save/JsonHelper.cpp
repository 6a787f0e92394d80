/*
 * Turns vectors of records into JSON text and back. Writing goes through the Encode overloads, one
 * per record type; reading parses the text into a tree, which a Decoder then walks by letting
 * Array and the Decode overloads call each other. The first failure stops the walk and travels up
 * as false, with its reason already stored. A new record type needs an Encode, a Decode and the
 * explicit instantiations at the end.
 */
#include "core/save/JsonHelper.hpp"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/save/GameData.hpp"
#include "core/save/PermaUpgradeData.hpp"

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

constexpr int kIndent = 4;

// Encoders write members in the records' declaration order; ordered_json keeps that order.
ordered_json Encode(const PermaUpgradeData& data) {
  ordered_json out = ordered_json::object();
  // The enumerator is stored as its number, so renumbering PermaUpgradeType would change the
  // meaning of files already written.
  out["permaUpgradeType"] = static_cast<std::int32_t>(data.permaUpgradeType);
  out["permaUpgradeLevel"] = data.permaUpgradeLevel;
  return out;
}

ordered_json Encode(const GameData& data) {
  ordered_json entries = ordered_json::array();
  for (const PermaUpgradeData& entry : data.permaUpgradeDatas) entries.push_back(Encode(entry));
  ordered_json out = ordered_json::object();
  out["permaUpgradeDatas"] = std::move(entries);
  return out;
}

// Decoders accept members in any order, skip unknown ones and leave absent or null ones at the
// record's default; a present member of the wrong type fails with a reason.
class Decoder {
 public:
  explicit Decoder(std::string* error) : error_(error) {}

  // Returns false so that a caller can report and leave in one statement; without an error string
  // the reason is dropped.
  bool Fail(const std::string& reason) {
    if (error_ != nullptr) *error_ = reason;
    return false;
  }

  // Looks up `key` in `object`; nullptr when absent or null.
  static const json* Member(const json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
  }

  bool Int(const json& object, const char* key, std::int32_t& out) {
    const json* value = Member(object, key);
    if (value == nullptr) return true;
    // A number written with a fraction, such as 3.0, is parsed as floating point and refused here.
    if (!value->is_number_integer()) {
      return Fail(std::string("\"") + key + "\" is not an integer");
    }
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // The parser keeps non-negative integers as unsigned and negative ones as signed, so each is
    // compared in its own 64-bit type. Read as signed, 18446744073709551615 would become -1 and
    // pass.
    const bool inRange =
        value->is_number_unsigned()
            ? value->get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)
            : value->get<std::int64_t>() >= kMin && value->get<std::int64_t>() <= kMax;
    if (!inRange) return Fail(std::string("\"") + key + "\" is out of range");
    out = static_cast<std::int32_t>(value->get<std::int64_t>());
    return true;
  }

  template <typename T>
  bool Array(const json& object, const char* key, std::vector<T>& out) {
    const json* value = Member(object, key);
    if (value == nullptr) return true;
    if (!value->is_array()) return Fail(std::string("\"") + key + "\" is not an array");
    // Replaces what the vector held. A later bad element leaves it partly filled, so the result
    // counts only when true is returned.
    out.clear();
    out.reserve(value->size());
    for (const json& element : *value) {
      if (!element.is_object()) {
        return Fail(std::string("an element of \"") + key + "\" is not an object");
      }
      // A fresh item per element makes absent members fall back to the record's defaults, not to
      // the previous element's values.
      T item{};
      if (!Decode(element, item)) return false;
      out.push_back(std::move(item));
    }
    return true;
  }

  bool Decode(const json& object, PermaUpgradeData& out) {
    // Seeded with the current value so that an absent member keeps it. The number is not checked
    // against the enumerators.
    std::int32_t type = static_cast<std::int32_t>(out.permaUpgradeType);
    if (!Int(object, "permaUpgradeType", type)) return false;
    if (!Int(object, "permaUpgradeLevel", out.permaUpgradeLevel)) return false;
    out.permaUpgradeType = static_cast<PermaUpgradeType>(type);
    return true;
  }

  bool Decode(const json& object, GameData& out) {
    return Array(object, "permaUpgradeDatas", out.permaUpgradeDatas);
  }

 private:
  std::string* error_;
};

}  // namespace

template <typename T>
std::string JsonHelper::ToJson(const std::vector<T>& array, bool prettyPrint) {
  ordered_json records = ordered_json::array();
  for (const T& record : array) records.push_back(Encode(record));
  ordered_json wrapper = ordered_json::object();
  wrapper["name"] = std::move(records);
  // One record without upgrades gives {"name":[{"permaUpgradeDatas":[]}]} in the compact form.
  return prettyPrint ? wrapper.dump(kIndent) : wrapper.dump();
}

template <typename T>
std::optional<std::vector<T>> JsonHelper::FromJson(std::string_view text, std::string* error) {
  // With exceptions off, malformed text yields a discarded value, which has to be tested before
  // any other use.
  const json document = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  Decoder decoder(error);
  if (document.is_discarded()) {
    decoder.Fail("not valid JSON");
    return std::nullopt;
  }
  if (!document.is_object()) {
    decoder.Fail("the top level is not an object");
    return std::nullopt;
  }
  std::vector<T> records;
  if (!decoder.Array(document, "name", records)) return std::nullopt;
  return records;
}

template std::string JsonHelper::ToJson<GameData>(const std::vector<GameData>&, bool);
template std::optional<std::vector<GameData>> JsonHelper::FromJson<GameData>(std::string_view,
                                                                             std::string*);
