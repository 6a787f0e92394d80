/*
 * Exercises EaseValue, which maps progress to an eased fraction, and the EaseName and ParseEase
 * pair that turns an ease into text and back. Sweeps over AllEases() check what the whole set has
 * in common, and a table of worked points pins single curves to their formulas. The remaining
 * tests relate curves to one another: mirrored pairs, symmetric InOut curves, and the Back family
 * against the cubic one. The tests share no state, so their order does not matter.
 */
#include "engine/anim/Easing.hpp"

#include <algorithm>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Absolute tolerance. The expected values in the table are rounded to about seven decimals, so
// exact float comparison would fail on the irrational ones.
constexpr float kEps = 1e-5f;

TEST(Easing, EveryEaseStartsAtZeroAndEndsAtOne) {
  // An empty list would let the loop below pass without checking anything. 31 is Linear plus ten
  // families with an In, an Out and an InOut curve each.
  ASSERT_GE(AllEases().size(), 31u);
  for (Ease ease : AllEases()) {
    SCOPED_TRACE(std::string(EaseName(ease)));
    EXPECT_NEAR(EaseValue(ease, 0.0f), 0.0f, kEps);
    EXPECT_NEAR(EaseValue(ease, 1.0f), 1.0f, kEps);
    // Progress outside [0, 1] is clamped to the endpoints.
    EXPECT_NEAR(EaseValue(ease, -0.5f), 0.0f, kEps);
    EXPECT_NEAR(EaseValue(ease, 1.5f), 1.0f, kEps);
  }
}

TEST(Easing, NamesRoundTripAndAreExact) {
  for (Ease ease : AllEases()) {
    SCOPED_TRACE(std::string(EaseName(ease)));
    // ParseEase returns an optional, and an empty one never equals an ease, so a name that fails
    // to parse is reported here as well.
    EXPECT_EQ(ParseEase(EaseName(ease)), ease);
  }
  EXPECT_EQ(ParseEase("OutBack"), Ease::OutBack);
  EXPECT_EQ(ParseEase("InOutSine"), Ease::InOutSine);
  // Matching is case sensitive and covers the whole string: one extra letter at the end, or no
  // text, gives no value rather than a fallback ease.
  EXPECT_FALSE(ParseEase("outback").has_value());
  EXPECT_FALSE(ParseEase("OutBackk").has_value());
  EXPECT_FALSE(ParseEase("").has_value());
}

struct WorkedValue {
  Ease ease;
  float t;
  float expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WorkedValue. A failing row then reads "OutBack at 0.5".
void PrintTo(const WorkedValue& c, std::ostream* os) {
  *os << EaseName(c.ease) << " at " << c.t;
}

class EasingWorkedValues : public ::testing::TestWithParam<WorkedValue> {};

TEST_P(EasingWorkedValues, MatchesHandComputation) {
  const WorkedValue& c = GetParam();
  // No overshoot is passed, so the Back rows also depend on 1.70158 being the default.
  EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, kEps);
}

// s = 1.70158 for the Back family.
INSTANTIATE_TEST_SUITE_P(
    HandComputed, EasingWorkedValues,
    ::testing::Values(WorkedValue{Ease::Linear, 0.3f, 0.3f}, WorkedValue{Ease::InQuad, 0.5f, 0.25f},
                      WorkedValue{Ease::OutQuad, 0.5f, 0.75f},      // 1 - 0.5^2
                      WorkedValue{Ease::InOutQuad, 0.25f, 0.125f},  // 2 * 0.25^2
                      WorkedValue{Ease::InOutQuad, 0.75f, 0.875f},  // 1 - 2 * 0.25^2
                      WorkedValue{Ease::InCubic, 0.5f, 0.125f},
                      WorkedValue{Ease::OutCubic, 0.5f, 0.875f},      // 1 - 0.5^3
                      WorkedValue{Ease::InOutCubic, 0.25f, 0.0625f},  // 4 * 0.25^3
                      WorkedValue{Ease::InQuart, 0.5f, 0.0625f},
                      WorkedValue{Ease::OutQuint, 0.5f, 0.96875f},      // 1 - 1/32
                      WorkedValue{Ease::InSine, 0.5f, 0.2928932f},      // 1 - cos(pi/4)
                      WorkedValue{Ease::OutSine, 0.5f, 0.7071068f},     // sin(pi/4)
                      WorkedValue{Ease::InOutSine, 0.25f, 0.1464466f},  // (1 - cos(pi/4)) / 2
                      WorkedValue{Ease::InExpo, 0.5f, 0.03125f},        // 2^(10*0.5 - 10)
                      WorkedValue{Ease::OutExpo, 0.5f, 0.96875f},       // 1 - 2^-5
                      WorkedValue{Ease::InCirc, 0.6f, 0.2f},            // 1 - sqrt(1 - 0.36)
                      WorkedValue{Ease::OutCirc, 0.4f, 0.8f},           // sqrt(1 - 0.6^2)
                      // 0.5^2 * (2.70158 * 0.5 - 1.70158) = 0.25 * -0.35079
                      WorkedValue{Ease::InBack, 0.5f, -0.0876975f},
                      // 1 + 2.70158 * (-0.5)^3 + 1.70158 * (-0.5)^2 = 1 - 0.3376975 + 0.425395
                      WorkedValue{Ease::OutBack, 0.5f, 1.0876975f},
                      // s' = 1.70158 * 1.525 = 2.5949095; 0.5 * 0.5^2 * (3.5949095 * 0.5 - s')
                      WorkedValue{Ease::InOutBack, 0.25f, -0.0996818f},
                      WorkedValue{Ease::OutBounce, 0.2f, 0.3025f},  // 7.5625 * 0.2^2
                      // second arc: 7.5625 * (0.5 - 1.5/2.75)^2 + 0.75 = 0.015625 + 0.75
                      WorkedValue{Ease::OutBounce, 0.5f, 0.765625f},
                      WorkedValue{Ease::InBounce, 0.5f, 0.234375f},  // 1 - OutBounce(0.5)
                      // 1 + 2^-5 * sin((0.5 - 0.075) * 2pi / 0.3) = 1 + sin(150 deg) / 32
                      WorkedValue{Ease::OutElastic, 0.5f, 1.015625f}));

