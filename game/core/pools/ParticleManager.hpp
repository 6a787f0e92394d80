#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "core/pools/ParticlePool.hpp"
#include "core/registry/ScriptableBase.hpp"
#include "core/types/ParticleType.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Prefab.hpp"

namespace engine {
class Material;
class ParticleSystem;
class Transform;
}  // namespace engine

class ParticlePoolHolder;

namespace Halvex {

// The pool of short-lived particle effects; a data asset registered in HalvexManagers and
// reached through the hub provider ActionManager::ParticleManager.
//
// Authored as {"type": "ParticleManager", "particles": ["BulletExplosionBlue", ...]}: the names
// of engine templates (engine::PrefabRegistry), each named after its ParticleType, resolved when
// the asset is read.
//
// Initialize() (every wake of the registry, so once per scene load) forgets the idle list and
// makes a fresh holder object "ParticlePool" in the active scene. Copies are made on first use
// under the holder and reused afterwards: GetParticle takes an idle copy of the type (or makes
// one), plays it where asked and gives it back after `destroyTime` seconds of game time. The
// holder, the copies and the pending returns die with the scene; the asset keeps only handles,
// so the next scene's Initialize() starts clean and nothing dangles in between.
//
// A return cancels the copy's pending timed return, and a timed return only applies to the use
// that scheduled it, so a copy returned early and taken again is not cut short by an old timer.
// With BS_DISABLE_POOLING nothing is reused: every take makes a copy and every return destroys
// it (sanitizer runs).
//
// Main thread only.
class ParticleManager : public ScriptableBase {
 public:
  ParticleManager() = default;
  // One pool per asset: a copy would share the holder and its pending returns.
  ParticleManager(const ParticleManager&) = delete;
  ~ParticleManager() override;

  // Authored effect templates.
  std::vector<engine::Prefab> particles;
  // Idle copies, oldest first.
  std::vector<ParticlePool> particlePool;

  void Initialize() override;
  void Read(const nlohmann::json& data) override;

  // Plays an effect of `type` at world `position` under `parent` (nullptr: top level) and
  // returns its particle system; nullptr when no template is named after the type. A zero
  // `scale` or `rotation` (squared length below 1e-10) keeps the copy's own; otherwise they
  // become its local scale and world Euler angles (degrees). With a `material`, its emission and
  // main colours are copied onto the effect's own material. Returned to the pool after
  // `destroyTime` seconds of game time.
  engine::ParticleSystem* GetParticle(ParticleType type, glm::vec3 position, glm::vec3 scale,
                                      glm::vec3 rotation, engine::Transform* parent,
                                      float destroyTime,
                                      const engine::Material* material = nullptr);
  // Takes an idle entry of `type` out of the list, making one when there is none; an entry with
  // no copy when the type has no template.
  ParticlePool GetParticle(ParticleType type);
  // Adds an idle (inactive) copy of the type's template under the holder.
  void CreateParticle(ParticleType type);
  // Deactivates the copy and parks it under the holder; an entry already idle, or whose copy is
  // gone, is not added again.
  void ReturnToPool(const ParticlePool& particle);

  // The holder "ParticlePool", or nullptr before Initialize() or once its scene is gone.
  engine::Transform* PoolParent() const;
  // The template named after `type`, or nullptr.
  const engine::Prefab* FindTemplate(ParticleType type) const;

 private:
  ParticlePoolHolder* Holder();

  engine::Handle<ParticlePoolHolder> poolParent_;
  // Ends the use `use` of a copy: returns it to the pool unless that use was cancelled.
  void FinishUse(std::uint64_t use);

  // The pending timed returns, one per copy in play; a return of the copy cancels its entry.
  // The timer itself captures only the use number, which keeps it free of heap storage.
  struct TimedReturn {
    std::uint64_t use;
    ParticlePool entry;
  };
  std::vector<TimedReturn> timedReturns_;
  std::uint64_t lastUse_ = 0;
};

}  // namespace Halvex
