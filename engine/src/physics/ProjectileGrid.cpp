/*
 * Buckets item boxes into a uniform grid held in flat arrays, so a query reads large_ and just the
 * cells its box covers. Clear, Add and Build run in that order before a query, since Build sizes
 * the stamps and fills the cells. CellRange serves both filling and querying, so the two agree on
 * cells. Per-item stamps stop a box lying in several cells from being visited twice.
 */
#include "ProjectileGrid.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A box covering more cells than this goes on the list every query reads.
constexpr float kLargeCells = 16.0f;
constexpr int kMaxCellsPerAxis = 256;

}  // namespace

void ProjectileGrid::Clear() {
  items_.clear();
  large_.clear();
  cellItems_.clear();
  // Zero columns make Query return after large_, before it reads the old cellStart_.
  cols_ = 0;
  rows_ = 0;
}

void ProjectileGrid::NextStamp() {
  // When the counter wraps to 0, old stamps could match a coming number, so they are wiped and 0
  // keeps meaning unvisited.
  if (++stampNow_ == 0) {
    std::fill(stamp_.begin(), stamp_.end(), 0u);
    stampNow_ = 1;
  }
}

bool ProjectileGrid::CellRange(const b2AABB& box, int& x0, int& y0, int& x1, int& y1) const {
  const float fx0 = std::floor((box.lowerBound.x - originX_) * inverseCell_);
  const float fy0 = std::floor((box.lowerBound.y - originY_) * inverseCell_);
  const float fx1 = std::floor((box.upperBound.x - originX_) * inverseCell_);
  const float fy1 = std::floor((box.upperBound.y - originY_) * inverseCell_);
  if (!(fx1 >= 0.0f && fy1 >= 0.0f && fx0 < static_cast<float>(cols_) &&
        fy0 < static_cast<float>(rows_))) {
    return false;  // outside, or not a number
  }
  // Clamped while still float, because converting a float beyond int's range is undefined.
  x0 = static_cast<int>(std::max(fx0, 0.0f));
  y0 = static_cast<int>(std::max(fy0, 0.0f));
  x1 = static_cast<int>(std::min(fx1, static_cast<float>(cols_ - 1)));
  y1 = static_cast<int>(std::min(fy1, static_cast<float>(rows_ - 1)));
  return true;
}

void ProjectileGrid::Build() {
  stamp_.assign(items_.size(), 0u);
  stampNow_ = 0;
  if (items_.empty()) return;
  float extent = 0.0f;
  for (const Item& item : items_) {
    extent += std::max(item.box.upperBound.x - item.box.lowerBound.x,
                       item.box.upperBound.y - item.box.lowerBound.y);
  }
  // The lower limit keeps the divisions below valid when every box is a point.
  float cell = std::max(extent / static_cast<float>(items_.size()), 0.05f);

  // Boxes far larger than the average cell are read by every query instead.
  // b2Vec2's constructor leaves its fields unset: give the box a value before the first Combine.
  b2AABB bounds;
  bounds.lowerBound.SetZero();
  bounds.upperBound.SetZero();
  bool any = false;
  std::vector<std::uint32_t>& small = smallItems_;
  small.clear();
  for (std::uint32_t i = 0; i < items_.size(); ++i) {
    const b2AABB& b = items_[i].box;
    const float cells = ((b.upperBound.x - b.lowerBound.x) / cell + 1.0f) *
                        ((b.upperBound.y - b.lowerBound.y) / cell + 1.0f);
    // With cell 1, a 10 by 0.5 box gives 11 * 1.5 = 16.5 and goes to large_. The negated test
    // sends NaN there too.
    if (!(cells <= kLargeCells)) {
      large_.push_back(i);
      continue;
    }
    small.push_back(i);
    if (!any) {
      bounds = b;
      any = true;
    } else {
      bounds.Combine(b);
    }
  }
  if (!any) return;
  const float width = bounds.upperBound.x - bounds.lowerBound.x;
  const float height = bounds.upperBound.y - bounds.lowerBound.y;
  // Widens the cell until the bounds fit the axis limit: width 510 needs a cell of at least 2,
  // giving 510 / 2 + 1 = 256 columns.
  cell = std::max({cell, width / static_cast<float>(kMaxCellsPerAxis - 1),
                   height / static_cast<float>(kMaxCellsPerAxis - 1)});
  inverseCell_ = 1.0f / cell;
  originX_ = bounds.lowerBound.x;
  originY_ = bounds.lowerBound.y;
  cols_ = std::clamp(static_cast<int>(width * inverseCell_) + 1, 1, kMaxCellsPerAxis);
  rows_ = std::clamp(static_cast<int>(height * inverseCell_) + 1, 1, kMaxCellsPerAxis);

  // Counted, then filled: each cell's items lie together, in the order they were added.
  const auto cells = static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_);
  cellStart_.assign(cells + 1, 0u);
  for (const std::uint32_t i : small) {
    int x0, y0, x1, y1;
    if (!CellRange(items_[i].box, x0, y0, x1, y1)) continue;
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) ++cellStart_[static_cast<std::size_t>(y * cols_ + x) + 1];
    }
  }
  // Counts sit one slot late, so the running sum yields starts: 0, 2, 0, 3 becomes 0, 2, 2, 5.
  for (std::size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
  cellItems_.assign(cellStart_[cells], 0u);
  // A separate write cursor per cell leaves cellStart_ intact for Query.
  next_.assign(cellStart_.begin(), cellStart_.end() - 1);
  for (const std::uint32_t i : small) {
    int x0, y0, x1, y1;
    if (!CellRange(items_[i].box, x0, y0, x1, y1)) continue;
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        cellItems_[next_[static_cast<std::size_t>(y * cols_ + x)]++] = i;
      }
    }
  }
}

}  // namespace engine
