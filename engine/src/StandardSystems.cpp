/*
 * Adds the input, interface, physics, tween and render systems to an engine in a fixed order,
 * handing the render backend on to the RenderSystem, which comes last.
 */
#include "engine/StandardSystems.hpp"

#include <utility>

#include "engine/Engine.hpp"
#include "engine/Input.hpp"
#include "engine/PhysicsWorld2D.hpp"
#include "engine/RenderBackend.hpp"
#include "engine/RenderSystem.hpp"
#include "engine/TweenSystem.hpp"
#include "engine/ui/UISystem.hpp"

namespace engine {

void StandardSystems::Install(Engine& engine, std::unique_ptr<RenderBackend> backend) {
  engine.AddSystem<Input>();
  engine.AddSystem<UISystem>();
  engine.AddSystem<PhysicsWorld2D>();
  engine.AddSystem<TweenSystem>();
  engine.AddSystem<RenderSystem>(std::move(backend));
}

}  // namespace engine
