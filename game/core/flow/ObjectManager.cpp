/*
 * Shows pooled pop-up text. Requests arriving through the hub first pass the layout, which may
 * shift or refuse the spot; PopFromPool then does the pop and can be called directly, skipping
 * that step.
 */
#include "core/flow/ObjectManager.hpp"

#include <optional>

#include "core/flow/IPopText.hpp"
#include "core/hub/ActionManager.hpp"
#include "core/types/PoolType.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"

void ObjectManager::Start() {
  ActionManager::PopGhostText.Add(this, &ObjectManager::PopGhostText);
}

void ObjectManager::PopGhostText(const std::string& message, glm::vec3 asked, float range) {
  // The layout is given the text's whole lifetime, scaling plus rising, along with the current
  // game time.
  const std::optional<glm::vec3> placed = layout_.Place(
      asked, engine::Time::GameTime(), IPopText::kScaleSeconds + IPopText::kRiseSeconds);
  if (!placed) return;
  PopFromPool(message, *placed, range, 1.0f);
}

void ObjectManager::PopFromPool(std::string_view message, glm::vec3 position, float range,
                                float scale) {
  engine::GameObject* copy =
      ActionManager::GetItemFromPool.Invoke(PoolType::GhostText, position, nullptr);
  if (copy == nullptr) return;
  // Without the early return a popped text would also be given back at once.
  if (auto* ghost = copy->GetComponent<IPopText>()) {
    ghost->Pop(message, position, range, scale);
    return;
  }
  // A template without the ghost text component cannot pop; the copy goes straight back.
  ActionManager::ReturnItemToPool.Invoke(copy, PoolType::GhostText);
}
