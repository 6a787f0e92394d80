#include "core/flow/ObjectManager.hpp"

#include "core/hub/ActionManager.hpp"
#include "core/types/PoolType.hpp"
#include "enemies/GhostText.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"

void ObjectManager::Start() {
  ActionManager::PopGhostText.Add(this, &ObjectManager::PopGhostText);
}

void ObjectManager::PopGhostText(const std::string& message, glm::vec3 asked, float range) {
  const std::optional<glm::vec3> placed = layout_.Place(
      asked, engine::Time::GameTime(), GhostText::kScaleSeconds + GhostText::kRiseSeconds);
  if (!placed) return;
  const glm::vec3 position = *placed;
  engine::GameObject* copy =
      ActionManager::GetItemFromPool.Invoke(PoolType::GhostText, position, nullptr);
  if (copy == nullptr) return;
  if (auto* ghost = copy->GetComponent<GhostText>()) {
    ghost->Pop(message, position, range, 1.0f);
    return;
  }
  // A template without the ghost text component cannot pop; the copy goes straight back.
  ActionManager::ReturnItemToPool.Invoke(copy, PoolType::GhostText);
}
