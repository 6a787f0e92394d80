#include "core/ObjectManager.hpp"

#include "core/ActionManager.hpp"
#include "core/PoolType.hpp"
#include "engine/GameObject.hpp"

// The pooled damage number belongs to the enemy code; until its component exists in the tree a
// taken copy cannot be popped and goes straight back to its pool.
#if __has_include("enemies/GhostText.hpp")
#include "enemies/GhostText.hpp"
#define BS_HAVE_GHOST_TEXT 1
#else
#define BS_HAVE_GHOST_TEXT 0
#endif

void ObjectManager::Start() {
  ActionManager::PopGhostText.Add(this, &ObjectManager::PopGhostText);
}

void ObjectManager::PopGhostText(const std::string& message, glm::vec3 position, float range) {
  engine::GameObject* copy =
      ActionManager::GetItemFromPool.Invoke(PoolType::GhostText, position, nullptr);
  if (copy == nullptr) return;
#if BS_HAVE_GHOST_TEXT
  if (auto* ghost = copy->GetComponent<GhostText>()) {
    ghost->Pop(message, position, range, 1.0f);
    return;
  }
#else
  (void)message;
  (void)range;
#endif
  ActionManager::ReturnItemToPool.Invoke(copy, PoolType::GhostText);
}
