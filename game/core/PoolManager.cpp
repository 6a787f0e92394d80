/*
 * Lends out copies of templates by pool type and takes them back for reuse. Awake builds one
 * holder and one queue per type, then opens the hub requests. A spawn takes the oldest idle copy
 * or makes a new one; a return deactivates the copy, puts it under its holder and queues it at the
 * back. The queues hold idle copies only, so a copy in use is known just to its user.
 */
#include "core/PoolManager.hpp"

#include <algorithm>
#include <cassert>
#include <string>

#include "core/ActionManager.hpp"
#include "core/IPooledObject.hpp"
#include "engine/Console.hpp"
#include "engine/World.hpp"
#include "util/Log.hpp"

#if defined(BS_DISABLE_POOLING) && BS_DISABLE_POOLING
// The queues stay empty in this mode: each spawn makes a copy and each return destroys it.
constexpr bool kPooling = false;
#else
constexpr bool kPooling = true;
#endif

namespace {

// Null when the object has no such component; callers then skip the hooks.
IPooledObject* PooledOf(const engine::GameObject& object) {
  return object.GetComponent<IPooledObject>();
}

}  // namespace

void PoolManager::Awake() {
  // Runs before the hub subscriptions, so the queues exist when the first request arrives.
  Init();
  ActionManager::GetItemFromPool.Add(this, &PoolManager::SpawnFromPool);
  ActionManager::ReturnItemToPool.Add(this, &PoolManager::ReturnPool);
}

void PoolManager::OnDestroy() {
  // The hub is emptied before every reload; this only matters when the manager is destroyed some
  // other way, so that the hub never calls into a dead manager.
  ActionManager::GetItemFromPool.Remove(this, &PoolManager::SpawnFromPool);
  ActionManager::ReturnItemToPool.Remove(this, &PoolManager::ReturnPool);
}

void PoolManager::Init() {
  poolParents.clear();
  for (const Pool& pool : pools) {
    // Made even for a pool rejected below as a duplicate, so that poolParents[i] keeps matching
    // pools[i].
    engine::GameObject& holder = engine::GameObject::Create(PoolTypeName(pool.type), &transform());
    poolParents.emplace_back(holder);
  }

  poolDictionary.clear();
  for (std::size_t i = 0; i < pools.size(); ++i) {
    const Pool& pool = pools[i];
    const std::string key = PoolTypeName(pool.type);
    if (poolDictionary.count(key) != 0) {
      engine::Console::Error("PoolManager: a second pool of " + key + " is ignored");
      continue;
    }
    if (!pool.prefab.Valid()) {
      engine::Console::Error("PoolManager: the pool of " + key + " has no template");
    }
    // The queue is created even without a template or with pooling off, because SpawnFromPool
    // treats a missing key as an unknown pool.
    std::deque<engine::GameObjectHandle>& queue = poolDictionary[key];
    if (!kPooling || !pool.prefab.Valid()) continue;
    engine::Transform* holder = &poolParents[i].Get()->transform();
    for (int n = 0; n < pool.size; ++n) {
      engine::GameObject* copy = pool.prefab.Instantiate(holder);
      // Idle copies wait inactive; SpawnFromPool activates them again.
      copy->SetActive(false);
      queue.emplace_back(*copy);
      if (IPooledObject* pooled = PooledOf(*copy)) pooled->OnObjectInstantiate();
    }
  }
}

engine::GameObject* PoolManager::SpawnFromPool(PoolType type, glm::vec3 position,
                                               engine::Transform* parent) {
  const std::string key = PoolTypeName(type);
  const auto it = poolDictionary.find(key);
  if (it == poolDictionary.end()) {
    engine::Console::Error("Pool with tag " + key + "doesnt exist");
    return nullptr;
  }

  // Null here means no usable idle copy, and the pool grows instead of refusing.
  engine::GameObject* copy = kPooling ? TakeOldest(it->second) : nullptr;
  if (copy == nullptr) {
    // FindPool returns the first pool of the type, the same one Init kept when there were
    // duplicates.
    Pool* pool = FindPool(type);
    assert(pool != nullptr && "every queue belongs to a pool");
    copy = CreateCopy(*pool, nullptr);
    if (copy == nullptr) return nullptr;
    // Keeps size in step with the copies made: a pool of 10 with all of them out becomes 11 on the
    // next spawn.
    if constexpr (kPooling) ++pool->size;
  }

  copy->SetActive(true);
  copy->transform().SetPosition(position);
  copy->transform().SetParent(parent);
  // Runs last but for the naming, so the hook sees the copy active, placed and under its new
  // parent.
  if (IPooledObject* pooled = PooledOf(*copy)) pooled->OnObjectGetFromPool();
  copy->SetName(key + " :" + std::to_string(copy->GetInstanceID()));
  return copy;
}

