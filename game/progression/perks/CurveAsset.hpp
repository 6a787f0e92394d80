#pragma once

#include <nlohmann/json_fwd.hpp>

#include "core/registry/ScriptableBase.hpp"
#include "engine/anim/AnimationCurve.hpp"

// One authored float curve as a data asset (type "CurveAsset"), for curves that scene
// components take by reference, such as the cannon's experience requirement.
//
// Authored as {"type": "CurveAsset", "curve": [[2, 30], [3, 45], ...]} (either form of
// engine::AnimationCurve::FromJson). A missing or malformed curve makes the asset fail to load.
class CurveAsset : public ScriptableBase {
 public:
  engine::AnimationCurve curve;

  void Read(const nlohmann::json& data) override;
};
