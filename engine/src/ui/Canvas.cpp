/*
 * Maps canvas units to the screen and keeps the enabled canvases in drawing order. Enabling and
 * disabling edit an unsorted registry and mark the sorted copy stale; ActiveCanvases rebuilds that
 * copy on the next request. Changes to the scale inputs, the sort order or the registry also bump
 * UiRevision. The lists are static and have no lock.
 */
#include "engine/ui/Canvas.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>

#include "engine/core/Engine.hpp"
#include "engine/core/UiRevision.hpp"
#include "engine/ui/UISystem.hpp"

namespace engine {
namespace {

// Enabled canvases in enable order. Entries leave on disable and at destruction, so the list
// never outlives its canvases.
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

// The registry sorted for drawing, rebuilt after a change.
std::vector<Canvas*>& Sorted() {
  static std::vector<Canvas*> canvases;
  return canvases;
}
bool gSortedStale = true;

void Unregister(Canvas* canvas) {
  auto& list = Registry();
  list.erase(std::remove(list.begin(), list.end(), canvas), list.end());
  gSortedStale = true;
  UiRevision::Bump();
}

}  // namespace

Canvas::~Canvas() {
  Unregister(this);
}

void Canvas::SetReferenceResolution(glm::vec2 resolution) {
  assert(resolution.x > 0.0f && resolution.y > 0.0f);
  if (referenceResolution_ != resolution) UiRevision::Bump();
  referenceResolution_ = resolution;
}

void Canvas::SetMatchWidthOrHeight(float match) {
  const float clamped = std::clamp(match, 0.0f, 1.0f);
  if (match_ != clamped) UiRevision::Bump();
  match_ = clamped;
}

void Canvas::SetScreenSize(glm::vec2 size) {
  // Keeps each side at 1 or more: a zero size would send log2 in ScaleFactor to minus infinity.
  const glm::vec2 clamped = glm::max(size, glm::vec2(1.0f));
  if (screenSize_ != clamped) UiRevision::Bump();
  screenSize_ = clamped;
}

float Canvas::ScaleFactor() const {
  const float logWidth = std::log2(screenSize_.x / referenceResolution_.x);
  // Blends the width and height ratios in log space; match 0 follows the width and 1 the height.
  // For reference 1000x1000, screen 2000x1000 and match 0.5, the logs are 1 and 0, the blend is
  // 0.5 and the factor 2^0.5 = 1.41. Doubling one side and halving the other cancels out to 1.
  const float logHeight = std::log2(screenSize_.y / referenceResolution_.y);
  return std::exp2(logWidth + (logHeight - logWidth) * match_);
}

glm::vec2 Canvas::Size() const {
  return screenSize_ / ScaleFactor();
}

glm::mat3 Canvas::LocalToScreen() const {
  const float s = ScaleFactor();
  return glm::mat3(s, 0.0f, 0.0f, 0.0f, s, 0.0f, 0.0f, 0.0f, 1.0f);
}

void Canvas::SetSortOrder(int order) {
  if (sortOrder_ == order) return;
  sortOrder_ = order;
  UiRevision::Bump();
  gSortedStale = true;
}

const std::vector<Canvas*>& Canvas::ActiveCanvases() {
  // Callers get the shared vector itself, and the first call after a change rewrites it, so do not
  // hold the reference while canvases are enabled, disabled or reordered.
  std::vector<Canvas*>& out = Sorted();
  if (!gSortedStale) return out;
  gSortedStale = false;
  out = Registry();
  // Insertion sort: stable, in place, and there are a handful of canvases.
  for (std::size_t i = 1; i < out.size(); ++i) {
    Canvas* c = out[i];
    std::size_t j = i;
    for (; j > 0 && out[j - 1]->sortOrder_ > c->sortOrder_; --j) out[j] = out[j - 1];
    out[j] = c;
  }
  return out;
}

void Canvas::Awake() {
  if (!Engine::HasInstance()) return;
  if (const UISystem* ui = Engine::Instance().GetSystem<UISystem>()) {
    SetScreenSize(ui->ScreenSize());
  }
}

void Canvas::OnEnable() {
  Registry().push_back(this);
  gSortedStale = true;
  UiRevision::Bump();
}

void Canvas::OnDisable() {
  Unregister(this);
}

}  // namespace engine
