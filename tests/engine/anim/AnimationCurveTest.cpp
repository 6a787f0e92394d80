/*
 * Checks a keyed cubic curve against values worked out by hand from the Hermite basis. Keys are
 * written as time, value, in-tangent, out-tangent, and a segment is shaped by the out-tangent of
 * its left key and the in-tangent of its right one. The first tests cover evaluation between,
 * outside and without keys, then come key order and the helper constructors. The JSON tests feed a
 * short list form and an object form through FromJson, which returns an empty optional for a shape
 * it refuses.
 */
#include "engine/anim/AnimationCurve.hpp"

#include <limits>
#include <ostream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// For values that go through the cubic; stored times and tangents are compared exactly.
constexpr float kEps = 1e-5f;

// Hermite basis at s = 0.5: h00 = 0.5, h10 = 0.125, h01 = 0.5, h11 = -0.125.
// Hermite basis at s = 0.25: h00 = 0.84375, h10 = 0.140625, h01 = 0.15625, h11 = -0.046875.
struct TangentCase {
  float outOfFirst;  // out-tangent of the key (0, 0)
  float inOfSecond;  // in-tangent of the key (2, 1)
  // In curve time, not segment fraction: the keys are 2 apart, so t = 0.5 means s = 0.25.
  float t;
  float expected;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe a failing case,
// instead of dumping the bytes of the struct. It has to stay in the namespace of TangentCase.
void PrintTo(const TangentCase& c, std::ostream* os) {
  *os << "out=" << c.outOfFirst << " in=" << c.inOfSecond << " t=" << c.t;
}

class AnimationCurveTangents : public ::testing::TestWithParam<TangentCase> {};

TEST_P(AnimationCurveTangents, MidSegmentValueFollowsTheFacingTangents) {
  const TangentCase& c = GetParam();
  // The in-tangent of the first key and the out-tangent of the last key face away from the
  // segment; the large values there must not leak into it.
  const AnimationCurve curve(
      {{0.0f, 0.0f, 99.0f, c.outOfFirst}, {2.0f, 1.0f, c.inOfSecond, -99.0f}});
  EXPECT_NEAR(curve.Evaluate(c.t), c.expected, kEps);
}

// With dt = 2: v(s) = h00*0 + h10*2*m0 + h01*1 + h11*2*m1.
INSTANTIATE_TEST_SUITE_P(
    HandComputed, AnimationCurveTangents,
    ::testing::Values(
        // s = 0.5: 0.25*m0 + 0.5 - 0.25*m1
        TangentCase{0.0f, 0.0f, 1.0f, 0.5f},   // flat tangents: 0.5
        TangentCase{2.0f, 0.0f, 1.0f, 1.0f},   // 0.25*2 + 0.5 = 1.0
        TangentCase{0.0f, 2.0f, 1.0f, 0.0f},   // 0.5 - 0.25*2 = 0.0
        TangentCase{4.0f, -4.0f, 1.0f, 2.5f},  // 0.25*4 + 0.5 + 0.25*4 = 2.5 (overshoots the keys)
        // s = 0.25: 0.28125*m0 + 0.15625 - 0.09375*m1
        TangentCase{0.0f, 0.0f, 0.5f, 0.15625f},
        TangentCase{2.0f, 0.0f, 0.5f, 0.71875f},  // 0.5625 + 0.15625
        TangentCase{0.5f, 0.5f, 0.5f, 0.25f}));   // slope of the chord: straight line, 0.5*0.5

// The tangents of 3 at the outer keys must not extend the curve: a straight continuation would
// give 10.5 at 3.5 and 2 at 0, where the held values are 9 and 5.
TEST(AnimationCurve, HoldsEndValuesOutsideItsKeys) {
  const AnimationCurve curve({{1.0f, 5.0f, 3.0f, 3.0f}, {3.0f, 9.0f, 3.0f, 3.0f}});
  EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 5.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 5.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(-1000.0f), 5.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(3.0f), 9.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(3.5f), 9.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(1e6f), 9.0f);
  // NaN compares false with every key time, so it could slip past both range checks; the first
  // key's value is the agreed result.
  EXPECT_FLOAT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 5.0f);
}

// Without keys the value is 0. One key makes a constant, and its tangents of 5 have no segment to
// act on.
TEST(AnimationCurve, DegenerateCurves) {
  EXPECT_EQ(AnimationCurve().Evaluate(3.0f), 0.0f);
  const AnimationCurve single({{2.0f, 7.0f, 5.0f, 5.0f}});
  EXPECT_EQ(single.Evaluate(-5.0f), 7.0f);
  EXPECT_EQ(single.Evaluate(2.0f), 7.0f);
  EXPECT_EQ(single.Evaluate(50.0f), 7.0f);
}

