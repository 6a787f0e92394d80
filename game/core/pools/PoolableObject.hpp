#pragma once

#include "core/pools/IPooledObject.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

namespace Halvex {

// Lets a pooled template react to the pool without code of its own: each pool call raises the
// matching authored callback list (an empty list does nothing).
class PoolableObject : public engine::Component, public IPooledObject {
 public:
  engine::Event<void()> onObjectCreated;
  engine::Event<void()> onObjectGetFromPool;
  engine::Event<void()> onObjectReturnToPool;

  void OnObjectInstantiate() override;
  void OnObjectGetFromPool() override;
  void OnObjectReturnToPool() override;
};

}  // namespace Halvex
