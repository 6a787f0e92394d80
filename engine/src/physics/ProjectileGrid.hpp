#pragma once

#include <cstdint>
#include <vector>

#include <box2d/b2_collision.h>

class b2Fixture;

namespace engine {

class Collider2D;

// The colliders projectiles can meet, as a uniform grid of their fixtures' boxes, made afresh
// at every step by the projectile pass (PhysicsWorld2D) from the bodies as they stand after
// Box2D's step. The cell is about the size of an average box; a box spanning many cells (a wall,
// the floor) is kept on a short list that every query looks at instead.
class ProjectileGrid {
 public:
  struct Item {
    Collider2D* collider = nullptr;
    const b2Fixture* fixture = nullptr;
    int child = 0;
    b2AABB box{};
    std::uint32_t layerBit = 0;
    bool dynamic = false;     // on a dynamic body
    std::uint32_t order = 0;  // the collider's place in the world's registry, for stable ties
  };

  void Clear();
  void Add(const Item& item) { items_.push_back(item); }
  // Sorts the added items into cells; queries are valid until the next Clear.
  void Build();
  bool Empty() const { return items_.empty(); }
  std::size_t Size() const { return items_.size(); }

  // Calls `visit(const Item&)` once for every item whose box may overlap `box` (each item at
  // most once per call; the caller tests the boxes and shapes).
  template <typename Visit>
  void Query(const b2AABB& box, Visit&& visit) {
    NextStamp();
    for (const std::uint32_t i : large_) Visit1(i, visit);
    if (cols_ == 0) return;
    int x0, y0, x1, y1;
    if (!CellRange(box, x0, y0, x1, y1)) return;
    for (int y = y0; y <= y1; ++y) {
      const std::uint32_t row = static_cast<std::uint32_t>(y * cols_);
      for (int x = x0; x <= x1; ++x) {
        const std::uint32_t cell = row + static_cast<std::uint32_t>(x);
        for (std::uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
          Visit1(cellItems_[k], visit);
        }
      }
    }
  }

 private:
  template <typename Visit>
  void Visit1(std::uint32_t i, Visit& visit) {
    if (stamp_[i] == stampNow_) return;
    stamp_[i] = stampNow_;
    visit(items_[i]);
  }
  void NextStamp();
  // The cells covered by `box`, clamped to the grid; false when it lies outside.
  bool CellRange(const b2AABB& box, int& x0, int& y0, int& x1, int& y1) const;

  std::vector<Item> items_;
  std::vector<std::uint32_t> large_;
  std::vector<std::uint32_t> cellStart_;  // cols_ * rows_ + 1 offsets into cellItems_
  std::vector<std::uint32_t> cellItems_;
  std::vector<std::uint32_t> stamp_;
  std::vector<std::uint32_t> smallItems_;  // scratch of Build
  std::vector<std::uint32_t> next_;        // scratch of Build
  std::uint32_t stampNow_ = 0;
  float originX_ = 0.0f;
  float originY_ = 0.0f;
  float inverseCell_ = 1.0f;
  int cols_ = 0;
  int rows_ = 0;
};

}  // namespace engine
