#pragma once

#include <string_view>

#include <glm/vec3.hpp>

#include "core/flow/IPopText.hpp"
#include "core/pools/IPooledObject.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class TextRenderer;
}  // namespace engine

// A floating damage number (pool GhostText): Pop shows a message that swells from a small scale
// with an overshoot and rises, then the copy goes back to its pool when the rise ends. While out
// of the pool it turns to face the camera every physics step.
//
// The world text (first TextRenderer of the copy's hierarchy) and the main camera are found once,
// when the pool creates the copy. Tweens target the copy's object, so a scene reload drops them
// with it; returning the copy kills any that are still running.
class GhostText : public engine::Component, public IPooledObject, public IPopText {
 public:
  static constexpr float kStartScale = 0.4f;
  static constexpr float kScaleShare = 0.75f;

  engine::Handle<engine::TextRenderer> text;
  engine::GameObjectHandle mainCam;

  // Shows `message` at `spawnPos`, scales to 0.75 x `scale` over 0.2 s (out-back) and rises by
  // `range` over 0.5 s (out-quad); the end of the rise returns the copy to its pool.
  void Pop(std::string_view message, glm::vec3 spawnPos, float range, float scale) override;

  void OnObjectInstantiate() override;
  void OnObjectGetFromPool() override;
  void OnObjectReturnToPool() override;

 protected:
  void FixedUpdate() override;

 private:
  void ReturnToPool();
};