// The keys are passed out of order on purpose; the last key time and the length depend on the
// sorted order.
TEST(AnimationCurve, KeysAreSortedAndTimesReported) {
  const AnimationCurve curve({{4.9f, 3.0f, 0, 0}, {0.5f, 1.0f, 0, 0}, {2.0f, 2.0f, 0, 0}});
  ASSERT_EQ(curve.Keys().size(), 3u);
  EXPECT_EQ(curve.Keys()[0].time, 0.5f);
  EXPECT_EQ(curve.Keys()[1].time, 2.0f);
  EXPECT_EQ(curve.Keys()[2].time, 4.9f);
  EXPECT_EQ(curve.LastKeyTime(), 4.9f);
  EXPECT_FLOAT_EQ(curve.Length(), 4.4f);  // 4.9 - 0.5
  // A perk's maximum level is the last key's time truncated toward zero.
  EXPECT_EQ(static_cast<int>(curve.LastKeyTime()), 4);

  // Both fall back to 0 without keys. With one key they differ: the last time is that key's time,
  // 3, while the span from first to last is 0.
  EXPECT_EQ(AnimationCurve().LastKeyTime(), 0.0f);
  EXPECT_EQ(AnimationCurve().Length(), 0.0f);
  EXPECT_EQ(AnimationCurve({{3.0f, 1.0f, 0, 0}}).LastKeyTime(), 3.0f);
  EXPECT_EQ(AnimationCurve({{3.0f, 1.0f, 0, 0}}).Length(), 0.0f);
}

// The keys arrive as 2, 0, 1, which covers adding to an empty curve, at the front and in the
// middle. The fourth call hits the existing time 2 and replaces 20 with 40, so the count stays at
// 3.
TEST(AnimationCurve, AddKeyInsertsInOrderAndReplacesAtSameTime) {
  AnimationCurve curve;
  curve.AddKey({2.0f, 20.0f, 0, 0});
  curve.AddKey({0.0f, 0.0f, 0, 0});
  curve.AddKey({1.0f, 10.0f, 0, 0});
  curve.AddKey({2.0f, 40.0f, 0, 0});
  ASSERT_EQ(curve.Keys().size(), 3u);
  EXPECT_EQ(curve.Keys()[0].time, 0.0f);
  EXPECT_EQ(curve.Keys()[1].time, 1.0f);
  EXPECT_EQ(curve.Keys()[2].value, 40.0f);
  // Past the end the curve holds the replacement, so no trace of the old 20 is left behind.
  EXPECT_EQ(curve.Evaluate(5.0f), 40.0f);
}

TEST(AnimationCurve, Helpers) {
  // Linear(0, 0, 2, 4): slope 2, so v(0.5) = 1 and v(1.5) = 3.
  const AnimationCurve line = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f);
  EXPECT_NEAR(line.Evaluate(0.5f), 1.0f, kEps);
  EXPECT_NEAR(line.Evaluate(1.5f), 3.0f, kEps);
  // The slope (4 - 0) / (2 - 0) = 2 is stored on the two tangents that face the segment, which is
  // what makes the cubic a straight line.
  EXPECT_EQ(line.Keys()[0].outTangent, 2.0f);
  EXPECT_EQ(line.Keys()[1].inTangent, 2.0f);

  // The arguments are start time, end time and value, so 1 is the last key's time and 3 the value
  // held throughout.
  const AnimationCurve flat = AnimationCurve::Constant(0.0f, 1.0f, 3.0f);
  EXPECT_EQ(flat.Evaluate(0.5f), 3.0f);
  EXPECT_EQ(flat.LastKeyTime(), 1.0f);

  // Zero tangents leave h01: s = 0.25 gives 0.15625, s = 0.5 gives 0.5, s = 0.75 gives 0.84375.
  const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, kEps);
  EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, kEps);
  EXPECT_NEAR(ease.Evaluate(0.75f), 0.84375f, kEps);
}

