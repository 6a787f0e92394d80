/*
 * Checks where ParticleShape places new particles and which way they head, and that ParticleRandom
 * replays from its seed and keeps to its ranges. The shape cases form a table: each row configures
 * a fresh shape and tests 200 samples drawn from a seeded generator, so a bound has to hold over a
 * wide spread of draws. Seeds are fixed, which makes a failure repeat on the next run.
 */
#include "engine/particles/ParticleShape.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/particles/ParticleRandom.hpp"

namespace {

using engine::ParticleRandom;
using engine::ParticleShape;
using Kind = engine::ParticleShape::Kind;

// Slack for lengths and coordinates. Angles get a looser 1e-2 degrees, because an error of 1e-4
// radians is already about 0.006 degrees.
constexpr float kEps = 1e-4f;

float DegreesFromUp(glm::vec2 d) {
  // x goes first, so 0 is straight up and positive angles lean right: (1, 0) gives 90.
  return std::atan2(d.x, d.y) * 180.0f / std::numbers::pi_v<float>;
}

TEST(ParticleShapeTest, EveryKindPlacesAndAimsWhereItSays) {
  struct Case {
    std::string what;
    std::function<void(ParticleShape&)> configure;
    std::function<void(const ParticleShape::Sample&)> check;
  };
  const std::vector<Case> cases = {
      {"point: at the origin, any direction", [](ParticleShape& s) { s.kind = Kind::Point; },
       [](const ParticleShape::Sample& p) { EXPECT_EQ(p.position, glm::vec2(0.0f)); }},
      {"circle edge: on the rim, moving out",
       [](ParticleShape& s) {
         s.kind = Kind::Circle;
         s.radius = 2.0f;
         // Zero thickness keeps samples on the rim; the disc case below leaves the default and
         // asks only that they stay inside.
         s.radiusThickness = 0.0f;
       },
       [](const ParticleShape::Sample& p) {
         EXPECT_NEAR(glm::length(p.position), 2.0f, kEps);
         // On the rim position / 2 has unit length, so a dot product of 1 means the direction is
         // exactly the outward radius.
         EXPECT_NEAR(glm::dot(p.position / 2.0f, p.direction), 1.0f, kEps);
       }},
      {"circle disc: inside the radius",
       [](ParticleShape& s) {
         s.kind = Kind::Circle;
         s.radius = 1.5f;
       },
       [](const ParticleShape::Sample& p) { EXPECT_LE(glm::length(p.position), 1.5f + kEps); }},
      {"circle half arc: upper half only",
       [](ParticleShape& s) {
         s.kind = Kind::Circle;
         s.arc = 180.0f;
       },
       [](const ParticleShape::Sample& p) { EXPECT_GE(p.direction.y, -kEps); }},
      {"cone: across the base, within the spread",
       [](ParticleShape& s) {
         s.kind = Kind::Cone;
         s.radius = 0.5f;
         s.angle = 30.0f;
       },
       [](const ParticleShape::Sample& p) {
         EXPECT_NEAR(p.position.y, 0.0f, kEps);
         EXPECT_LE(std::abs(p.position.x), 0.5f + kEps);
         EXPECT_LE(std::abs(DegreesFromUp(p.direction)), 30.0f + 1e-2f);
         // The tilt grows linearly across the base: x = 0.25 on a half-width of 0.5 leans 15
         // degrees right, and the rim leans the full 30.
         EXPECT_NEAR(DegreesFromUp(p.direction), p.position.x / 0.5f * 30.0f, 1e-2f)
             << "the tilt follows the place on the base";
       }},
      {"cone from a point: random within the spread",
       [](ParticleShape& s) {
         s.kind = Kind::Cone;
         // Without a base there is no place to derive the tilt from, and the formula above would
         // divide by zero, so only the bounds are checked.
         s.radius = 0.0f;
         s.angle = 10.0f;
       },
       [](const ParticleShape::Sample& p) {
         EXPECT_EQ(p.position, glm::vec2(0.0f));
         EXPECT_LE(std::abs(DegreesFromUp(p.direction)), 10.0f + 1e-2f);
       }},
      {"box: inside it, moving up",
       [](ParticleShape& s) {
         s.kind = Kind::Box;
         // Full width and height, so positions reach 2 sideways and 1 up or down.
         s.boxSize = {4.0f, 2.0f};
       },
       [](const ParticleShape::Sample& p) {
         EXPECT_LE(std::abs(p.position.x), 2.0f + kEps);
         EXPECT_LE(std::abs(p.position.y), 1.0f + kEps);
         EXPECT_EQ(p.direction, glm::vec2(0.0f, 1.0f));
       }},
      {"box edge: on the outline, moving out of its side",
       [](ParticleShape& s) {
         s.kind = Kind::Box;
         s.boxSize = {4.0f, 2.0f};
         s.emitFromEdge = true;
       },
       [](const ParticleShape::Sample& p) {
         // A sample has to touch at least one side; in a corner it touches two.
         const bool onSide = std::abs(std::abs(p.position.x) - 2.0f) < kEps;
         const bool onTopOrBottom = std::abs(std::abs(p.position.y) - 1.0f) < kEps;
         EXPECT_TRUE(onSide || onTopOrBottom) << p.position.x << ", " << p.position.y;
         // The outward normal of the side it sits on points away from the centre.
         EXPECT_GT(glm::dot(p.direction, p.position), 0.0f);
         EXPECT_NEAR(glm::length(p.direction), 1.0f, kEps);
       }},
      {"edge: on the line, moving up",
       [](ParticleShape& s) {
         s.kind = Kind::Edge;
         // Half the length of the line: x runs from -0.75 to 0.75.
         s.radius = 0.75f;
       },
       [](const ParticleShape::Sample& p) {
         EXPECT_NEAR(p.position.y, 0.0f, kEps);
         EXPECT_LE(std::abs(p.position.x), 0.75f + kEps);
         EXPECT_EQ(p.direction, glm::vec2(0.0f, 1.0f));
       }},
      {"rotation and offset: an edge turned a quarter left and moved",
       [](ParticleShape& s) {
         s.kind = Kind::Edge;
         s.radius = 1.0f;
         // Turning is counterclockwise, so the up direction (0, 1) becomes (-1, 0). The offset is
         // added after the turn; turned along with the edge it would end up at (0, 5).
         s.rotation = 90.0f;
         s.offset = {5.0f, 0.0f};
       },
       [](const ParticleShape::Sample& p) {
         EXPECT_NEAR(p.position.x, 5.0f, kEps);
         EXPECT_LE(std::abs(p.position.y), 1.0f + kEps);
         EXPECT_NEAR(p.direction.x, -1.0f, kEps);
         EXPECT_NEAR(p.direction.y, 0.0f, kEps);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ParticleShape shape;
    c.configure(shape);
    // Reseeded for each row, so adding or reordering rows leaves the draws of the others alone.
    ParticleRandom random(3);
    for (int i = 0; i < 200; ++i) {
      const ParticleShape::Sample sample = shape.Emit(random);
      EXPECT_NEAR(glm::length(sample.direction), 1.0f, kEps);
      c.check(sample);
    }
  }
}

TEST(ParticleShapeTest, RandomizedDirectionsSpreadAroundTheCircle) {
  ParticleShape shape;
  shape.kind = Kind::Edge;
  shape.randomizeDirection = 1.0f;
  ParticleRandom random(5);
  int downwards = 0;
  for (int i = 0; i < 400; ++i) {
    const ParticleShape::Sample sample = shape.Emit(random);
    EXPECT_NEAR(glm::length(sample.direction), 1.0f, kEps);
    // An edge aims straight up by itself, so a downward sample can only come from the randomising.
    // An even spread puts about 200 of 400 below, and the limit of 100 leaves ample room for
    // chance.
    if (sample.direction.y < 0.0f) ++downwards;
  }
  EXPECT_GT(downwards, 100) << "fully randomised directions no longer all point up";
}

TEST(ParticleRandomTest, SeedsReplayAndRangesHoldTheirEnds) {
  // a and b share a seed and must agree on each draw. c only has to differ once, since single
  // draws may coincide.
  ParticleRandom a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 50; ++i) {
    const std::uint32_t x = a.NextU32();
    EXPECT_EQ(x, b.NextU32());
    differs |= x != c.NextU32();
  }
  EXPECT_TRUE(differs);

  ParticleRandom r(1);
  bool sawLo = false, sawHi = false;
  for (int i = 0; i < 2000; ++i) {
    const float v = r.Value();
    EXPECT_GE(v, 0.0f);
    EXPECT_LE(v, 1.0f);
    const int n = r.RangeInclusive(2, 4);
    EXPECT_GE(n, 2);
    EXPECT_LE(n, 4);
    sawLo |= n == 2;
    sawHi |= n == 4;
  }
  EXPECT_TRUE(sawLo && sawHi) << "both ends of an inclusive range come up";
  EXPECT_EQ(r.RangeInclusive(5, 5), 5);
  // Reversed bounds yield the first argument.
  EXPECT_EQ(r.RangeInclusive(5, 1), 5);
}

}  // namespace
