/*
 * Samples gradients at chosen positions and loads them from JSON, comparing colour and alpha with
 * values worked out by hand. A gradient holds two separate key lists, one for colour and one for
 * alpha, and a key is written as its value followed by its position. Evaluate reads both lists at
 * the same t, so the tests pick points before, on, between and after the keys. The JSON tests get
 * an optional from FromJson, check that it holds a gradient, and only then evaluate or compare it.
 */
#include "engine/render/Gradient.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/ColorChecks.hpp"

namespace engine {
namespace {

using testing_support::ExpectColorNear;

struct GradientCase {
  float t;
  Color expected;
};

TEST(Gradient, DefaultIsOpaqueWhite) {
  // Positions outside 0 to 1 are sampled too, so a gradient without keys has to give white there
  // as well.
  for (float t : {-1.0f, 0.0f, 0.5f, 1.0f, 2.0f})
    ExpectColorNear(Gradient().Evaluate(t), Color::kWhite);
}

TEST(Gradient, BlendsColourAndAlphaIndependently) {
  // Colour: red at 0.2, blue at 0.6. Alpha: 1 at 0, 0 at 0.5.
  const Gradient g({{Color::kBlue, 0.6f}, {Color::kRed, 0.2f}},  // unsorted on purpose
                   {{1.0f, 0.0f}, {0.0f, 0.5f}});
  for (const GradientCase& c : {
           GradientCase{-3.0f, {1.0f, 0.0f, 0.0f, 1.0f}},  // clamped to 0: red, alpha 1
           GradientCase{0.1f, {1.0f, 0.0f, 0.0f, 0.8f}},   // red held before 0.2; alpha 1 - 0.1/0.5
           GradientCase{0.3f, {0.75f, 0.0f, 0.25f, 0.4f}},  // (0.3-0.2)/0.4 = 0.25 toward blue
           GradientCase{0.4f, {0.5f, 0.0f, 0.5f, 0.2f}},    // halfway; alpha 1 - 0.4/0.5
           GradientCase{0.6f, {0.0f, 0.0f, 1.0f, 0.0f}},
           GradientCase{0.9f, {0.0f, 0.0f, 1.0f, 0.0f}},  // both held after their last keys
           GradientCase{7.0f, {0.0f, 0.0f, 1.0f, 0.0f}},
       }) {
    // Puts t into the failure message; without it a failing row of the table could not be told
    // from the others.
    SCOPED_TRACE(c.t);
    ExpectColorNear(g.Evaluate(c.t), c.expected);
  }
}

TEST(Gradient, FixedModeSteps) {
  // In fixed mode a key's value holds from its own position up to the next key: 0.49 is still red,
  // 0.5 is already green. The last alpha key sits at 0.5, so alpha stays 0.25 at t = 1 while the
  // colour moves on to blue.
  const Gradient g({{Color::kRed, 0.0f}, {Color::kGreen, 0.5f}, {Color::kBlue, 1.0f}},
                   {{1.0f, 0.0f}, {0.25f, 0.5f}}, GradientMode::Fixed);
  for (const GradientCase& c : {
           GradientCase{0.0f, {1.0f, 0.0f, 0.0f, 1.0f}},
           GradientCase{0.49f, {1.0f, 0.0f, 0.0f, 1.0f}},
           GradientCase{0.5f, {0.0f, 1.0f, 0.0f, 0.25f}},
           GradientCase{0.99f, {0.0f, 1.0f, 0.0f, 0.25f}},
           GradientCase{1.0f, {0.0f, 0.0f, 1.0f, 0.25f}},
       }) {
    SCOPED_TRACE(c.t);
    ExpectColorNear(g.Evaluate(c.t), c.expected);
  }
}

TEST(Gradient, ColourKeyAlphaIsIgnored) {
  // With no alpha keys the result still has the alpha of kBlack, so the key gives only its red,
  // green and blue.
  const Gradient g({{Color::kClear, 0.0f}}, {});
  ExpectColorNear(g.Evaluate(0.5f), Color::kBlack);
}

TEST(GradientJson, LoadsTheAuthoredForm) {
  const auto g = Gradient::FromJson(nlohmann::json::parse(
      R"({"colors":[["#ff0000",0],["#00ff00",1]],"alphas":[[1,0],[0.5,1]],"mode":"blend"})"));
  ASSERT_TRUE(g.has_value());
  EXPECT_EQ(g->Mode(), GradientMode::Blend);
  // t = 0.25: r = 1 - 0.25, g = 0.25; alpha 1 + (0.5 - 1) * 0.25 = 0.875.
  ExpectColorNear(g->Evaluate(0.25f), {0.75f, 0.25f, 0.0f, 0.875f});
  ExpectColorNear(g->Evaluate(1.0f), {0.0f, 1.0f, 0.0f, 0.5f});
}

TEST(GradientJson, OptionalFieldsAndFixedMode) {
  const auto g = Gradient::FromJson(
      nlohmann::json::parse(R"({"colors":[["#FF000080",0],["#0000FF",0.5]],"mode":"fixed"})"));
  ASSERT_TRUE(g.has_value());
  EXPECT_EQ(g->Mode(), GradientMode::Fixed);
  EXPECT_TRUE(g->AlphaKeys().empty());
  // Blending would give an even mix here, as 0.25 is halfway to the key at 0.5.
  ExpectColorNear(g->Evaluate(0.25f), Color::kRed);  // the key's own alpha 0x80 is not used
  ExpectColorNear(g->Evaluate(0.75f), Color::kBlue);
}

TEST(GradientJson, RoundTrip) {
  const auto original = Gradient::FromJson(nlohmann::json::parse(
      R"({"colors":[["#102030",0],["#A0B0C0",0.7]],"alphas":[[0.5,0.25]],"mode":"fixed"})"));
  ASSERT_TRUE(original.has_value());
  // Goes through text and not just a JSON object, so a position such as 0.7 must compare equal
  // after being printed and parsed again.
  const auto loaded = Gradient::FromJson(nlohmann::json::parse(original->ToJson().dump()));
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(*loaded, *original);
}

TEST(GradientJson, BadShapesAreRejected) {
  // The texts are all valid JSON, so parse succeeds and the refusal has to come from FromJson.
  // They cover wrong containers, missing colours, short or swapped keys, a colour that is not hex,
  // positions outside 0 to 1, an alpha above 1 and a bad mode.
  for (const char* text : {
           "[]",
           "{}",
           R"({"colors":"#ff0000"})",
           R"({"colors":[["#ff0000"]]})",
           R"({"colors":[[0,"#ff0000"]]})",
           R"({"colors":[["red",0]]})",
           R"({"colors":[["#ff0000",1.5]]})",
           R"({"colors":[["#ff0000",-0.1]]})",
           R"({"colors":[["#ff0000",0]],"alphas":[[2,0]]})",
           R"({"colors":[["#ff0000",0]],"alphas":[[1]]})",
           R"({"colors":[["#ff0000",0]],"alphas":{}})",
           R"({"colors":[["#ff0000",0]],"mode":"step"})",
           R"({"colors":[["#ff0000",0]],"mode":1})",
       }) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(Gradient::FromJson(nlohmann::json::parse(text)).has_value());
  }
}

}  // namespace
}  // namespace engine
