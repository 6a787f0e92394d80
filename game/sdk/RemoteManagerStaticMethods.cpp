/*
 * Parses the two list-like remote texts: level records, with '-' between entries and '/' between
 * fields, and a comma-separated list of indices. The Try methods are all or nothing: the first bad
 * piece ends the parse with nullopt and, if asked for, a reason. The Convert methods wrap them,
 * log that reason and fall back on the built-in text, so their callers get a usable list either
 * way. Pieces are views into the caller's text, which must stay alive during the parse.
 */
#include "sdk/RemoteManagerStaticMethods.hpp"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <utility>

#include "engine/core/Console.hpp"
#include "util/NumberParsing.hpp"

namespace {

// Every piece between separators, empty ones included ("" gives one empty piece); past
// `maxPieces` the rest of the text is left unsplit in the last piece.
std::vector<std::string_view> Split(std::string_view text, char separator,
                                    std::size_t maxPieces = std::string_view::npos) {
  std::vector<std::string_view> pieces;
  for (;;) {
    // With maxPieces 5, "1/2/3/4/x/y" gives "1", "2", "3", "4" and "x/y". The default limit, npos,
    // is never reached.
    if (pieces.size() + 1 == maxPieces) {
      pieces.push_back(text);
      return pieces;
    }
    const std::size_t at = text.find(separator);
    // When no separator is left, `at` is npos and substr takes the whole remainder as the last
    // piece.
    pieces.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return pieces;
    text.remove_prefix(at + 1);
  }
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// The shortest text that reads back as `value`.
std::string Shortest(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// A remote text cut for a log line, so a huge value makes one short line.
std::string Shortened(std::string_view text) {
  constexpr std::size_t kShown = 80;
  if (text.size() <= kShown) return std::string(text);
  // A text of 200 bytes is shown as its first 80 followed by "... (200 bytes)".
  return std::string(text.substr(0, kShown)) + "... (" + std::to_string(text.size()) + " bytes)";
}

// Lets callers that do not want the reason pass no pointer, as RemoteManager::Init does.
void SetError(std::string* error, std::string text) {
  if (error != nullptr) *error = std::move(text);
}

}  // namespace

std::optional<std::vector<LevelSettings>> RemoteManagerStaticMethods::TryConvertLevelDatas(
    std::string_view text, std::string* error) {
  // Counted before splitting, so a text of a million separators costs no million pieces.
  const std::size_t entryCount =
      static_cast<std::size_t>(std::count(text.begin(), text.end(), '-')) + 1;
  if (entryCount > kMaxLevelEntries) {
    SetError(error, std::to_string(entryCount) + " entries, at most " +
                        std::to_string(kMaxLevelEntries) + " allowed");
    return std::nullopt;
  }
  // Since '-' separates entries, no field can carry a minus sign: "-5/1/1/1" splits into an empty
  // entry and "5/1/1/1", and the empty one is refused. An empty text or a trailing '-' fails in
  // the same way, with 1 field where 4 are needed.
  const std::vector<std::string_view> entries = Split(text, '-');
  std::vector<LevelSettings> records(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Only the first four fields are read.
    const std::vector<std::string_view> fields = Split(entries[i], '/', 5);
    const std::string where = "entry " + std::to_string(i) + " " + Quoted(Shortened(entries[i]));
    if (fields.size() < 4) {
      SetError(error, where + " has " + std::to_string(fields.size()) + " fields, 4 needed");
      return std::nullopt;
    }
    // Returns nullopt so that a caller can store the message and leave the parse in one statement.
    const auto notANumber = [&](std::size_t field) {
      SetError(error, where + ": field " + std::to_string(field) + " " +
                          Quoted(Shortened(fields[field])) + " is not a number");
      return std::nullopt;
    };
    const auto count = NumberParsing::ParseInt32(fields[0]);
    if (!count) return notANumber(0);
    const auto rate = NumberParsing::ParseFloat(
        fields[1], NumberParsing::kFloatStyle | NumberParsing::kAllowThousands);
    if (!rate) return notANumber(1);
    // Checked apart from the range below to give infinity and NaN their own message.
    if (!std::isfinite(*rate)) {
      SetError(error, where + ": spawn rate " + Quoted(Shortened(fields[1])) + " is not finite");
      return std::nullopt;
    }
    const auto minLevel = NumberParsing::ParseInt32(fields[2]);
    if (!minLevel) return notANumber(2);
    const auto maxLevel = NumberParsing::ParseInt32(fields[3]);
    if (!maxLevel) return notANumber(3);
    const auto outside = [&](std::string_view what, const std::string& value,
                             const std::string& min, const std::string& max) {
      SetError(error,
               where + ": " + std::string(what) + " " + value + " is outside " + min + ".." + max);
      return std::nullopt;
    };
    if (*count < kMinBarrelCount || *count > kMaxBarrelCount) {
      return outside("enemy count", std::to_string(*count), std::to_string(kMinBarrelCount),
                     std::to_string(kMaxBarrelCount));
    }
    // Written as "not inside" because comparisons with NaN are false, so this form would refuse
    // NaN too. The message quotes the rate as it was sent, not the parsed float.
    if (!(*rate >= kMinSpawnRate && *rate <= kMaxSpawnRate)) {
      return outside("spawn rate", Shortened(fields[1]), Shortest(kMinSpawnRate),
                     Shortest(kMaxSpawnRate));
    }
    // Both health limits share one range, and the message shows whichever fails first, the minimum
    // being tested before the maximum.
    for (const std::int32_t health : {*minLevel, *maxLevel}) {
      if (health < kMinEnemyLevel || health > kMaxEnemyLevel) {
        return outside("enemy health", std::to_string(health), std::to_string(kMinEnemyLevel),
                       std::to_string(kMaxEnemyLevel));
      }
    }
    records[i] = LevelSettings{*count, *rate, *minLevel, *maxLevel};
  }
  return records;
}

std::vector<LevelSettings> RemoteManagerStaticMethods::ConvertLevelDatas(
    std::string_view cpFunnel) {
  std::string error;
  if (auto records = TryConvertLevelDatas(cpFunnel, &error)) return std::move(*records);
  engine::Console::Error("Level settings funnel (remote value level_settings_funnel) " +
                         Quoted(Shortened(cpFunnel)) + " is unusable (" + error +
                         "); using the default funnel");
  auto fallback = TryConvertLevelDatas(kDefaultLevelSettingsFunnel);
  // The built-in funnel has to pass the same limits as a remote one. Whoever changes it or a limit
  // must keep that true, because with asserts disabled the next line would dereference an empty
  // optional.
  assert(fallback);
  return std::move(*fallback);
}

std::optional<std::vector<std::int32_t>> RemoteManagerStaticMethods::TryConvertCPFunnel(
    std::string_view text, std::string* error) {
  // Counted ahead of the split for the same reason as the level entries; n commas make n + 1
  // pieces.
  const std::size_t pieceCount =
      static_cast<std::size_t>(std::count(text.begin(), text.end(), ',')) + 1;
  if (pieceCount > kMaxCPEntries) {
    SetError(error, std::to_string(pieceCount) + " pieces, at most " +
                        std::to_string(kMaxCPEntries) + " allowed");
    return std::nullopt;
  }
  std::vector<std::int32_t> indices;
  for (const std::string_view piece : Split(text, ',')) {
    const auto index = NumberParsing::ParseInt32(piece);
    if (!index) {
      // Each accepted piece has added exactly one index, so the size of the list is the zero-based
      // position of the failing piece.
      SetError(error, "piece " + std::to_string(indices.size()) + " " + Quoted(Shortened(piece)) +
                          " is not an integer");
      return std::nullopt;
    }
    if (*index < 0 || *index > kMaxCPIndex) {
      SetError(error, "piece " + std::to_string(indices.size()) + " " + Quoted(Shortened(piece)) +
                          " is outside 0.." + std::to_string(kMaxCPIndex));
      return std::nullopt;
    }
    // Order and duplicates are kept as sent.
    indices.push_back(*index);
  }
  return indices;
}

std::vector<std::int32_t> RemoteManagerStaticMethods::ConvertCPFunnel(std::string_view text) {
  std::string error;
  if (auto indices = TryConvertCPFunnel(text, &error)) return std::move(*indices);
  engine::Console::Error("Cross-promotion funnel (remote value cross_promo_game_funnel) " +
                         Quoted(Shortened(text)) + " is unusable (" + error +
                         "); using the default funnel " + Quoted(kDefaultCPFunnel));
  // Parsed without an error pointer, as this text is expected to pass; the assert guards the same
  // rule as in ConvertLevelDatas.
  auto fallback = TryConvertCPFunnel(kDefaultCPFunnel);
  assert(fallback);
  return std::move(*fallback);
}
