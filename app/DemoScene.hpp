#pragma once

namespace engine {
class Engine;
}  // namespace engine

// A showcase of the platform layer, run with `--demo`: bodies falling onto a floor and through a
// trigger zone that bursts particles and counts contacts, a tweened marker, and an interface
// with a title, a counter and a button that drops more bodies. Registered as scene "Demo".
class DemoScene {
 public:
  DemoScene() = delete;
  static constexpr int kBuildIndex = 0;
  static void Register(engine::Engine& engine);
};