// The list form carries no tangents, so each key takes the slopes of its neighbouring segments. A
// key between two slopes gets a different tangent on each side, which keeps the corner at (1,10)
// sharp.
TEST(AnimationCurveJson, ShorthandIsPiecewiseLinear) {
  // Segments: (0,0)-(1,10) slope 10, (1,10)-(3,0) slope -5.
  const auto curve = AnimationCurve::FromJson(nlohmann::json::parse("[[0,0],[1,10],[3,0]]"));
  ASSERT_TRUE(curve.has_value());
  EXPECT_NEAR(curve->Evaluate(0.5f), 5.0f, kEps);  // 10 * 0.5
  EXPECT_NEAR(curve->Evaluate(0.9f), 9.0f, kEps);  // 10 * 0.9
  EXPECT_NEAR(curve->Evaluate(2.0f), 5.0f, kEps);  // 10 - 5 * 1
  EXPECT_NEAR(curve->Evaluate(2.5f), 2.5f, kEps);  // 10 - 5 * 1.5
  EXPECT_EQ(curve->Evaluate(4.0f), 0.0f);
  const auto& k = curve->Keys();
  ASSERT_EQ(k.size(), 3u);
  // An end key has one neighbouring segment and uses its slope on both sides, the outward one
  // included.
  EXPECT_EQ(k[0].inTangent, 10.0f);
  EXPECT_EQ(k[0].outTangent, 10.0f);
  EXPECT_EQ(k[1].inTangent, 10.0f);
  EXPECT_EQ(k[1].outTangent, -5.0f);
  EXPECT_EQ(k[2].inTangent, -5.0f);
  EXPECT_EQ(k[2].outTangent, -5.0f);
}

// The list starts with the later key. LastKeyTime would be 0 if the order of the text were kept.
TEST(AnimationCurveJson, ShorthandMayBeUnsorted) {
  const auto curve = AnimationCurve::FromJson(nlohmann::json::parse("[[2,4],[0,0]]"));
  ASSERT_TRUE(curve.has_value());
  EXPECT_NEAR(curve->Evaluate(1.0f), 2.0f, kEps);  // slope 2
  EXPECT_EQ(curve->LastKeyTime(), 2.0f);
}

// A tangent left out reads as 0: here "in" is absent from both keys and "out" from the second.
TEST(AnimationCurveJson, ObjectFormWithOptionalTangents) {
  const auto curve = AnimationCurve::FromJson(nlohmann::json::parse(R"({"keys":[
      {"time":0,"value":0,"out":2},
      {"time":2,"value":1}]})"));
  ASSERT_TRUE(curve.has_value());
  // Same as the tangent table: m0 = 2, m1 = 0 at s = 0.5 gives 1.0.
  EXPECT_NEAR(curve->Evaluate(1.0f), 1.0f, kEps);
  EXPECT_EQ(curve->Keys()[1].inTangent, 0.0f);
}

// The numbers are multiples of 0.25, exact in binary, so the reloaded curve can be compared for
// equality after its way through text.
TEST(AnimationCurveJson, RoundTrip) {
  const AnimationCurve original({{0.0f, 1.0f, 0.5f, -0.25f}, {1.5f, 3.0f, 2.0f, 4.0f}});
  const nlohmann::json saved = original.ToJson();
  EXPECT_EQ(saved["keys"][1]["in"], 2.0f);
  const auto loaded = AnimationCurve::FromJson(nlohmann::json::parse(saved.dump()));
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(*loaded, original);
}

// An empty list is a valid curve without keys, in both forms. That is different from a refusal,
// where the optional itself is empty.
TEST(AnimationCurveJson, EmptyListsGiveEmptyCurves) {
  for (const char* text : {"[]", R"({"keys":[]})"}) {
    SCOPED_TRACE(text);
    const auto curve = AnimationCurve::FromJson(nlohmann::json::parse(text));
    ASSERT_TRUE(curve.has_value());
    EXPECT_TRUE(curve->Keys().empty());
  }
}

// Each text is valid JSON, so parse doesn't throw and the refusal comes from FromJson. One bad
// entry refuses the whole list, as in [[0,1],3], and pairs of the short form are not accepted
// inside "keys". An object without "keys" is refused, though an empty "keys" list is not.
TEST(AnimationCurveJson, BadShapesAreRejected) {
  for (const char* text : {
           "42", R"("curve")", "{}", R"({"keys":3})", R"({"keys":[{"time":0}]})",
           R"({"keys":[{"value":0}]})", R"({"keys":[{"time":"0","value":1}]})",
           R"({"keys":[{"time":0,"value":1,"in":"x"}]})", R"({"keys":[[0,1]]})", "[[0]]",
           "[[0,1,2]]", R"([[0,"a"]])", "[[0,1],3]",
           "[[0,1e300]]",  // not finite as a float
       }) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(AnimationCurve::FromJson(nlohmann::json::parse(text)).has_value());
  }
}

}  // namespace
}  // namespace engine
