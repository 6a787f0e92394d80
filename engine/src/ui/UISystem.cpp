/*
 * Draws the graphics of all active canvases and turns pointer samples into events for the objects
 * under the pointer. Drawing and hit testing share one tree walk, so the last graphic that
 * contains a point is also the one drawn on top. Update samples the pointer, gives the canvases
 * the screen size, then sends hover, press, drag, release and click events to handler objects at
 * or above the hit graphic. The press and the hover chain last between updates as handles, because
 * handlers may destroy objects.
 */
#include "engine/ui/UISystem.hpp"

#include <algorithm>
#include <cstdint>
#include <utility>

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/UiRevision.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/PointerHandler.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {
namespace {

// One graphic met by the walk. The frame pairs its rectangle in local coordinates with the matrix
// that takes them to the screen; blocksRaycasts is false once an enabled group on the object or
// above it within the canvas has stopped blocking.
struct Visit {
  Canvas* canvas = nullptr;
  Graphic* graphic = nullptr;
  RectTransform::Frame frame;
  bool blocksRaycasts = true;
};

// Goes depth first: an object's own graphics come before those of its children, and children
// follow in sibling order, so later visits lie on top. The blocks flag is passed by value, so a
// group that clears it affects its own object and subtree but no siblings.
template <typename Fn>
void WalkObject(Canvas& canvas, GameObject& object, const RectTransform::Frame& parent, bool blocks,
                bool isRoot, bool forDrawing, Fn& fn) {
  if (!object.ActiveInHierarchy()) return;
  // Roles are read from each component's role bits (exact: only those classes set them).
  bool hasCanvas = false;
  bool hasGraphic = false;
  bool hasTarget = false;  // an enabled graphic a hit test considers
  const RectTransform* rect = nullptr;
  // All components are read before any graphic is visited, so a group counts even if it is listed
  // after the graphic it affects.
  for (const auto& component : object.Components()) {
    const std::uint8_t roles = component->UiRoles();
    if ((roles & Component::kUiCanvas) != 0) hasCanvas = true;
    if ((roles & Component::kUiRect) != 0 && rect == nullptr) {
      rect = static_cast<const RectTransform*>(component.get());
    }
    if ((roles & Component::kUiGroup) != 0) {
      const auto* group = static_cast<const CanvasGroup*>(component.get());
      if (group->Enabled() && !group->BlocksRaycasts()) blocks = false;
    }
    if ((roles & Component::kUiGraphic) != 0) {
      hasGraphic = true;
      const auto* graphic = static_cast<const Graphic*>(component.get());
      if (graphic->Enabled() && graphic->RaycastTarget()) hasTarget = true;
    }
  }
  if (!isRoot && hasCanvas) return;  // a nested canvas is its own root
  if (!forDrawing) {
    // A hit test visits only targets that block: nothing below a group that stops blocking
    // can be hit, and an object without a target needs no frame unless it has children.
    if (!blocks) return;
    // Lets the second pass be skipped when no graphic here is a target. If one is, the object's
    // other enabled graphics are visited too, and Raycast filters them out.
    hasGraphic = hasTarget;
    if (!hasTarget && object.transform().Children().empty()) return;
  }
  RectTransform::Frame frame = parent;
  // The root already has its canvas's frame. A child without a RectTransform keeps its parent's
  // frame unchanged, so its own children are placed as if it were not there.
  if (!isRoot) {
    if (rect != nullptr) {
      const RectTransform::Placement placement = rect->PlaceIn(parent.rect, forDrawing);
      // The matrices apply from right to left: first from this rectangle to its parent, then from
      // the parent to the screen.
      frame = RectTransform::Frame{placement.rect, parent.toScreen * placement.toParent};
    }
  }
  if (hasGraphic) {
    for (const auto& component : object.Components()) {
      if ((component->UiRoles() & Component::kUiGraphic) == 0) continue;
      auto* graphic = static_cast<Graphic*>(component.get());
      if (graphic->Enabled()) fn(Visit{&canvas, graphic, frame, blocks});
    }
  }
  for (Transform* child : object.transform().Children()) {
    WalkObject(canvas, child->gameObject(), frame, blocks, false, forDrawing, fn);
  }
}

// Visits every active, enabled graphic of every active canvas in drawing order; for a hit test
// (`forDrawing` false) only those that are raycast targets and block raycasts.
template <typename Fn>
void Walk(bool forDrawing, Fn&& fn) {
  for (Canvas* canvas : Canvas::ActiveCanvases()) {
    const RectTransform::Frame root{canvas->LocalRect(), canvas->LocalToScreen()};
    WalkObject(*canvas, canvas->gameObject(), root, true, true, forDrawing, fn);
  }
}

// An inactive or disabled handler does not count, so a search up the tree passes over it to the
// next ancestor.
bool HasHandler(const GameObject& object) {
  for (const auto& component : object.Components()) {
    if (dynamic_cast<const PointerHandler*>(component.get()) != nullptr &&
        component->IsActiveAndEnabled()) {
      return true;
    }
  }
  return false;
}

// Calls `method` on every active handler of `object`. Handlers may change the tree or destroy
// things, so the list is taken first and each entry re-checked before its call.
void Send(GameObject& object, void (PointerHandler::*method)(const PointerEvent&),
          const PointerEvent& event) {
  std::vector<ComponentHandle> handlers;
  for (const auto& component : object.Components()) {
    if (dynamic_cast<PointerHandler*>(component.get()) != nullptr)
      handlers.emplace_back(component.get());
  }
  for (const ComponentHandle& handle : handlers) {
    Component* component = handle.Get();
    if (component == nullptr || !component->IsActiveAndEnabled()) continue;
    (dynamic_cast<PointerHandler*>(component)->*method)(event);
  }
}

bool Contains(const std::vector<GameObjectHandle>& list, const GameObjectHandle& h) {
  return std::find(list.begin(), list.end(), h) != list.end();
}

}  // namespace

UISystem::UISystem() : source_(&Input::Pointer), screenSize_(Canvas::kReferenceResolution) {
  ConnectRenderer();
}

UISystem::~UISystem() {
  // The render system may have gone first (systems are torn down together); only a still
  // current one can be told.
  if (renderer_ != nullptr && renderer_ == RenderSystem::Current()) {
    renderer_->RemoveOverlay(overlay_);
  }
}

// Runs on each Update because a render system may appear or be replaced after this object is
// built. The comparison with renderer_ keeps the overlay from being added twice to the same one.
// The callback captures this, so the overlay must not outlive the UISystem.
void UISystem::ConnectRenderer() {
  RenderSystem* current = RenderSystem::Current();
  if (current == renderer_ || current == nullptr) return;
  renderer_ = current;
  overlay_ = current->AddOverlay(kOverlayOrder, [this](DrawList& list) { Draw(list); });
}

// A size given to SetScreenSize wins over the render system's; with neither, the canvas reference
// resolution from the constructor is used.
glm::vec2 UISystem::ScreenSize() const {
  if (screenSizeSet_) return screenSize_;
  if (const RenderSystem* render = RenderSystem::Current()) return render->ScreenSize();
  return screenSize_;
}

void UISystem::SetPointerSource(PointerSource source) {
  source_ = std::move(source);
}

Rect UISystem::ScreenSafeArea() const {
  if (safeArea_) return *safeArea_;
  const glm::vec2 size = ScreenSize();
  return Rect{0.0f, 0.0f, size.x, size.y};
}

void UISystem::SetScreenSize(glm::vec2 size) {
  screenSize_ = glm::max(size, glm::vec2(1.0f));
  screenSizeSet_ = true;
  SyncCanvases();
}

void UISystem::SyncCanvases() const {
  const glm::vec2 size = ScreenSize();
  for (Canvas* canvas : Canvas::ActiveCanvases()) canvas->SetScreenSize(size);
}

// Finds the topmost raycast target at a point and remembers the last answer, a miss included. The
// several lookups of one Update at one position can then share a single walk. The answer is reused
// only while point and revision both match, so whatever alters the UI must also alter the
// revision, or a stale pointer would be returned.
Graphic* UISystem::Raycast(glm::vec2 screenPoint) const {
  const std::uint64_t revision = UiRevision::Current();
  if (lastRaycast_ && lastRaycast_->point == screenPoint && lastRaycast_->revision == revision) {
    return lastRaycast_->hit;
  }
  Graphic* top = nullptr;
  Walk(false, [&](const Visit& v) {
    if (!v.graphic->RaycastTarget() || !v.blocksRaycasts) return;
    // The point is taken back into the graphic's own space, so rotated or scaled rectangles need
    // only a plain bounds check. The third component of 1 makes the matrix's translation apply.
    const glm::vec2 local(glm::inverse(v.frame.toScreen) * glm::vec3(screenPoint, 1.0f));
    // Later matches overwrite earlier ones, because the walk goes from back to front.
    if (v.frame.rect.Contains(local)) top = v.graphic;
  });
  lastRaycast_ = CachedRaycast{screenPoint, revision, top};
  return top;
}

std::vector<Graphic*> UISystem::DrawOrder() const {
  std::vector<Graphic*> order;
  Walk(true, [&](const Visit& v) { order.push_back(v.graphic); });
  return order;
}

void UISystem::Draw(DrawList& list) const {
  // The list is shared with other drawing, so its sort key and transform are put back after the
  // walk.
  const DrawSortKey savedKey = list.SortKey();
  const glm::mat3 savedTransform = list.Transform();
  Walk(true, [&](const Visit& v) {
    list.SetSortKey(DrawSortKey{kSortLayer, v.canvas->SortOrder(), 0.0f});
    list.SetTransform(v.frame.toScreen);
    v.graphic->Draw(list, v.frame.rect);
  });
  list.SetSortKey(savedKey);
  list.SetTransform(savedTransform);
}

// Starts at the hit object and climbs to the nearest one with an active handler, so a press on a
// label inside a button reaches the button.
GameObject* UISystem::HandlerObjectAt(glm::vec2 screenPoint) const {
  const Graphic* hit = Raycast(screenPoint);
  if (hit == nullptr) return nullptr;
  for (Transform* t = &hit->transform(); t != nullptr; t = t->Parent()) {
    if (HasHandler(t->gameObject())) return &t->gameObject();
  }
  return nullptr;
}

// Lists every handler object from the hit graphic upwards, innermost first; UpdateHover relies on
// that order.
std::vector<GameObjectHandle> UISystem::HandlerChainAt(glm::vec2 screenPoint) const {
  std::vector<GameObjectHandle> chain;
  if (const Graphic* hit = Raycast(screenPoint)) {
    for (Transform* t = &hit->transform(); t != nullptr; t = t->Parent()) {
      if (HasHandler(t->gameObject())) chain.emplace_back(&t->gameObject());
    }
  }
  return chain;
}

// Compares the old and new chains and tells only the objects that differ. Moving from one button
// to another in the same panel sends an exit to the first and an enter to the second, and nothing
// to the panel. Exits run from the innermost object outwards, enters from the outermost inwards.
// With no pointer present the new chain is empty, so everything hovered gets its exit.
void UISystem::UpdateHover(const PointerEvent& event, bool pointerPresent) {
  std::vector<GameObjectHandle> now;
  if (pointerPresent) now = HandlerChainAt(event.position);
  // The new chain is stored before any event goes out, and the loops use local copies, so handlers
  // cannot disturb the lists being walked.
  const std::vector<GameObjectHandle> before = std::exchange(hovered_, now);
  for (const GameObjectHandle& h : before) {
    GameObject* object = h.Get();
    if (object != nullptr && object->ActiveInHierarchy() && !Contains(now, h)) {
      Send(*object, &PointerHandler::OnPointerExit, event);
    }
  }
  for (auto it = now.rbegin(); it != now.rend(); ++it) {
    GameObject* object = it->Get();
    if (object != nullptr && object->ActiveInHierarchy() && !Contains(before, *it)) {
      Send(*object, &PointerHandler::OnPointerEnter, event);
    }
  }
}

void UISystem::Update() {
  ConnectRenderer();
  const PointerState pointer = Pointer();
  // Canvases get the current screen size before any hit test below, which depends on their layout.
  SyncCanvases();

  PointerEvent event;
  event.position = pointer.position;
  event.delta = pointer.position - lastPosition_;

  if (pointer.down) {
    pressPosition_ = pointer.position;
    event.pressPosition = pressPosition_;
    UpdateHover(event, true);
    // Looked up after the enter events, as their handlers may have changed what lies under the
    // pointer.
    GameObject* target = HandlerObjectAt(pointer.position);
    pressed_ = target;
    pressActive_ = target != nullptr;
    if (target != nullptr) Send(*target, &PointerHandler::OnPointerDown, event);
  } else if (pointer.held) {
    event.pressPosition = pressPosition_;
    UpdateHover(event, true);
    // Drags go to the object that was pressed, even after the pointer has left it, and only when
    // the pointer has moved since the last update.
    GameObject* target = pressed_.Get();
    if (pressActive_ && target != nullptr && target->ActiveInHierarchy() &&
        event.delta != glm::vec2(0.0f)) {
      Send(*target, &PointerHandler::OnDrag, event);
    }
  }

  // Not an else branch: a sample with both down and up set gets its down, up and click within one
  // update.
  if (pointer.up) {
    event.pressPosition = pressPosition_;
    GameObject* target = pressed_.Get();
    if (pressActive_ && target != nullptr && target->ActiveInHierarchy()) {
      Send(*target, &PointerHandler::OnPointerUp, event);
      // A click needs the release to land on the same handler object as the press; a release
      // elsewhere gives only the up event. The lookup comes after the up event, so it sees changes
      // made by that handler.
      if (HandlerObjectAt(pointer.position) == target && target->ActiveInHierarchy()) {
        Send(*target, &PointerHandler::OnPointerClick, event);
      }
    }
    pressActive_ = false;
    pressed_.Reset();
    // Hover lasts only while the pointer is down or held, so a release ends it, after the up and
    // click events.
    UpdateHover(event, false);
  } else if (!pointer.held && !pointer.down && pressActive_) {
    // The press ended without a release sample (source swapped, focus lost): end it without a
    // click.
    if (GameObject* target = pressed_.Get(); target != nullptr && target->ActiveInHierarchy()) {
      Send(*target, &PointerHandler::OnPointerUp, event);
    }
    pressActive_ = false;
    pressed_.Reset();
  }
  // Clears hover left behind when the pointer went idle without a release sample.
  if (!pointer.held && !pointer.down && !pointer.up && !hovered_.empty()) {
    UpdateHover(event, false);
  }
  lastPosition_ = pointer.position;
}

}  // namespace engine