void PoolManager::ReturnPool(engine::GameObject* poolable, PoolType type) {
  if (poolable == nullptr) return;
  const std::string key = PoolTypeName(type);
  // Runs before the copy is deactivated and moved to its holder below.
  if (IPooledObject* pooled = PooledOf(*poolable)) pooled->OnObjectReturnToPool();

  if constexpr (!kPooling) {
    // A second return of the same copy within its last frame; after that frame the pointer
    // dangles and the sanitizers report the caller.
    if (poolable->IsDestroying()) {
      Halvex::Log::ErrorMessage("Pool Contains :" + poolable->Name(), Halvex::Colors::red);
      return;
    }
    world().Destroy(*poolable);
    return;
  }

  poolable->SetActive(false);
  // Also takes the copy away from the parent it was spawned under, so it is not destroyed along
  // with that parent.
  poolable->transform().SetParent(FindHolder(key));

  const auto it = poolDictionary.find(key);
  if (it == poolDictionary.end()) {
    Halvex::Log::ErrorMessage(
        "PoolManager: no pool of " + key + "; " + poolable->Name() + " is not queued",
        Halvex::Colors::red);
    return;
  }
  std::deque<engine::GameObjectHandle>& queue = it->second;
  const engine::GameObjectHandle handle(*poolable);
  // A copy queued twice would be handed to two users at once.
  if (std::find(queue.begin(), queue.end(), handle) != queue.end()) {
    Halvex::Log::ErrorMessage("Pool Contains :" + poolable->Name(), Halvex::Colors::red);
    return;
  }
  queue.push_back(handle);
}

// Counts living copies only, since a queued handle may outlive its object; an unknown type gives
// 0.
std::size_t PoolManager::IdleCount(PoolType type) const {
  const auto it = poolDictionary.find(PoolTypeName(type));
  if (it == poolDictionary.end()) return 0;
  return static_cast<std::size_t>(
      std::count_if(it->second.begin(), it->second.end(),
                    [](const engine::GameObjectHandle& h) { return h.IsAlive(); }));
}

Pool* PoolManager::FindPool(PoolType type) {
  const auto it =
      std::find_if(pools.begin(), pools.end(), [type](const Pool& p) { return p.type == type; });
  return it == pools.end() ? nullptr : &*it;
}

// Matches by object name, which Init set to the pool's key; null when no living holder has it.
engine::Transform* PoolManager::FindHolder(const std::string& key) const {
  for (const engine::GameObjectHandle& holder : poolParents) {
    if (engine::GameObject* object = holder.Get(); object != nullptr && object->Name() == key) {
      return &object->transform();
    }
  }
  return nullptr;
}

// Makes a copy outside the initial fill and gives it the same one-time OnObjectInstantiate call.
// It does not queue the copy, which goes straight to the requester.
engine::GameObject* PoolManager::CreateCopy(const Pool& pool, engine::Transform* parent) {
  engine::GameObject* copy = pool.prefab.Instantiate(parent);
  if (copy == nullptr) return nullptr;
  if (IPooledObject* pooled = PooledOf(*copy)) pooled->OnObjectInstantiate();
  return copy;
}

// Takes from the front while returns go to the back, so the longest idle copy is used first.
// Handles that are dead or about to die are dropped on the way: with a dead one at the front and a
// living one behind it, both leave the queue and the second is returned.
engine::GameObject* PoolManager::TakeOldest(std::deque<engine::GameObjectHandle>& queue) {
  while (!queue.empty()) {
    engine::GameObject* copy = queue.front().Get();
    queue.pop_front();
    if (copy != nullptr && !copy->IsDestroying()) return copy;
  }
  return nullptr;
}
