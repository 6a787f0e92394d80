#pragma once

#include <nlohmann/json_fwd.hpp>

#include "core/registry/ScriptableBase.hpp"
#include "core/types/RewardedType.hpp"
#include "progression/perks/PerkIcon.hpp"

// A reward sold for a rewarded advertisement: its picture and its kind.
//
// Authored as {"type": "RewardedItemData", "rewardedType": "Companion",
// "rewardedSprite": {"shape": "circle", "color": "#...", "glyph": "..."}}. An unknown kind makes
// the asset fail to load.
class RewardedItemData : public ScriptableBase {
 public:
  PerkIcon rewardedSprite;
  RewardedType rewardedType = RewardedType::Companion;

  void Read(const nlohmann::json& data) override;
};
