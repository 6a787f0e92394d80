#pragma once

#include <nlohmann/json_fwd.hpp>

#include "core/registry/ScriptableBase.hpp"
#include "engine/anim/AnimationCurve.hpp"

// The companion cannon's authored curves of the stored companion level ("Companion_Level"):
// the damage of one companion bullet and the seconds between two shots. Both are read at the
// moment they are needed, so a level bought during a run applies from the next shot.
//
// Authored as {"type": "CompanionSettings", "damageAnimCurve": [[1, 6], ...],
// "fireCooldownCurve": [[1, 1.0], ...]} (either form of engine::AnimationCurve::FromJson). A
// missing or malformed curve makes the asset fail to load.
class CompanionSettings : public ScriptableBase {
 public:
  engine::AnimationCurve damageAnimCurve;
  engine::AnimationCurve fireCooldownCurve;

  float GetDamage() const;
  float GetFireCooldown() const;

  void Read(const nlohmann::json& data) override;
};
