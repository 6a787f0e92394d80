/*
 * Evaluates a value over time from keyframes joined by cubic Hermite segments, and reads and
 * writes such curves as JSON. The constructor sorts the keys by time and AddKey inserts in order;
 * the binary searches in Evaluate and AddKey depend on that order. Piecewise linear curves use the
 * same evaluation and differ only in their tangents, which are computed once the keys are sorted.
 */
#include "engine/anim/AnimationCurve.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

bool ByTime(const Keyframe& a, const Keyframe& b) {
  return a.time < b.time;
}

// Reads a finite number; anything else is a shape error.
std::optional<float> ReadNumber(const nlohmann::json& j) {
  if (!j.is_number()) return std::nullopt;
  const float v = j.get<float>();
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

// Logs the reason and yields the empty result, so FromJson can leave with a single return at any
// bad entry.
std::optional<AnimationCurve> Reject(const std::string& why) {
  spdlog::warn("AnimationCurve: {}; curve not loaded", why);
  return std::nullopt;
}

// Sets tangents so that Hermite segments reduce to straight lines: interior keys take the slope
// of the segment on each side, the end keys take the slope of their only segment on both sides.
void MakePiecewiseLinear(std::vector<Keyframe>& keys) {
  // Slope of the segment from key i to key i + 1. Two keys at the same time form a jump, and get 0
  // instead of a division by zero.
  const auto slope = [&keys](size_t i) {
    const float dt = keys[i + 1].time - keys[i].time;
    return dt > 0.0f ? (keys[i + 1].value - keys[i].value) / dt : 0.0f;
  };
  // Keys (0, 0), (1, 2), (3, 2) have segment slopes 2 and 0, so the middle key gets in 2 and out
  // 0. A lone key gets 0 on both sides.
  for (size_t i = 0; i < keys.size(); ++i) {
    const bool hasLeft = i > 0;
    const bool hasRight = i + 1 < keys.size();
    const float left = hasLeft ? slope(i - 1) : (hasRight ? slope(i) : 0.0f);
    const float right = hasRight ? slope(i) : left;
    keys[i].inTangent = left;
    keys[i].outTangent = right;
  }
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  // The sort is stable, so keys sharing a time keep their given order: between other keys, the
  // curve arrives at the first one's value and leaves from the last one's.
  std::stable_sort(keys_.begin(), keys_.end(), ByTime);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  AnimationCurve curve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
  // Runs after the constructor has sorted the keys, so the slopes are right even when t0 is later
  // than t1.
  MakePiecewiseLinear(curve.keys_);
  return curve;
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve({{t0, value, 0.0f, 0.0f}, {t1, value, 0.0f, 0.0f}});
}

// Zero tangents at both ends reduce the Hermite form to 3s^2 - 2s^3: from 0 to 1, a quarter of the
// way gives 0.15625 and half way gives 0.5.
AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

// Holds the first value before the first key and the last value after the last one; a curve with
// no keys gives 0.
float AnimationCurve::Evaluate(float t) const {
  if (keys_.empty()) return 0.0f;
  // Written as !(t > first) so that NaN lands here instead of indexing past the end below.
  if (!(t > keys_.front().time)) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;

  // First key strictly after t; the one before it starts the segment, so dt > 0.
  const auto right = std::upper_bound(keys_.begin(), keys_.end(), t,
                                      [](float time, const Keyframe& k) { return time < k.time; });
  // The two early returns leave t strictly between the first and last key times, so right is
  // neither begin nor end and both neighbours exist.
  const Keyframe& k1 = *right;
  const Keyframe& k0 = *(right - 1);
  const float dt = k1.time - k0.time;
  const float s = (t - k0.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  // Tangents are in value per unit of time while s runs from 0 to 1, hence the factor dt. For
  // Linear(0, 0, 2, 4) at t = 0.5, s is 0.25 and the terms are 0 + 0.5625 + 0.625 - 0.1875 = 1,
  // which is on the line.
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

void AnimationCurve::AddKey(const Keyframe& key) {
  const auto at = std::lower_bound(keys_.begin(), keys_.end(), key, ByTime);
  // A key at exactly the same time is replaced, tangents included. Neighbouring keys keep their
  // tangents either way, so a key added to a linear curve does not leave it straight by itself.
  if (at != keys_.end() && at->time == key.time) {
    *at = key;
  } else {
    keys_.insert(at, key);
  }
}

float AnimationCurve::LastKeyTime() const {
  return keys_.empty() ? 0.0f : keys_.back().time;
}

// The span between the first and last key, not the end time: keys at 1 and 3 give 2, while
// LastKeyTime gives 3.
float AnimationCurve::Length() const {
  return keys_.size() < 2 ? 0.0f : keys_.back().time - keys_.front().time;
}

// Accepts either an array of [time, value] pairs, joined by straight lines, or an object with full
// keys. One bad entry rejects the whole curve; an empty list is accepted and gives a curve without
// keys.
std::optional<AnimationCurve> AnimationCurve::FromJson(const nlohmann::json& json) {
  std::vector<Keyframe> keys;

  if (json.is_array()) {
    for (size_t i = 0; i < json.size(); ++i) {
      const nlohmann::json& pair = json[i];
      if (!pair.is_array() || pair.size() != 2) {
        return Reject("shorthand entry " + std::to_string(i) + " is not a [time, value] pair");
      }
      const auto time = ReadNumber(pair[0]);
      const auto value = ReadNumber(pair[1]);
      if (!time || !value) {
        return Reject("shorthand entry " + std::to_string(i) + " holds a non-finite number");
      }
      keys.push_back({*time, *value, 0.0f, 0.0f});
    }
    AnimationCurve curve(std::move(keys));
    MakePiecewiseLinear(curve.keys_);
    return curve;
  }

  if (!json.is_object() || !json.contains("keys") || !json["keys"].is_array()) {
    return Reject("expected {\"keys\": [...]} or [[time, value], ...]");
  }
  const nlohmann::json& list = json["keys"];
  for (size_t i = 0; i < list.size(); ++i) {
    const nlohmann::json& k = list[i];
    if (!k.is_object() || !k.contains("time") || !k.contains("value")) {
      return Reject("key " + std::to_string(i) + " needs \"time\" and \"value\"");
    }
    const auto time = ReadNumber(k["time"]);
    const auto value = ReadNumber(k["value"]);
    // A missing tangent means 0, so full keys without tangents ease in and out of each key, unlike
    // the shorthand. One that is present but not a finite number rejects the curve.
    const auto in = k.contains("in") ? ReadNumber(k["in"]) : std::optional<float>(0.0f);
    const auto out = k.contains("out") ? ReadNumber(k["out"]) : std::optional<float>(0.0f);
    if (!time || !value || !in || !out) {
      return Reject("key " + std::to_string(i) + " holds a non-number or non-finite field");
    }
    keys.push_back({*time, *value, *in, *out});
  }
  return AnimationCurve(std::move(keys));
}

// Writes the full form even for a curve read from the shorthand, so its computed tangents survive
// being loaded again.
nlohmann::json AnimationCurve::ToJson() const {
  nlohmann::json list = nlohmann::json::array();
  for (const Keyframe& k : keys_) {
    list.push_back(
        {{"time", k.time}, {"value", k.value}, {"in", k.inTangent}, {"out", k.outTangent}});
  }
  return {{"keys", std::move(list)}};
}

}  // namespace engine
