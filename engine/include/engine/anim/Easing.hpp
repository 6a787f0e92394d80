#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace engine {

// Easing functions for tweens: map the linear progress t in [0, 1] to eased progress. Every
// function maps 0 to 0 and 1 to 1; the Back and Elastic families leave [0, 1] in between.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The easing a tween uses when its creator names none.
constexpr Ease kDefaultEase = Ease::OutQuad;
// Back-family overshoot that gives about 10% overshoot for OutBack.
constexpr float kDefaultOvershoot = 1.70158f;

// t outside [0, 1] is clamped. `overshoot` is used by the Back family only (0 turns InBack into
// InCubic); the Elastic family uses a fixed period of 0.3 and amplitude 1.
float EaseValue(Ease ease, float t, float overshoot = kDefaultOvershoot);

// Names are the enumerator names ("OutBack"); lookup is case-sensitive.
std::optional<Ease> ParseEase(std::string_view name);
std::string_view EaseName(Ease ease);
// Every enumerator, in declaration order.
std::span<const Ease> AllEases();

}  // namespace engine
