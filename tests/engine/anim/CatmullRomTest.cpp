/*
 * Checks a smooth curve through control points and the measuring of it. SamplePath turns the
 * points into a polyline, and PathLength and PointAtDistance then work on those samples rather
 * than on the curve, so their results depend on the resolution. Expected points come from the
 * uniform Catmull-Rom formula, with the end point repeated where a neighbour is absent.
 */
#include "engine/anim/CatmullRom.hpp"

#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace engine {
namespace {

constexpr float kEps = 1e-4f;

// Compares axis by axis, so a failure names the component. It is reported at these lines rather
// than at the caller's, which is why calls in loops come with a SCOPED_TRACE.
void ExpectVecNear(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, kEps);
  EXPECT_NEAR(actual.y, expected.y, kEps);
  EXPECT_NEAR(actual.z, expected.z, kEps);
}

// Turns at each inner point and leaves the plane z = 0, so the curve differs from its chords.
const std::vector<glm::vec3> kBentPath{{0.0f, 0.0f, 0.0f},
                                       {1.0f, 2.0f, 0.0f},
                                       {3.0f, 1.0f, 1.0f},
                                       {4.0f, -1.0f, 2.0f},
                                       {6.0f, 0.0f, 0.0f}};

TEST(CatmullRom, PassesThroughEveryControlPoint) {
  for (int resolution : {1, 2, 10}) {
    SCOPED_TRACE(resolution);
    const auto samples = CatmullRom::SamplePath(kBentPath, resolution);
    // Neighbouring segments share their joint: 5 points make 4 segments, and resolution 10 gives 4
    // * 10 + 1 = 41 samples. Control point i is therefore at index i * resolution.
    ASSERT_EQ(samples.size(), (kBentPath.size() - 1) * resolution + 1);
    for (size_t i = 0; i < kBentPath.size(); ++i) {
      ExpectVecNear(samples[i * resolution], kBentPath[i]);
    }
  }
}

// p0 and p3 only shape the segment; at t = 0 and t = 1 their weights vanish and p1 and p2 come
// out.
TEST(CatmullRom, SegmentPointAlsoHitsItsEnds) {
  const glm::vec3 p0{-1, 4, 2}, p1{0, 1, 0}, p2{3, 2, 1}, p3{5, 5, 5};
  ExpectVecNear(CatmullRom::Point(p0, p1, p2, p3, 0.0f), p1);
  ExpectVecNear(CatmullRom::Point(p0, p1, p2, p3, 1.0f), p2);
}

TEST(CatmullRom, MidSamplesMatchHandComputation) {
  // At t = 0.5 the uniform segment is (-p0 + 9 p1 + 9 p2 - p3) / 16.
  const std::vector<glm::vec3> points{{0, 0, 0}, {1, 2, 0}, {2, 2, 0}, {3, 0, 0}};
  // Three segments of two steps give 7 samples; the odd indices 1, 3 and 5 are the midpoints.
  const auto samples = CatmullRom::SamplePath(points, 2);
  ASSERT_EQ(samples.size(), 7u);
  // First segment, p0 duplicated from p1 = (0,0): (9*(1,2) - (2,2)) / 16 = (7, 16) / 16.
  ExpectVecNear(samples[1], {0.4375f, 1.0f, 0.0f});
  // Middle segment: x = (0 + 9 + 18 - 3) / 16 = 1.5, y = (0 + 18 + 18 - 0) / 16 = 2.25, above
  // both of its keys.
  ExpectVecNear(samples[3], {1.5f, 2.25f, 0.0f});
  // Last segment mirrors the first: (16 * 3 - 7, 16) / 16 in x.
  ExpectVecNear(samples[5], {2.5625f, 1.0f, 0.0f});
}

