#pragma once

namespace engine {

// A platform service that takes part in the frame (input, physics, tweens, rendering, audio).
// The Engine calls the hooks of its systems in the order they were added; see World.hpp for
// where each hook sits in the frame.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void BeginFrame() {}
  virtual void FixedStep(float /*dt*/) {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void Render() {}
  virtual void EndFrame() {}
};

}  // namespace engine
