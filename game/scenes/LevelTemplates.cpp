#include "scenes/LevelTemplates.hpp"

#include <array>

#include "core/LevelController.hpp"
#include "engine/Color.hpp"
#include "engine/GameObject.hpp"
#include "engine/Prefab.hpp"
#include "engine/ShapeRenderer.hpp"
#include "scenes/DefenceField.hpp"

namespace {

// One backdrop tint per authored level, so the cycle through the levels is visible.
constexpr std::array<engine::Color, LevelTemplates::kCount> kBackdrops = {
    engine::Color{0.18f, 0.36f, 0.22f, 1.0f}, engine::Color{0.36f, 0.30f, 0.18f, 1.0f},
    engine::Color{0.20f, 0.28f, 0.42f, 1.0f}, engine::Color{0.40f, 0.22f, 0.22f, 1.0f},
    engine::Color{0.30f, 0.22f, 0.40f, 1.0f}};

// World extents of the play field seen by the game camera (10.8 x 19.2 units).
constexpr float kFieldWidth = 10.8f;
constexpr float kFieldHeight = 19.2f;

engine::GameObject& BuildLevel(int number, engine::Transform* parent) {
  engine::GameObject& root = engine::GameObject::Create(LevelTemplates::Name(number), parent);
  root.AddComponent<LevelController>();

  engine::GameObject& field = engine::GameObject::Create("Field", &root.transform());
  field.transform().SetLocalPosition({0.0f, 0.0f, 1.0f});
  auto& ground = field.AddComponent<engine::ShapeRenderer>();
  ground.SetSize({kFieldWidth, kFieldHeight});
  ground.SetColor(kBackdrops[static_cast<std::size_t>(number - 1)]);

  DefenceField::Build(root.transform());
  return root;
}

}  // namespace

std::string LevelTemplates::Name(int number) {
  return "Level_" + std::to_string(number);
}

void LevelTemplates::Register(engine::PrefabRegistry& prefabs) {
  for (int number = 1; number <= kCount; ++number) {
    prefabs.Register(Name(number), [number](engine::Transform* parent) -> engine::GameObject& {
      return BuildLevel(number, parent);
    });
  }
}
