/*
 * Grows a stack of pooled parts on the cannon, one for each hub event. OnCanonInit subscribes and
 * OnDestroy unsubscribes; in between, the length of canonParts decides the height of the next
 * part.
 */
#include "combat/CanonPartsController.hpp"

#include "core/hub/ActionManager.hpp"
#include "core/types/PoolType.hpp"
#include "engine/anim/Tweens.hpp"

void CanonPartsController::OnCanonInit(CanonController& /*canon*/) {
  ActionManager::OnCreateNewCanonPart.Add(this, &CanonPartsController::OnCreateNewCanonPart);
}

void CanonPartsController::OnDestroy() {
  ActionManager::OnCreateNewCanonPart.Remove(this, &CanonPartsController::OnCreateNewCanonPart);
}

void CanonPartsController::OnCreateNewCanonPart(glm::vec3 position, PerkData* /*perkData*/) {
  engine::GameObject* copy =
      ActionManager::GetItemFromPool.Invoke(PoolType::CanonPart, position, nullptr);
  // An empty answer from the pool ends here, before the list grows, so no gap is left in the
  // stack.
  if (copy == nullptr) return;
  engine::GameObject* parent = partsParent.Get();
  copy->transform().SetParent(parent != nullptr ? &parent->transform() : &transform(), true);
  // Taken before the new entry is added, so the first part goes to height 0 and the third to 2 x
  // 0.85 = 1.7.
  const float k = static_cast<float>(canonParts.size());
  engine::Tweens::LocalMove(copy->transform(), {0.0f, k * kPartSpacing, 0.0f}, kStackSeconds);
  canonParts.emplace_back(copy->GetComponent<CanonPart>());
}
