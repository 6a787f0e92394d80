#pragma once

#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// One key of an AnimationCurve. Tangents are slopes (value per unit of time): the out-tangent
// shapes the segment to the right of the key, the in-tangent the segment to its left.
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;

  bool operator==(const Keyframe&) const = default;
};

// A float curve authored as keyframes (perk powers, prices, experience requirements, companion
// stats). Between two neighbouring keys the curve is a cubic Hermite segment; outside the keys it
// holds the end values. Keys are kept sorted by time. A value type: cheap to copy, no shared state.
//
// JSON forms accepted by FromJson (ToJson writes the first):
//   {"keys":[{"time":0,"value":1,"in":0,"out":0}, ...]}   ("in"/"out" default to 0)
//   [[t,v],[t,v],...]   piecewise linear: each key's tangents are the slopes of its segments
class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys may come in any order; they are sorted by time (stable, so equal times keep their order).
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // Straight line from (t0, v0) to (t1, v1); both tangents of both keys are the line's slope.
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat curve at `value` with keys at t0 and t1.
  static AnimationCurve Constant(float t0, float t1, float value);
  // Smooth step from (t0, v0) to (t1, v1): zero tangents at both keys.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  // No keys: 0. One key: its value. Before the first key: the first value; after the last key:
  // the last value. NaN evaluates as "before the first key".
  float Evaluate(float t) const;

  const std::vector<Keyframe>& Keys() const { return keys_; }
  // Inserts in time order. A key at a time that already has a key replaces that key.
  void AddKey(const Keyframe& key);
  // Time of the last key; 0 for an empty curve.
  float LastKeyTime() const;
  // Time spanned from the first to the last key; 0 with fewer than two keys.
  float Length() const;

  // Bad shape (wrong types, missing time or value, non-finite numbers) logs one line and gives
  // nullopt; the caller picks its fallback.
  static std::optional<AnimationCurve> FromJson(const nlohmann::json& json);
  nlohmann::json ToJson() const;

  bool operator==(const AnimationCurve&) const = default;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
