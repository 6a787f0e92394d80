/*
 * Answers 3D raycasts by testing a ray against each registered collider in turn, with no spatial
 * index. Add and Remove keep the registry in enable order, and each collider stores its own index
 * there. Both raycasts share one filtered walk and differ in keeping the nearest hit or sorting
 * them all.
 */
#include "engine/physics/Physics3D.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider3D.hpp"

namespace engine {
namespace {

constexpr std::size_t kUnregistered = static_cast<std::size_t>(-1);

// Colliders enabled on active objects, in the order they were enabled.
std::vector<Collider3D*>& Registry() {
  static std::vector<Collider3D*> colliders;
  return colliders;
}

// Calls `fn(hit)` for every hit of `ray` within `maxDistance` on the layers of `layerMask`.
template <typename Fn>
void ForEachHit(const Ray& ray, float maxDistance, std::uint32_t layerMask, Fn&& fn) {
  const float length = glm::length(ray.direction);
  // The negated tests also refuse NaN; a maxDistance of 0 is allowed.
  if (!(length > 1e-9f) || !(maxDistance >= 0.0f)) return;
  // A unit direction puts hit distances in the same units as maxDistance: (0, 0, 5) becomes (0, 0,
  // 1).
  const Ray unit{ray.origin, ray.direction / length};
  // `fn` must not enable or disable colliders, as that would change the list being walked.
  for (Collider3D* c : Registry()) {
    const int layer = c->Layer();
    // The range check comes first because shifting a 32-bit mask by 32 or more is undefined.
    if (layer < 0 || layer >= 32 || ((layerMask >> layer) & 1u) == 0) continue;
    if (c->gameObject().IsDestroying()) continue;
    std::optional<RaycastHit3D> hit = c->Intersect(unit);
    if (hit && hit->distance <= maxDistance) fn(*hit);
  }
}

}  // namespace

void Physics3D::Add(Collider3D& collider) {
  if (collider.registryIndex_ != kUnregistered) return;
  collider.registryIndex_ = Registry().size();
  Registry().push_back(&collider);
}

void Physics3D::Remove(Collider3D& collider) {
  const std::size_t i = collider.registryIndex_;
  if (i == kUnregistered) return;
  auto& r = Registry();
  assert(r[i] == &collider);
  r.erase(r.begin() + static_cast<std::ptrdiff_t>(i));  // keeps enable order for equal distances
  // Removing index 1 of 4 moves the last two down to 1 and 2, so their stored indices must follow.
  for (std::size_t j = i; j < r.size(); ++j) r[j]->registryIndex_ = j;
  collider.registryIndex_ = kUnregistered;
}

std::size_t Physics3D::ColliderCount() {
  return Registry().size();
}

std::optional<RaycastHit3D> Physics3D::Raycast(const Ray& ray, float maxDistance,
                                               std::uint32_t layerMask) {
  std::optional<RaycastHit3D> best;
  ForEachHit(ray, maxDistance, layerMask, [&](const RaycastHit3D& hit) {
    // Strictly less, so the collider enabled first wins a tie.
    if (!best || hit.distance < best->distance) best = hit;
  });
  return best;
}

std::vector<RaycastHit3D> Physics3D::RaycastAll(const Ray& ray, float maxDistance,
                                                std::uint32_t layerMask) {
  std::vector<RaycastHit3D> hits;
  ForEachHit(ray, maxDistance, layerMask, [&](const RaycastHit3D& hit) { hits.push_back(hit); });
  // Stable, so hits at equal distance stay in enable order, in agreement with Raycast.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit3D& a, const RaycastHit3D& b) {
    return a.distance < b.distance;
  });
  return hits;
}

}  // namespace engine
