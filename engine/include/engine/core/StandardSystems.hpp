#pragma once

#include <memory>

namespace engine {

class Engine;
class RenderBackend;

// Adds the platform systems every run of the game uses, in the order their frame hooks must
// run: input (sampled first), the interface (reads this frame's pointer), 2D physics, tweens,
// then rendering to `backend`, then sound (which opens the audio device). The app, the test harness
// and the benchmarks all set up an engine through this, so they run the same frame.
class StandardSystems {
 public:
  StandardSystems() = delete;
  static void Install(Engine& engine, std::unique_ptr<RenderBackend> backend);
};

}  // namespace engine
