// The saved-data reader: GameData.json text as JsonHelper decodes it. A decoded text must encode
// to a text that decodes to the same records.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.hpp"
#include "core/save/GameData.hpp"
#include "core/save/JsonHelper.hpp"

// Decodes the bytes, encodes the records and decodes them again, aborting when the two sets of
// records disagree. Input that is refused must come with an error message.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto records = JsonHelper::FromJson<GameData>(fuzz::Text(data, size), &error);
  if (!records) {
    fuzz::Require(!error.empty());
    return 0;
  }
  // Compact and indented output must both survive the round trip.
  for (const bool pretty : {false, true}) {
    const std::string text = JsonHelper::ToJson<GameData>(*records, pretty);
    const auto again = JsonHelper::FromJson<GameData>(text);
    // Equal sizes are required first, which keeps the indexing below within both lists; the inner
    // lists get the same check.
    fuzz::Require(again.has_value() && again->size() == records->size());
    for (std::size_t i = 0; i < records->size(); ++i) {
      fuzz::Require((*again)[i].permaUpgradeDatas.size() == (*records)[i].permaUpgradeDatas.size());
      for (std::size_t j = 0; j < (*records)[i].permaUpgradeDatas.size(); ++j) {
        const PermaUpgradeData& a = (*records)[i].permaUpgradeDatas[j];
        const PermaUpgradeData& b = (*again)[i].permaUpgradeDatas[j];
        fuzz::Require(a.permaUpgradeType == b.permaUpgradeType &&
                      a.permaUpgradeLevel == b.permaUpgradeLevel);
      }
    }
  }
  // An empty list of records is valid input, and front() needs at least one.
  if (!records->empty()) {
    // Works on a copy and ignores the results: this part only exercises the level methods on
    // decoded data.
    GameData first = records->front();
    for (const PermaUpgradeType type :
         {PermaUpgradeType::Damage, PermaUpgradeType::BaseHealth, PermaUpgradeType::CoinIncome}) {
      first.GetPermaUpgradeLevel(type);
      first.IncreasePermaUpgradeLevel(type);
    }
  }
  return 0;
}
