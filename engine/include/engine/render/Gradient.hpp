#pragma once

#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/Color.hpp"

namespace engine {

// Colour key of a Gradient: only r, g, b of `color` are used; alpha comes from the alpha keys.
struct GradientColorKey {
  Color color;
  float time = 0.0f;

  bool operator==(const GradientColorKey&) const = default;
};

struct GradientAlphaKey {
  float alpha = 1.0f;
  float time = 0.0f;

  bool operator==(const GradientAlphaKey&) const = default;
};

enum class GradientMode {
  Blend,  // linear blend between neighbouring keys
  Fixed,  // each key's value holds from its time up to the next key's time
};

// A colour ramp over 0..1 (enemy colour by health and the like). Colour and alpha are keyed
// separately and evaluated independently, each holding its end values outside its keys. A value
// type; keys are kept sorted by time.
//
// JSON (FromJson / ToJson):
//   {"colors":[["#ff0000",0],["#00ff00",1]], "alphas":[[1,0],[1,1]], "mode":"blend"}
// "colors" is required; "alphas" defaults to none (alpha 1); "mode" is "blend" (default) or
// "fixed". Key times must lie in [0, 1].
class Gradient {
 public:
  // No keys: evaluates to opaque white.
  Gradient() = default;
  Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
           GradientMode mode = GradientMode::Blend);

  // t is clamped to [0, 1]. No colour keys give white rgb, no alpha keys give alpha 1.
  Color Evaluate(float t) const;

  const std::vector<GradientColorKey>& ColorKeys() const { return colorKeys_; }
  const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphaKeys_; }
  GradientMode Mode() const { return mode_; }
  void SetMode(GradientMode mode) { mode_ = mode; }

  // Bad shape logs one line and gives nullopt; the caller picks its fallback.
  static std::optional<Gradient> FromJson(const nlohmann::json& json);
  nlohmann::json ToJson() const;

  bool operator==(const Gradient&) const = default;

 private:
  std::vector<GradientColorKey> colorKeys_;
  std::vector<GradientAlphaKey> alphaKeys_;
  GradientMode mode_ = GradientMode::Blend;
};

}  // namespace engine
