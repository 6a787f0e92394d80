#pragma once

#include <span>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

// Uniform Catmull-Rom paths through control points, sampled into polylines for path tweens
// (coin flights and the like). The curve passes through every control point; the first and last
// points are duplicated as the outer control points, so the ends need no extra points.
// Constant-speed motion: sample once, then PointAtDistance(samples, u * PathLength(samples)).
class CatmullRom {
 public:
  CatmullRom() = delete;

  // The segment from p1 (t = 0) to p2 (t = 1), with p0 and p3 as the neighbours.
  static glm::vec3 Point(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                         const glm::vec3& p3, float t);

  // `resolution` samples per segment (at t = 0, 1/resolution, ...), then the last point, so
  // (n - 1) * resolution + 1 samples for n points and samples[i * resolution] == points[i].
  // Fewer than two points are returned as they are. resolution must be at least 1.
  static std::vector<glm::vec3> SamplePath(std::span<const glm::vec3> points, int resolution);

  // Sum of the segment lengths of a polyline; 0 for fewer than two points.
  static float PathLength(std::span<const glm::vec3> polyline);

  // The point at arc length `distance` from the polyline's start, distance clamped to
  // [0, PathLength]. The polyline must not be empty.
  static glm::vec3 PointAtDistance(std::span<const glm::vec3> polyline, float distance);
};

}  // namespace engine
