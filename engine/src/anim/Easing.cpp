/*
 * Maps progress from 0 to 1 onto named easing curves and converts between the curves and their
 * names. Each family except Bounce is written once as its In shape, with Out and InOut derived by
 * mirroring; Bounce starts from its Out shape. EaseValue clamps the input before choosing a curve,
 * so the shape functions see only 0 to 1. The name table follows the enum's order, which EaseName
 * relies on to index it directly.
 */
#include "engine/anim/Easing.hpp"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

struct EaseEntry {
  Ease ease;
  std::string_view name;
};

constexpr std::array kEases{
    EaseEntry{Ease::Linear, "Linear"},
    EaseEntry{Ease::InSine, "InSine"},
    EaseEntry{Ease::OutSine, "OutSine"},
    EaseEntry{Ease::InOutSine, "InOutSine"},
    EaseEntry{Ease::InQuad, "InQuad"},
    EaseEntry{Ease::OutQuad, "OutQuad"},
    EaseEntry{Ease::InOutQuad, "InOutQuad"},
    EaseEntry{Ease::InCubic, "InCubic"},
    EaseEntry{Ease::OutCubic, "OutCubic"},
    EaseEntry{Ease::InOutCubic, "InOutCubic"},
    EaseEntry{Ease::InQuart, "InQuart"},
    EaseEntry{Ease::OutQuart, "OutQuart"},
    EaseEntry{Ease::InOutQuart, "InOutQuart"},
    EaseEntry{Ease::InQuint, "InQuint"},
    EaseEntry{Ease::OutQuint, "OutQuint"},
    EaseEntry{Ease::InOutQuint, "InOutQuint"},
    EaseEntry{Ease::InExpo, "InExpo"},
    EaseEntry{Ease::OutExpo, "OutExpo"},
    EaseEntry{Ease::InOutExpo, "InOutExpo"},
    EaseEntry{Ease::InCirc, "InCirc"},
    EaseEntry{Ease::OutCirc, "OutCirc"},
    EaseEntry{Ease::InOutCirc, "InOutCirc"},
    EaseEntry{Ease::InElastic, "InElastic"},
    EaseEntry{Ease::OutElastic, "OutElastic"},
    EaseEntry{Ease::InOutElastic, "InOutElastic"},
    EaseEntry{Ease::InBack, "InBack"},
    EaseEntry{Ease::OutBack, "OutBack"},
    EaseEntry{Ease::InOutBack, "InOutBack"},
    EaseEntry{Ease::InBounce, "InBounce"},
    EaseEntry{Ease::OutBounce, "OutBounce"},
    EaseEntry{Ease::InOutBounce, "InOutBounce"},
};

// Checks at compile time that entry i holds the enum value i. The count is taken from InOutBounce,
// so an ease declared after it has to replace it here.
constexpr bool TableMatchesEnum() {
  for (size_t i = 0; i < kEases.size(); ++i) {
    if (static_cast<size_t>(kEases[i].ease) != i) return false;
  }
  return static_cast<size_t>(Ease::InOutBounce) + 1 == kEases.size();
}
static_assert(TableMatchesEnum(), "kEases must list every Ease in declaration order");

// Copies out the enum values alone, because AllEases returns a contiguous span of Ease and the
// table interleaves them with names.
constexpr std::array<Ease, kEases.size()> MakeEaseList() {
  std::array<Ease, kEases.size()> list{};
  for (size_t i = 0; i < kEases.size(); ++i) list[i] = kEases[i].ease;
  return list;
}
constexpr std::array kEaseList = MakeEaseList();

// The "In" shape of each family; Out and InOut are derived from it so that every pair is exactly
// mirrored: Out(t) = 1 - In(1 - t), InOut is In on the first half and Out on the second.
float InPower(float t, int power) {
  float v = 1.0f;
  for (int i = 0; i < power; ++i) v *= t;
  return v;
}
float InSine(float t) {
  return 1.0f - std::cos(t * kPi * 0.5f);
}
float InExpo(float t) {
  // The formula gives 2^-10, about 0.001, at 0, so the start is pinned to exactly 0; at 1 it gives
  // 1 by itself.
  return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
}
float InCirc(float t) {
  // The max keeps rounding from handing the square root a negative number.
  return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
}
float InBack(float t, float s) {
  // Dips below 0 until t reaches s / (s + 1), then climbs to 1. With s = 1, t = 0.25 gives
  // -0.03125 and t = 0.5 gives 0. With s = 0 it is a plain cubic.
  return t * t * ((s + 1.0f) * t - s);
}
float InElastic(float t) {
  // The wave has not quite died out at 0, so both ends are returned exactly.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  constexpr float kPeriod = 0.3f;
  const float u = t - 1.0f;
  // The quarter-period shift puts the sine at -1 when u is 0, so the swing, growing towards the
  // end, lands on 1.
  return -std::exp2(10.0f * u) * std::sin((u - kPeriod / 4.0f) * (2.0f * kPi) / kPeriod);
}
// Four parabolas of the same steepness that meet at height 1, at t = 1/d, 2/d and 2.5/d. Between
// these points the value falls back to 0.75, 0.9375 and 0.984375, each rebound a quarter as deep
// as the one before. The offsets and heights belong together: changing one alone opens a gap
// between pieces.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
float InBounce(float t) {
  return 1.0f - OutBounce(1.0f - t);
}

