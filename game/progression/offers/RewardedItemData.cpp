/*
 * Reads a reward's kind and picture from JSON. A missing kind means Companion and a missing
 * picture keeps the current one, while an unknown kind throws before any field changes.
 */
#include "progression/offers/RewardedItemData.hpp"

#include <string>

#include <nlohmann/json.hpp>

void RewardedItemData::Read(const nlohmann::json& data) {
  const std::string kind = data.value("rewardedType", std::string("Companion"));
  if (kind != "Companion") {
    throw nlohmann::json::type_error::create(302, "unknown rewardedType " + kind, &data);
  }
  rewardedType = RewardedType::Companion;
  if (data.contains("rewardedSprite"))
    rewardedSprite = PerkIcon::FromJson(data.at("rewardedSprite"));
}
