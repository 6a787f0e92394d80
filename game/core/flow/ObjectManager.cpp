#include "core/flow/ObjectManager.hpp"

#include "core/flow/IPopText.hpp"
#include "core/hub/ActionManager.hpp"
#include "core/types/PoolType.hpp"
#include "engine/core/GameObject.hpp"

void ObjectManager::Start() {
  ActionManager::PopGhostText.Add(this, &ObjectManager::PopGhostText);
}

void ObjectManager::PopGhostText(const std::string& message, glm::vec3 position, float range) {
  PopFromPool(message, position, range, 1.0f);
}

void ObjectManager::PopFromPool(std::string_view message, glm::vec3 position, float range,
                                float scale) {
  engine::GameObject* copy =
      ActionManager::GetItemFromPool.Invoke(PoolType::GhostText, position, nullptr);
  if (copy == nullptr) return;
  if (auto* ghost = copy->GetComponent<IPopText>()) {
    ghost->Pop(message, position, range, scale);
    return;
  }
  // A template without the ghost text component cannot pop; the copy goes straight back.
  ActionManager::ReturnItemToPool.Invoke(copy, PoolType::GhostText);
}
