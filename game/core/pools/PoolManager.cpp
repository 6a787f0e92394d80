/*
 * Keeps a queue of idle copies for each pool type and serves them through the hub's get and return
 * events. Init() fills the queues; SpawnFromPool() takes the oldest live copy or builds one, and
 * ReturnPool() puts a copy back. poolDictionary holds the queues by type name, while
 * queuedGeneration_ records which copies wait in one, so a push or pop of a live copy must update
 * both. poolParents runs parallel to pools by index.
 */
#include "core/pools/PoolManager.hpp"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <string>
#include <string_view>

#include "core/hub/ActionManager.hpp"
#include "core/pools/IPooledObject.hpp"
#include "engine/core/Console.hpp"
#include "engine/core/World.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "util/Log.hpp"

#if defined(BS_DISABLE_POOLING) && BS_DISABLE_POOLING
constexpr bool kPooling = false;
#else
constexpr bool kPooling = true;
#endif

namespace {

IPooledObject* PooledOf(const engine::GameObject& object) {
  return object.GetComponent<IPooledObject>();
}

}  // namespace

// The queues are built before the hub can reach this object, so the first spawn request finds them
// filled.
void PoolManager::Awake() {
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
  // One holder per entry, duplicates included, so that poolParents[i] stays the holder of
  // pools[i].
  for (const Pool& pool : pools) {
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
    // The entry is made even when it will stay empty: SpawnFromPool() takes a missing entry to
    // mean a type without a pool.
    engine::RingQueue<engine::GameObjectHandle>& queue = poolDictionary[key];
    if (!kPooling || !pool.prefab.Valid()) continue;
    engine::Transform* holder = &poolParents[i].Get()->transform();
    for (int n = 0; n < pool.size; ++n) {
      engine::GameObject* copy = pool.prefab.Instantiate(holder);
      copy->SetActive(false);
      queue.emplace_back(*copy);
      SetQueued(*copy, true);
      if (IPooledObject* pooled = PooledOf(*copy)) pooled->OnObjectInstantiate();
      ReserveDrawing(*copy);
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

  engine::GameObject* copy = kPooling ? TakeOldest(it->second) : nullptr;
  if (copy == nullptr) {
    Pool* pool = FindPool(type);
    assert(pool != nullptr && "every queue belongs to a pool");
    copy = CreateCopy(*pool, nullptr);
    if (copy == nullptr) return nullptr;
    // With size 3 and all three copies out, a fourth spawn makes size 4; the queue holds four once
    // all are returned.
    if constexpr (kPooling) ++pool->size;
  }

  copy->SetActive(true);
  copy->transform().SetPosition(position);
  copy->transform().SetParent(parent);
  if (IPooledObject* pooled = PooledOf(*copy)) pooled->OnObjectGetFromPool();
  // "<key> :<instance id>". A reused copy has that name from its last use already: compare
  // first, so that a spawn does not build a new string (and allocate) every time.
  char id[16];
  const auto printed = std::to_chars(id, id + sizeof id, copy->GetInstanceID());
  const std::string_view idText(id, static_cast<std::size_t>(printed.ptr - id));
  const std::string_view name = copy->Name();
  // The length test comes first and guards the substr calls, which throw when they start past the
  // end. For a 6-letter key and id 42 the name must have 6 + 2 + 2 = 10 characters.
  if (name.size() != key.size() + 2 + idText.size() || name.substr(0, key.size()) != key ||
      name.substr(key.size(), 2) != " :" || name.substr(key.size() + 2) != idText) {
    copy->SetName(key + " :" + std::string(idText));
  }
  return copy;
}

void PoolManager::ReturnPool(engine::GameObject* poolable, PoolType type) {
  if (poolable == nullptr) return;
  const std::string key = PoolTypeName(type);
  // The hook runs before the copy is deactivated, moved or destroyed, so it still sees the state
  // its taker left.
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
  poolable->transform().SetParent(FindHolder(type));

  const auto it = poolDictionary.find(key);
  if (it == poolDictionary.end()) {
    engine::Console::Error("PoolManager: no pool of " + key + "; " + poolable->Name() +
                           " is not queued");
    return;
  }
  engine::RingQueue<engine::GameObjectHandle>& queue = it->second;
  // The mark is shared by all queues, so a copy waiting under one type is refused under another as
  // well.
  if (IsQueued(*poolable)) {
    Halvex::Log::ErrorMessage("Pool Contains :" + poolable->Name(), Halvex::Colors::red);
    return;
  }
  queue.emplace_back(*poolable);
  SetQueued(*poolable, true);
}

std::size_t PoolManager::IdleCount(PoolType type) const {
  const auto it = poolDictionary.find(PoolTypeName(type));
  if (it == poolDictionary.end()) return 0;
  // Handles of copies that died while queued stay until TakeOldest() reaches them, so the queue's
  // size can exceed this count.
  std::size_t alive = 0;
  for (std::size_t i = 0; i < it->second.size(); ++i) alive += it->second[i].IsAlive() ? 1 : 0;
  return alive;
}

Pool* PoolManager::FindPool(PoolType type) {
  const auto it =
      std::find_if(pools.begin(), pools.end(), [type](const Pool& p) { return p.type == type; });
  return it == pools.end() ? nullptr : &*it;
}

// poolParents is filled only in Init(), so both bounds are checked in case pools has grown since.
engine::Transform* PoolManager::FindHolder(PoolType type) const {
  for (std::size_t i = 0; i < pools.size() && i < poolParents.size(); ++i) {
    if (pools[i].type != type) continue;
    engine::GameObject* object = poolParents[i].Get();
    return object != nullptr ? &object->transform() : nullptr;
  }
  return nullptr;
}

// Comparing generations, not just slots, keeps the mark of a dead copy from matching a later
// object in the same slot.
bool PoolManager::IsQueued(const engine::GameObject& copy) const {
  const std::size_t slot = copy.RegistrySlot();
  return slot < queuedGeneration_.size() && queuedGeneration_[slot] == copy.RegistryGeneration();
}

void PoolManager::SetQueued(const engine::GameObject& copy, bool queued) {
  const std::size_t slot = copy.RegistrySlot();
  if (slot >= queuedGeneration_.size()) {
    if (!queued) return;
    // Growth at least doubles: with 8 entries, slot 8 gives max(9, 16) = 16 and slot 40 gives
    // max(41, 16) = 41. New entries are 0, meaning not queued.
    queuedGeneration_.resize(std::max<std::size_t>(slot + 1, 2 * queuedGeneration_.size()), 0u);
  }
  queuedGeneration_[slot] = queued ? copy.RegistryGeneration() : 0u;
}

engine::GameObject* PoolManager::CreateCopy(const Pool& pool, engine::Transform* parent) {
  engine::GameObject* copy = pool.prefab.Instantiate(parent);
  if (copy == nullptr) return nullptr;
  if (IPooledObject* pooled = PooledOf(*copy)) pooled->OnObjectInstantiate();
  ReserveDrawing(*copy);
  return copy;
}

void PoolManager::ReserveDrawing(const engine::GameObject& copy) {
  copy.ForEachComponentInChildren<engine::ShapeRenderer>(
      [](engine::ShapeRenderer& shape) { shape.ReserveMesh(); }, true);
}

// A dead copy has no object left to read a slot from, so its handle is just dropped; one being
// destroyed has its mark cleared and is dropped too. With a dead copy ahead of two live ones, the
// first live one is returned and the second stays queued.
engine::GameObject* PoolManager::TakeOldest(engine::RingQueue<engine::GameObjectHandle>& queue) {
  while (!queue.empty()) {
    engine::GameObject* copy = queue.front().Get();
    queue.pop_front();
    if (copy == nullptr) continue;
    SetQueued(*copy, false);
    if (!copy->IsDestroying()) return copy;
  }
  return nullptr;
}
