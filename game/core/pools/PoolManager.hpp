#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "core/pools/Pool.hpp"
#include "core/types/PoolType.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/RingQueue.hpp"

// The object pools of the game scene, served to the whole scene through the hub:
// SpawnFromPool is added to ActionManager::GetItemFromPool and ReturnPool to
// ActionManager::ReturnItemToPool when the component wakes.
//
// On waking, every pool of `pools` gets a holder object named after its type (a child of this
// object) and `size` inactive copies under it. A spawn takes the oldest returned copy (first in,
// first out); an empty pool grows by one copy, made at the top level of the scene, and keeps it
// once it is returned, so a pool settles at the largest number of copies in use at once.
//
// A taken copy belongs to its taker until it is returned. Pooled copies are children of this
// object and die with it (the scene reload rebuilds the pools).
//
// With BS_DISABLE_POOLING (the asan preset) nothing is reused: every spawn instantiates a fresh
// copy and every return destroys it, so a taker that keeps using a returned object is reported by
// the sanitizers as a use after free instead of silently touching a recycled copy. Names, hooks
// and error lines stay the same; `size` does not change.
//
// Main thread only.
class PoolManager : public engine::Component {
 public:
  // False in builds with BS_DISABLE_POOLING (sanitizer runs), where every take makes a fresh
  // copy and every return destroys it.
#if defined(BS_DISABLE_POOLING) && BS_DISABLE_POOLING
  static constexpr bool kReusesCopies = false;
#else
  static constexpr bool kReusesCopies = true;
#endif

  PoolManager() = default;
  explicit PoolManager(std::vector<Pool> pools) : pools(std::move(pools)) {}

  // Authored pool definitions, in order. Set before the component wakes.
  std::vector<Pool> pools;

  // An active copy of the type's template at `position` under `parent` (nullptr: top level),
  // renamed "<type name> :<instance id>"; nullptr, with an error line, when the type has no pool.
  engine::GameObject* SpawnFromPool(PoolType type, glm::vec3 position, engine::Transform* parent);
  // Deactivates the copy and queues it under its type's holder. A copy already queued is not
  // queued again (error line through Halvex::Log); a type without a pool queues nothing.
  void ReturnPool(engine::GameObject* poolable, PoolType type);

  // Built-in copies waiting in the pool of `type` (0 for a type without a pool).
  std::size_t IdleCount(PoolType type) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Init();
  Pool* FindPool(PoolType type);
  // The holder of the first pool of `type` (the one named after it), or nullptr.
  engine::Transform* FindHolder(PoolType type) const;
  // Instantiates the template and calls OnObjectInstantiate; nullptr for an invalid template.
  static engine::GameObject* CreateCopy(const Pool& pool, engine::Transform* parent);
  // Sizes a new copy's drawing storage for its largest form, so that its lives do not allocate
  // while frames are drawn.
  static void ReserveDrawing(const engine::GameObject& copy);
  // The oldest queued copy that is still alive, removed from the queue; nullptr when none.
  engine::GameObject* TakeOldest(engine::RingQueue<engine::GameObjectHandle>& queue);
  // Whether `copy` waits in a queue, by its liveness slot: a return checks this instead of
  // walking the queue, which holds every idle copy (hundreds of bullets at full fire).
  bool IsQueued(const engine::GameObject& copy) const;
  void SetQueued(const engine::GameObject& copy, bool queued);

  std::vector<engine::GameObjectHandle> poolParents;
  std::unordered_map<std::string, engine::RingQueue<engine::GameObjectHandle>> poolDictionary;
  // Generation of the queued copy in each liveness slot (0: none); grows to the largest slot seen.
  std::vector<std::uint32_t> queuedGeneration_;
};
