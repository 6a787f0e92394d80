#include "sdk/RemoteManagerStaticMethods.hpp"

#include <cassert>
#include <cmath>
#include <utility>

#include "engine/core/Console.hpp"
#include "util/NumberParsing.hpp"

namespace {

// Every piece between separators, empty ones included ("" gives one empty piece).
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (;;) {
    const std::size_t at = text.find(separator);
    pieces.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return pieces;
    text.remove_prefix(at + 1);
  }
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

void SetError(std::string* error, std::string text) {
  if (error != nullptr) *error = std::move(text);
}

}  // namespace

std::optional<std::vector<LevelSettings>> RemoteManagerStaticMethods::TryConvertLevelDatas(
    std::string_view text, std::string* error) {
  const std::vector<std::string_view> entries = Split(text, '-');
  std::vector<LevelSettings> records(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::vector<std::string_view> fields = Split(entries[i], '/');
    const std::string where = "entry " + std::to_string(i) + " " + Quoted(entries[i]);
    if (fields.size() < 4) {
      SetError(error, where + " has " + std::to_string(fields.size()) + " fields, 4 needed");
      return std::nullopt;
    }
    const auto notANumber = [&](std::size_t field) {
      SetError(error, where + ": field " + std::to_string(field) + " " + Quoted(fields[field]) +
                          " is not a number");
      return std::nullopt;
    };
    const auto count = NumberParsing::ParseInt32(fields[0]);
    if (!count) return notANumber(0);
    const auto rate = NumberParsing::ParseFloat(
        fields[1], NumberParsing::kFloatStyle | NumberParsing::kAllowThousands);
    if (!rate) return notANumber(1);
    if (!std::isfinite(*rate)) {
      SetError(error, where + ": spawn rate " + Quoted(fields[1]) + " is not finite");
      return std::nullopt;
    }
    const auto minLevel = NumberParsing::ParseInt32(fields[2]);
    if (!minLevel) return notANumber(2);
    const auto maxLevel = NumberParsing::ParseInt32(fields[3]);
    if (!maxLevel) return notANumber(3);
    records[i] = LevelSettings{*count, *rate, *minLevel, *maxLevel};
  }
  return records;
}

std::vector<LevelSettings> RemoteManagerStaticMethods::ConvertLevelDatas(
    std::string_view cpFunnel) {
  std::string error;
  if (auto records = TryConvertLevelDatas(cpFunnel, &error)) return std::move(*records);
  engine::Console::Error("Level settings funnel " + Quoted(cpFunnel) + " is malformed (" + error +
                         "); using the default funnel");
  auto fallback = TryConvertLevelDatas(kDefaultLevelSettingsFunnel);
  assert(fallback);
  return std::move(*fallback);
}

std::optional<std::vector<std::int32_t>> RemoteManagerStaticMethods::TryConvertCPFunnel(
    std::string_view text, std::string* error) {
  std::vector<std::int32_t> indices;
  for (const std::string_view piece : Split(text, ',')) {
    const auto index = NumberParsing::ParseInt32(piece);
    if (!index) {
      SetError(error, "piece " + std::to_string(indices.size()) + " " + Quoted(piece) +
                          " is not an integer");
      return std::nullopt;
    }
    indices.push_back(*index);
  }
  return indices;
}

std::vector<std::int32_t> RemoteManagerStaticMethods::ConvertCPFunnel(std::string_view text) {
  std::string error;
  if (auto indices = TryConvertCPFunnel(text, &error)) return std::move(*indices);
  engine::Console::Error("Cross-promotion funnel " + Quoted(text) + " is malformed (" + error +
                         "); using the default funnel " + Quoted(kDefaultCPFunnel));
  auto fallback = TryConvertCPFunnel(kDefaultCPFunnel);
  assert(fallback);
  return std::move(*fallback);
}
