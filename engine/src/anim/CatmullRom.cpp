/*
 * Turns control points into a smooth polyline that passes through each of them, and measures or
 * walks such a polyline by distance. SamplePath builds the samples; PathLength and PointAtDistance
 * work on any list of points, adding up straight segments.
 */
#include "engine/anim/CatmullRom.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

// Runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only shape the tangents, (p2 - p0) / 2 at the
// start and (p3 - p1) / 2 at the end.
glm::vec3 CatmullRom::Point(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                            const glm::vec3& p3, float t) {
  const float t2 = t * t;
  const float t3 = t2 * t;
  return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

std::vector<glm::vec3> CatmullRom::SamplePath(std::span<const glm::vec3> points, int resolution) {
  assert(resolution >= 1 && "CatmullRom::SamplePath: resolution must be at least 1");
  resolution = std::max(resolution, 1);
  if (points.size() < 2) return {points.begin(), points.end()};

  const size_t last = points.size() - 1;
  std::vector<glm::vec3> samples;
  samples.reserve(last * static_cast<size_t>(resolution) + 1);
  for (size_t i = 0; i < last; ++i) {
    // The end points stand in for the neighbours missing at both ends of the path.
    const glm::vec3& p0 = points[i == 0 ? 0 : i - 1];
    const glm::vec3& p1 = points[i];
    const glm::vec3& p2 = points[i + 1];
    const glm::vec3& p3 = points[std::min(i + 2, last)];
    samples.push_back(p1);  // exact, rather than Point(..., 0) with rounding
    for (int k = 1; k < resolution; ++k) {
      samples.push_back(Point(p0, p1, p2, p3, static_cast<float>(k) / resolution));
    }
  }
  samples.push_back(points[last]);
  return samples;
}

float CatmullRom::PathLength(std::span<const glm::vec3> polyline) {
  float length = 0.0f;
  for (size_t i = 1; i < polyline.size(); ++i)
    length += glm::distance(polyline[i - 1], polyline[i]);
  return length;
}

glm::vec3 CatmullRom::PointAtDistance(std::span<const glm::vec3> polyline, float distance) {
  assert(!polyline.empty() && "CatmullRom::PointAtDistance: empty polyline");
  if (polyline.empty()) return glm::vec3(0.0f);
  // Written so that NaN also gives the first point.
  if (!(distance > 0.0f)) return polyline.front();

  float remaining = distance;
  for (size_t i = 1; i < polyline.size(); ++i) {
    const float step = glm::distance(polyline[i - 1], polyline[i]);
    if (remaining <= step) {
      // For x at 0, 3 and 5 and a distance of 4, 1 remains after the first segment, half of the
      // second, giving x = 4.
      return step > 0.0f ? polyline[i - 1] + (polyline[i] - polyline[i - 1]) * (remaining / step)
                         : polyline[i];
    }
    remaining -= step;
  }
  // Distances beyond the end stop at the last point.
  return polyline.back();
}

}  // namespace engine
