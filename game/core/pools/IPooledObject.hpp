#pragma once

// Implemented by components of pooled objects; the pool calls it on the first such component of
// a copy's root object. The calls come in this order over a copy's life:
//   OnObjectInstantiate   once, right after the copy is created (inactive when pre-filled);
//   OnObjectGetFromPool   each time it is taken: already active, placed and parented;
//   OnObjectReturnToPool  each time it is given back, while still active.
// A copy reused from the pool keeps its state from its last use: reset it in OnObjectGetFromPool.
class IPooledObject {
 public:
  virtual ~IPooledObject() = default;
  virtual void OnObjectInstantiate() = 0;
  virtual void OnObjectGetFromPool() = 0;
  virtual void OnObjectReturnToPool() = 0;

 protected:
  IPooledObject() = default;
  IPooledObject(const IPooledObject&) = default;
  IPooledObject& operator=(const IPooledObject&) = default;
};
