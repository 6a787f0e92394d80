/*
 * Loads one curve from JSON. The member is assigned only after parsing succeeds, so a failed read
 * leaves the earlier curve in place.
 */
#include "progression/perks/CurveAsset.hpp"

#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

void CurveAsset::Read(const nlohmann::json& data) {
  std::optional<engine::AnimationCurve> read = engine::AnimationCurve::FromJson(data.at("curve"));
  if (!read) throw nlohmann::json::type_error::create(302, "curve is not a curve", &data);
  curve = std::move(*read);
}
