// Authored curves and colour gradients from their JSON forms, and ease names; a curve that loads
// answers every time with a number.
#include <cstddef>
#include <cstdint>
#include <limits>

#include "FuzzInput.hpp"
#include "engine/anim/AnimationCurve.hpp"
#include "engine/anim/Easing.hpp"
#include "engine/render/Gradient.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto text = fuzz::Text(data, size);
  engine::ParseEase(text);
  const nlohmann::json json = fuzz::Json(text);
  if (json.is_discarded()) return 0;
  constexpr float kTimes[] = {-1e30f,
                              -1.0f,
                              0.0f,
                              0.25f,
                              0.5f,
                              1.0f,
                              2.0f,
                              1e30f,
                              std::numeric_limits<float>::infinity(),
                              std::numeric_limits<float>::quiet_NaN()};
  try {
    if (const auto curve = engine::AnimationCurve::FromJson(json)) {
      for (const float t : kTimes) curve->Evaluate(t);
      engine::AnimationCurve::FromJson(curve->ToJson());
    }
    if (const auto gradient = engine::Gradient::FromJson(json)) {
      for (const float t : kTimes) gradient->Evaluate(t);
    }
  } catch (const nlohmann::json::exception&) {
    // The readers' contract for a JSON value of the wrong shape.
  }
  return 0;
}