TEST(Easing, OutBackOvershootsOneBeforeSettling) {
  for (float t : {0.5f, 0.6f, 0.7f, 0.8f, 0.9f}) {
    SCOPED_TRACE(t);
    // OutBack crosses one near t = 0.37, so these samples all lie between the crossing and the
    // landing at t = 1.
    EXPECT_GT(EaseValue(Ease::OutBack, t), 1.0f);
  }
  // The classic constant 1.70158 is chosen for a 10% overshoot.
  float peak = 0.0f;
  // The top is near t = 0.58 and is flat there, so a grid of 0.001 misses its height by far less
  // than the tolerance below.
  for (int i = 0; i <= 1000; ++i) peak = std::max(peak, EaseValue(Ease::OutBack, i / 1000.0f));
  EXPECT_NEAR(peak, 1.1f, 1e-3f);
}

TEST(Easing, OvershootControlsTheBackFamily) {
  for (float t : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
    SCOPED_TRACE(t);
    // Without overshoot the back curves are the cubic ones.
    EXPECT_NEAR(EaseValue(Ease::OutBack, t, 0.0f), EaseValue(Ease::OutCubic, t), kEps);
    EXPECT_NEAR(EaseValue(Ease::InBack, t, 0.0f), EaseValue(Ease::InCubic, t), kEps);
    // The gap between two overshoots is their difference times t * (1 - t)^2, which is positive
    // inside the range. At t = 0.5 it is 2 * 0.5 * 0.25 = 0.25.
    EXPECT_GT(EaseValue(Ease::OutBack, t, 3.0f), EaseValue(Ease::OutBack, t, 1.0f));
  }
}

TEST(Easing, OutVariantsMirrorInVariants) {
  const std::pair<Ease, Ease> pairs[] = {
      {Ease::InSine, Ease::OutSine},   {Ease::InQuad, Ease::OutQuad},
      {Ease::InCubic, Ease::OutCubic}, {Ease::InQuart, Ease::OutQuart},
      {Ease::InQuint, Ease::OutQuint}, {Ease::InExpo, Ease::OutExpo},
      {Ease::InCirc, Ease::OutCirc},   {Ease::InElastic, Ease::OutElastic},
      {Ease::InBack, Ease::OutBack},   {Ease::InBounce, Ease::OutBounce},
  };
  for (const auto& [in, out] : pairs) {
    SCOPED_TRACE(std::string(EaseName(out)));
    for (float t : {0.1f, 0.25f, 0.5f, 0.8f}) {
      // An Out curve is its In curve turned half a turn about (0.5, 0.5). OutQuad at 0.25 is 1 -
      // 0.75^2 = 0.4375. This also pins curves without a row in the table: InElastic at 0.5 must
      // be 1 - 1.015625.
      EXPECT_NEAR(EaseValue(out, t), 1.0f - EaseValue(in, 1.0f - t), kEps);
    }
  }
}

TEST(Easing, InOutVariantsPassThroughTheMiddle) {
  for (Ease ease :
       {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
        Ease::InOutExpo, Ease::InOutCirc, Ease::InOutElastic, Ease::InOutBack, Ease::InOutBounce}) {
    SCOPED_TRACE(std::string(EaseName(ease)));
    // The two halves have to meet here. InOutQuad reaches 2 * 0.5^2 = 0.5 from below and 1 - 2 *
    // 0.5^2 = 0.5 from above, so a wrong scale in either half would show up as a jump.
    EXPECT_NEAR(EaseValue(ease, 0.5f), 0.5f, kEps);
    // Point-symmetric about (0.5, 0.5).
    EXPECT_NEAR(EaseValue(ease, 0.2f), 1.0f - EaseValue(ease, 0.8f), kEps);
  }
}

}  // namespace
}  // namespace engine
