/*
 * Forwards the three pool hooks to authored event lists, one event per hook, with no pooling state
 * of its own.
 */
#include "core/pools/PoolableObject.hpp"

namespace Halvex {

void PoolableObject::OnObjectInstantiate() {
  onObjectCreated.Invoke();
}

void PoolableObject::OnObjectGetFromPool() {
  onObjectGetFromPool.Invoke();
}

void PoolableObject::OnObjectReturnToPool() {
  onObjectReturnToPool.Invoke();
}

}  // namespace Halvex
