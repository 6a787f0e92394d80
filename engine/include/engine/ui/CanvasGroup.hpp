#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/UiRevision.hpp"

namespace engine {

class GameObject;

// Settings for a whole interface subtree: its opacity, whether its controls respond, and whether
// its elements can be hit by the pointer at all. Groups nest: alphas multiply, and any enclosing
// group that is not interactable (or does not block raycasts) switches that off for everything
// below it. Only enabled groups on active objects count.
class CanvasGroup final : public Component {
 public:
  CanvasGroup() { AddUiRole(kUiGroup); }
  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha);  // clamped to [0, 1]
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool blocks) {
    if (blocksRaycasts_ != blocks) UiRevision::Bump();
    blocksRaycasts_ = blocks;
  }

  // The combined effect of the groups on `object` and its ancestors.
  static float AlphaAt(const GameObject& object);
  static bool InteractableAt(const GameObject& object);
  static bool BlocksRaycastsAt(const GameObject& object);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Lets the controls below show their enabled or disabled look.
  void RefreshControls();

  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

}  // namespace engine
