/*
 * Evaluates colour and alpha along a 0..1 range from two independent lists of timed keys, and
 * converts them to and from JSON. The constructor sorts both lists, and Sample relies on that
 * order when it searches them. Evaluate cleans up t, samples each list on its own and joins the
 * results. FromJson checks all of its input before it builds a Gradient, so a single bad entry
 * yields no gradient at all instead of a partial one.
 */
#include "engine/render/Gradient.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

struct Rgb {
  float r, g, b;
};

Rgb RgbOf(const GradientColorKey& k) {
  return {k.color.r, k.color.g, k.color.b};
}
float AlphaOf(const GradientAlphaKey& k) {
  return k.alpha;
}

Rgb Mix(const Rgb& x, const Rgb& y, float s) {
  return {x.r + (y.r - x.r) * s, x.g + (y.g - x.g) * s, x.b + (y.b - x.b) * s};
}
float Mix(float x, float y, float s) {
  return x + (y - x) * s;
}

// Shared by colour and alpha keys. `keys` is sorted by time and not empty; t is in [0, 1].
template <typename Key, typename Read>
auto Sample(const std::vector<Key>& keys, float t, GradientMode mode, Read read) {
  if (t <= keys.front().time) return read(keys.front());
  if (t >= keys.back().time) return read(keys.back());
  // The two early returns leave t strictly between the first and last times, so the search can
  // return neither begin() nor end(), and both right - 1 and right are valid keys.
  const auto right = std::upper_bound(keys.begin(), keys.end(), t,
                                      [](float time, const Key& k) { return time < k.time; });
  const Key& k0 = *(right - 1);
  // Fixed holds the earlier key's value until the next key's time is reached.
  if (mode == GradientMode::Fixed) return read(k0);
  const Key& k1 = *right;
  // The divisor is above zero because k0.time <= t < k1.time. With keys at 0.2 and 0.6, t = 0.3
  // gives (0.3 - 0.2) / 0.4 = 0.25, a quarter of the way to the later key.
  return Mix(read(k0), read(k1), (t - k0.time) / (k1.time - k0.time));
}

// The sort is stable so that keys sharing a time keep their given order, which makes a hard step
// possible: with red and then blue both at 0.5 between outer keys, values just below 0.5 approach
// red and 0.5 itself gives blue.
template <typename Key>
void SortByTime(std::vector<Key>& keys) {
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Key& a, const Key& b) { return a.time < b.time; });
}

std::optional<Gradient> Reject(const std::string& why) {
  spdlog::warn("Gradient: {}; gradient not loaded", why);
  return std::nullopt;
}

std::optional<float> ReadTime(const nlohmann::json& j) {
  if (!j.is_number()) return std::nullopt;
  const float t = j.get<float>();
  // The negated range test also turns away NaN, for which both comparisons are false.
  if (!(t >= 0.0f && t <= 1.0f)) return std::nullopt;
  return t;
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
                   GradientMode mode)
    : colorKeys_(std::move(colorKeys)), alphaKeys_(std::move(alphaKeys)), mode_(mode) {
  SortByTime(colorKeys_);
  SortByTime(alphaKeys_);
}

Color Gradient::Evaluate(float t) const {
  // std::clamp would let NaN through, and then the search in Sample would run to end(), so NaN is
  // mapped to the start first.
  t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
  // An empty list is valid: no colour keys means white, no alpha keys means opaque.
  const Rgb rgb = colorKeys_.empty() ? Rgb{1.0f, 1.0f, 1.0f} : Sample(colorKeys_, t, mode_, RgbOf);
  const float alpha = alphaKeys_.empty() ? 1.0f : Sample(alphaKeys_, t, mode_, AlphaOf);
  return {rgb.r, rgb.g, rgb.b, alpha};
}

std::optional<Gradient> Gradient::FromJson(const nlohmann::json& json) {
  // The contains test must come first, because operator[] on a const json object requires the key
  // to exist.
  if (!json.is_object() || !json.contains("colors") || !json["colors"].is_array()) {
    return Reject("expected an object with a \"colors\" array");
  }

  std::vector<GradientColorKey> colorKeys;
  const nlohmann::json& colors = json["colors"];
  for (size_t i = 0; i < colors.size(); ++i) {
    const nlohmann::json& entry = colors[i];
    if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string()) {
      return Reject("colour key " + std::to_string(i) + " is not a [\"#hex\", time] pair");
    }
    const auto color = Color::FromHex(entry[0].get<std::string>());
    const auto time = ReadTime(entry[1]);
    if (!color || !time) {
      return Reject("colour key " + std::to_string(i) + " has a bad colour or a time outside 0..1");
    }
    // Alpha is keyed separately; a "#RRGGBBAA" colour key's alpha is ignored.
    colorKeys.push_back({Color{color->r, color->g, color->b, 1.0f}, *time});
  }

  std::vector<GradientAlphaKey> alphaKeys;
  if (json.contains("alphas")) {
    const nlohmann::json& alphas = json["alphas"];
    if (!alphas.is_array()) return Reject("\"alphas\" is not an array");
    for (size_t i = 0; i < alphas.size(); ++i) {
      const nlohmann::json& entry = alphas[i];
      if (!entry.is_array() || entry.size() != 2 || !entry[0].is_number()) {
        return Reject("alpha key " + std::to_string(i) + " is not an [alpha, time] pair");
      }
      const float alpha = entry[0].get<float>();
      const auto time = ReadTime(entry[1]);
      if (!(alpha >= 0.0f && alpha <= 1.0f) || !time) {
        return Reject("alpha key " + std::to_string(i) + " has a value or time outside 0..1");
      }
      alphaKeys.push_back({alpha, *time});
    }
  }

  GradientMode mode = GradientMode::Blend;
  if (json.contains("mode")) {
    const nlohmann::json& m = json["mode"];
    if (m == "blend") {
      mode = GradientMode::Blend;
    } else if (m == "fixed") {
      mode = GradientMode::Fixed;
    } else {
      // A "mode" that is not a string equals neither name, so it ends up here too.
      return Reject("\"mode\" must be \"blend\" or \"fixed\"");
    }
  }
  return Gradient(std::move(colorKeys), std::move(alphaKeys), mode);
}

nlohmann::json Gradient::ToJson() const {
  nlohmann::json colors = nlohmann::json::array();
  for (const GradientColorKey& k : colorKeys_)
    colors.push_back(nlohmann::json::array({k.color.ToHex(false), k.time}));
  nlohmann::json alphas = nlohmann::json::array();
  for (const GradientAlphaKey& k : alphaKeys_)
    alphas.push_back(nlohmann::json::array({k.alpha, k.time}));
  // Each inner pair starts with a string, so the JSON library builds an object here, not an array.
  return {{"colors", std::move(colors)},
          {"alphas", std::move(alphas)},
          {"mode", mode_ == GradientMode::Fixed ? "fixed" : "blend"}};
}

}  // namespace engine
