/*
 * Adds the engine's built-in systems to an Engine in one fixed sequence, from Input to
 * AudioSystem. The render backend is moved through to RenderSystem, so the caller gives up its
 * ownership when calling Install.
 */
#include "engine/core/StandardSystems.hpp"

#include <utility>

#include "engine/anim/TweenSystem.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/PhysicsWorld2D.hpp"
#include "engine/render/RenderBackend.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/UISystem.hpp"

namespace engine {

void StandardSystems::Install(Engine& engine, std::unique_ptr<RenderBackend> backend) {
  engine.AddSystem<Input>();
  engine.AddSystem<UISystem>();
  engine.AddSystem<PhysicsWorld2D>();
  engine.AddSystem<TweenSystem>();
  engine.AddSystem<RenderSystem>(std::move(backend));
  engine.AddSystem<AudioSystem>();
}

}  // namespace engine