template <typename In>
float Out(In in, float t) {
  // For the square shape, t = 0.25 gives 1 - 0.75^2 = 0.4375.
  return 1.0f - in(1.0f - t);
}
template <typename In>
float InOut(In in, float t) {
  // Each half runs the In shape at double speed and half height, and both give 0.5 in the middle
  // when in(1) is 1. For the square shape, 0.25 gives 0.125 and 0.75 gives 0.875.
  return t < 0.5f ? 0.5f * in(2.0f * t) : 1.0f - 0.5f * in(2.0f - 2.0f * t);
}

}  // namespace

// Only the Back eases use overshoot. Although t is clamped, Back and Elastic results can go below
// 0 or above 1, so callers must not count on a bounded result.
float EaseValue(Ease ease, float t, float overshoot) {
  // NaN is tested on its own because clamp would let it through.
  t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
  // The exponent is captured by value, since the returned lambda outlives the parameter p.
  const auto power = [](int p) { return [p](float x) { return InPower(x, p); }; };
  const auto back = [overshoot](float x) { return InBack(x, overshoot); };
  // The classic in-out back uses a larger overshoot so the two halves look as strong as InBack.
  const auto backInOut = [overshoot](float x) { return InBack(x, overshoot * 1.525f); };

  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return InSine(t);
    case Ease::OutSine:
      return Out(InSine, t);
    case Ease::InOutSine:
      return InOut(InSine, t);
    case Ease::InQuad:
      return InPower(t, 2);
    case Ease::OutQuad:
      return Out(power(2), t);
    case Ease::InOutQuad:
      return InOut(power(2), t);
    case Ease::InCubic:
      return InPower(t, 3);
    case Ease::OutCubic:
      return Out(power(3), t);
    case Ease::InOutCubic:
      return InOut(power(3), t);
    case Ease::InQuart:
      return InPower(t, 4);
    case Ease::OutQuart:
      return Out(power(4), t);
    case Ease::InOutQuart:
      return InOut(power(4), t);
    case Ease::InQuint:
      return InPower(t, 5);
    case Ease::OutQuint:
      return Out(power(5), t);
    case Ease::InOutQuint:
      return InOut(power(5), t);
    case Ease::InExpo:
      return InExpo(t);
    case Ease::OutExpo:
      return Out(InExpo, t);
    case Ease::InOutExpo:
      return InOut(InExpo, t);
    case Ease::InCirc:
      return InCirc(t);
    case Ease::OutCirc:
      return Out(InCirc, t);
    case Ease::InOutCirc:
      return InOut(InCirc, t);
    case Ease::InElastic:
      return InElastic(t);
    case Ease::OutElastic:
      return Out(InElastic, t);
    case Ease::InOutElastic:
      return InOut(InElastic, t);
    case Ease::InBack:
      return back(t);
    case Ease::OutBack:
      return Out(back, t);
    case Ease::InOutBack:
      return InOut(backInOut, t);
    case Ease::InBounce:
      return InBounce(t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return InOut(InBounce, t);
  }
  // Only a value cast from outside the enum gets here; with asserts off it acts as Linear.
  assert(false && "EaseValue: Ease value outside the enumeration");
  return t;
}

// The match is exact, including case; an unknown name gives an empty result, leaving the fallback
// to the caller.
std::optional<Ease> ParseEase(std::string_view name) {
  for (const EaseEntry& entry : kEases) {
    if (entry.name == name) return entry.ease;
  }
  return std::nullopt;
}

std::string_view EaseName(Ease ease) {
  const auto index = static_cast<size_t>(ease);
  assert(index < kEases.size() && "EaseName: Ease value outside the enumeration");
  // With asserts off, a value outside the enum yields an empty name instead of reading past the
  // table.
  return index < kEases.size() ? kEases[index].name : std::string_view{};
}

// The span refers to a constant with static lifetime, so it can be kept for the whole run.
std::span<const Ease> AllEases() {
  return kEaseList;
}

}  // namespace engine
