/*
 * Applies alpha, interactivity and raycast blocking to a whole branch of the object tree. Alpha
 * and the flags are not pushed down: the queries walk from an object up to the root and combine
 * the active groups they meet. Buttons store their tint, so a change of interactivity has to
 * refresh those below the group.
 */
#include "engine/ui/CanvasGroup.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"

namespace engine {
namespace {

template <typename Fn>
void ForEachGroup(const GameObject& object, Fn&& fn) {
  // The walk starts at the object itself, so a group also affects the object it sits on.
  for (const Transform* t = &object.transform(); t != nullptr; t = t->Parent()) {
    for (const auto& component : t->gameObject().Components()) {
      const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
      if (group != nullptr && group->IsActiveAndEnabled()) fn(*group);
    }
  }
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
  alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

void CanvasGroup::SetInteractable(bool interactable) {
  if (interactable_ == interactable) return;
  interactable_ = interactable;
  UiRevision::Bump();
  RefreshControls();
}

void CanvasGroup::OnEnable() {
  UiRevision::Bump();
  // An interactable group takes nothing away from its buttons, so only a blocking one needs a
  // refresh.
  if (!interactable_) RefreshControls();
}

void CanvasGroup::OnDisable() {
  UiRevision::Bump();
  if (!interactable_) RefreshControls();
}

void CanvasGroup::RefreshControls() {
  for (Button* button : gameObject().GetComponentsInChildren<Button>()) button->RefreshVisual();
}

float CanvasGroup::AlphaAt(const GameObject& object) {
  float alpha = 1.0f;
  // Nested groups multiply: 0.5 inside 0.5 gives 0.25.
  ForEachGroup(object, [&](const CanvasGroup& g) { alpha *= g.alpha_; });
  return alpha;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
  bool interactable = true;
  ForEachGroup(object,
               [&](const CanvasGroup& g) { interactable = interactable && g.interactable_; });
  return interactable;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
  bool blocks = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { blocks = blocks && g.blocksRaycasts_; });
  return blocks;
}

}  // namespace engine
