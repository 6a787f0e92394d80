/*
 * Places a rectangle in its parent by anchors, pivot, offset and size, and converts between its
 * local space and the screen. PlaceIn computes the step to the parent; GetFrame chains these steps
 * through ParentFrame until a Canvas supplies the screen matrix. Local space has its origin at the
 * pivot. Frames are computed anew on each call, so a query costs a walk up the tree.
 */
#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Canvas.hpp"

namespace engine {
namespace {

glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) {
  return glm::vec2(m * glm::vec3(p, 1.0f));
}

// Translation * rotation (radians, counter-clockwise) * scale, as a 2D affine matrix.
glm::mat3 Affine(glm::vec2 translation, float angle, glm::vec2 scale) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  return glm::mat3(c * scale.x, s * scale.x, 0.0f,   // first column
                   -s * scale.y, c * scale.y, 0.0f,  // second column
                   translation.x, translation.y, 1.0f);
}

// Rotation of the transform about the screen axis, in radians.
float ScreenAngle(const Transform& t) {
  // Only the direction of the turned x axis within the screen plane counts; its depth part is
  // dropped.
  const glm::vec3 right = t.LocalRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
  return std::atan2(right.y, right.x);
}

}  // namespace

RectTransform& RectTransform::Ensure(GameObject& object) {
  if (RectTransform* existing = object.GetComponent<RectTransform>()) return *existing;
  return object.AddComponent<RectTransform>();
}

RectTransform::Placement RectTransform::PlaceIn(const Rect& parentRect, bool withDrawScale) const {
  const glm::vec2 boxMin = parentRect.PointAt(anchorMin_);
  const glm::vec2 boxMax = parentRect.PointAt(anchorMax_);
  // The anchors span a box in the parent and sizeDelta is added to it. Parent width 400, anchors 0
  // and 1 and sizeDelta -40 give 360. With equal anchors the box is empty and sizeDelta is the
  // size itself.
  const glm::vec2 size = boxMax - boxMin + sizeDelta_;
  const glm::vec2 pivotPoint = boxMin + (boxMax - boxMin) * pivot_ + anchoredPosition_;
  glm::vec2 scale(transform().LocalScale());
  if (withDrawScale) scale *= drawScale_;
  Placement placement;
  // Laid out around the origin so that rotation and scale act about the pivot: width 360 with
  // pivot 0.5 runs from -180 to 180.
  placement.rect = Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  placement.toParent = Affine(pivotPoint, ScreenAngle(transform()), scale);
  return placement;
}

RectTransform::Frame RectTransform::ParentFrame() const {
  // Ancestors with neither component are passed over and their transforms have no effect here. If
  // none has one, a default Frame ends the recursion.
  for (const Transform* t = transform().Parent(); t != nullptr; t = t->Parent()) {
    const GameObject& object = t->gameObject();
    if (const Canvas* canvas = object.GetComponent<Canvas>()) {
      return Frame{canvas->LocalRect(), canvas->LocalToScreen()};
    }
    if (const RectTransform* rect = object.GetComponent<RectTransform>()) return rect->GetFrame();
  }
  return Frame{};
}

RectTransform::Frame RectTransform::GetFrame() const {
  // A canvas on the same object takes precedence, and the anchors and offset are then ignored.
  if (const Canvas* canvas = GetComponent<Canvas>()) {
    return Frame{canvas->LocalRect(), canvas->LocalToScreen()};
  }
  const Frame parent = ParentFrame();
  const Placement placement = PlaceIn(parent.rect);
  return Frame{placement.rect, parent.toScreen * placement.toParent};
}

void RectTransform::SetWidth(float width) {
  const Rect parent = ParentRect();
  // Solves the size formula of PlaceIn for sizeDelta: parent 400, anchors 0.25 and 0.75 and a
  // wanted width of 260 give 260 - 200 = 60. Set the anchors first; with stretched anchors a later
  // change of parent size changes the width again.
  Assign(sizeDelta_, {width - parent.width * (anchorMax_.x - anchorMin_.x), sizeDelta_.y});
}

void RectTransform::SetHeight(float height) {
  const Rect parent = ParentRect();
  Assign(sizeDelta_, {sizeDelta_.x, height - parent.height * (anchorMax_.y - anchorMin_.y)});
}

std::array<glm::vec2, 4> RectTransform::ScreenCorners() const {
  const Frame frame = GetFrame();
  const Rect& r = frame.rect;
  return {Apply(frame.toScreen, r.Min()), Apply(frame.toScreen, {r.XMax(), r.y}),
          Apply(frame.toScreen, r.Max()), Apply(frame.toScreen, {r.x, r.YMax()})};
}

Rect RectTransform::ScreenRect() const {
  const auto corners = ScreenCorners();
  // Builds the upright box around the corners, which is larger than a tilted rectangle: a 100x100
  // square turned by 45 degrees gives about 141x141.
  glm::vec2 lo = corners[0];
  glm::vec2 hi = corners[0];
  for (const glm::vec2& c : corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  return Rect::FromMinMax(lo, hi);
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
  const Frame frame = GetFrame();
  // The point goes into local space, where the rectangle is upright even if it is rotated on
  // screen.
  return frame.rect.Contains(Apply(glm::inverse(frame.toScreen), screenPoint));
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screenPoint) const {
  return Apply(glm::inverse(LocalToScreen()), screenPoint);
}

glm::vec2 RectTransform::PivotScreenPosition() const {
  return Apply(LocalToScreen(), glm::vec2(0.0f));
}

void RectTransform::SetPivotScreenPosition(glm::vec2 screenPoint) {
  if (GetComponent<Canvas>() != nullptr) return;  // a canvas covers the screen; nothing to move
  const Frame parent = ParentFrame();
  // A parent squashed to zero scale (a panel opening from nothing) maps every point to one.
  if (std::abs(glm::determinant(parent.toScreen)) < 1e-12f) return;
  // Both positions are taken in the parent's space, where anchoredPosition is a plain offset, so
  // adding their difference moves the pivot by just that much, whatever the anchors are.
  const glm::vec2 wanted = Apply(glm::inverse(parent.toScreen), screenPoint);
  const glm::vec2 current = Apply(PlaceIn(parent.rect).toParent, glm::vec2(0.0f));
  Assign(anchoredPosition_, anchoredPosition_ + (wanted - current));
}

Canvas* RectTransform::GetCanvas() const {
  return gameObject().GetComponentInParent<Canvas>();
}

}  // namespace engine