// On a straight path the samples can be unevenly spaced, but they keep moving forward, so their
// distances add up to the full length at each resolution.
TEST(CatmullRom, StraightPathsKeepTheirLength) {
  struct Case {
    std::vector<glm::vec3> points;
    float length;
  };
  const Case cases[] = {
      {{{0, 0, 0}, {3, 4, 0}}, 5.0f},
      {{{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {6, 0, 0}}, 6.0f},
      {{{1, 1, 1}, {2, 3, 3}, {3, 5, 5}}, 6.0f},  // steps of (1, 2, 2), each of length 3
  };
  for (const Case& c : cases) {
    for (int resolution : {1, 3, 10}) {
      SCOPED_TRACE(resolution);
      const auto samples = CatmullRom::SamplePath(c.points, resolution);
      EXPECT_NEAR(CatmullRom::PathLength(samples), c.length, kEps);
    }
  }
}

TEST(CatmullRom, CurvedLengthGrowsWithResolution) {
  float chords = 0.0f;
  for (size_t i = 1; i < kBentPath.size(); ++i)
    chords += glm::distance(kBentPath[i - 1], kBentPath[i]);
  const float coarse = CatmullRom::PathLength(CatmullRom::SamplePath(kBentPath, 10));
  const float fine = CatmullRom::PathLength(CatmullRom::SamplePath(kBentPath, 20));
  // The samples at resolution 20 include those at 10, which include the control points.
  EXPECT_GT(coarse, chords);
  EXPECT_GE(fine, coarse);
  // More samples on the same curve can only lengthen the polyline, and the gain has to stay below
  // one percent, which shows that resolution 10 is already close.
  EXPECT_LT(fine - coarse, 0.01f * coarse);
}

// Distances below 0 or beyond the length give the end points. For 3.5 the first leg uses up 2, and
// the other 1.5 lie on the second leg, at (2, 1.5, 0).
TEST(CatmullRom, PointAtDistanceWalksThePolyline) {
  const std::vector<glm::vec3> corner{{0, 0, 0}, {2, 0, 0}, {2, 3, 0}};  // length 2 + 3
  ASSERT_NEAR(CatmullRom::PathLength(corner), 5.0f, kEps);
  struct Case {
    float distance;
    glm::vec3 expected;
  };
  for (const Case& c :
       {Case{-1.0f, {0, 0, 0}}, Case{0.0f, {0, 0, 0}}, Case{1.0f, {1, 0, 0}}, Case{2.0f, {2, 0, 0}},
        Case{3.5f, {2, 1.5f, 0}}, Case{5.0f, {2, 3, 0}}, Case{99.0f, {2, 3, 0}}}) {
    SCOPED_TRACE(c.distance);
    ExpectVecNear(CatmullRom::PointAtDistance(corner, c.distance), c.expected);
  }
}

// The repeated end point bunches the samples near the ends: with ten per segment, sample 3 of 30
// lies near x = 0.45. Walking by distance evens this out, so u = 0.1 gives x = 0.6.
TEST(CatmullRom, ConstantSpeedAlongASampledLine) {
  const std::vector<glm::vec3> line{{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {6, 0, 0}};
  const auto samples = CatmullRom::SamplePath(line, 10);
  const float length = CatmullRom::PathLength(samples);
  for (float u : {0.0f, 0.1f, 0.25f, 0.5f, 0.9f, 1.0f}) {
    SCOPED_TRACE(u);
    ExpectVecNear(CatmullRom::PointAtDistance(samples, u * length), {6.0f * u, 0, 0});
  }
}

// Without a segment there is nothing to interpolate: no points give no samples, and one point
// comes back once whatever the resolution. Its length is 0, and each distance along it leads to
// that point.
TEST(CatmullRom, TooFewPointsAreReturnedAsTheyAre) {
  EXPECT_TRUE(CatmullRom::SamplePath({}, 10).empty());
  const std::vector<glm::vec3> one{{1, 2, 3}};
  EXPECT_EQ(CatmullRom::SamplePath(one, 10), one);
  EXPECT_EQ(CatmullRom::PathLength(one), 0.0f);
  ExpectVecNear(CatmullRom::PointAtDistance(one, 4.0f), {1, 2, 3});
}

}  // namespace
}  // namespace engine
