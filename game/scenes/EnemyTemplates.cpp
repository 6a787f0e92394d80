#include "scenes/EnemyTemplates.hpp"

#include <string>

#include "core/ScriptableAssets.hpp"
#include "enemies/ColorManager.hpp"
#include "enemies/EnemyBase.hpp"
#include "enemies/EnemyHealthText.hpp"
#include "enemies/EnemyMeshController.hpp"
#include "enemies/GhostText.hpp"
#include "engine/CircleCollider2D.hpp"
#include "engine/Color.hpp"
#include "engine/GameObject.hpp"
#include "engine/Material.hpp"
#include "engine/Prefab.hpp"
#include "engine/Rigidbody2D.hpp"
#include "engine/ShapeRenderer.hpp"
#include "engine/TextRenderer.hpp"

namespace {

constexpr int kBodyOrder = 10;
constexpr int kLabelOrder = 12;
constexpr int kGhostOrder = 30;

engine::GameObject& BuildEnemy(engine::Transform* parent) {
  engine::GameObject& root =
      engine::GameObject::Create(std::string(EnemyTemplates::kEnemy), parent);
  auto& body = root.AddComponent<engine::Rigidbody2D>();
  body.SetMass(1.0f);
  body.SetGravityScale(EnemyTemplates::kEnemyGravityScale);
  body.SetLinearDrag(EnemyTemplates::kEnemyDrag);
  body.SetFixedRotation(true);
  auto& solid = root.AddComponent<engine::CircleCollider2D>(EnemyTemplates::kEnemyRadius);
  solid.SetFriction(0.3f);
  solid.SetBounciness(0.05f);
  root.AddComponent<EnemyBase>();
  root.AddComponent<EnemyMeshController>();
  root.AddComponent<EnemyHealthText>();

  const float d = 2.0f * EnemyTemplates::kEnemyRadius;
  engine::GameObject& shell = engine::GameObject::Create("Body", &root.transform());
  auto& shape = shell.AddComponent<engine::ShapeRenderer>();
  shape.SetKind(engine::ShapeRenderer::Kind::Circle);
  shape.SetSize({d, d});
  shape.SetColor(engine::Color::kWhite);
  shape.SetOutline(0.06f, engine::Color{0.16f, 0.10f, 0.06f, 1.0f});
  shape.SetSharedMaterial(engine::Material::Library(EnemyTemplates::kEnemyMaterial));
  shape.SetSortingOrder(kBodyOrder);

  // Two staves across the barrel; plain colour, drawn over the body.
  for (const float y : {-0.2f, 0.2f}) {
    engine::GameObject& band = engine::GameObject::Create("Band", &shell.transform());
    band.transform().SetLocalPosition({0.0f, y, 0.0f});
    auto& stave = band.AddComponent<engine::ShapeRenderer>();
    stave.SetSize({d * 0.86f, 0.05f});
    stave.SetColor(engine::Color{0.16f, 0.10f, 0.06f, 0.45f});
    stave.SetSortingOrder(kBodyOrder + 1);
  }

  engine::GameObject& trigger = engine::GameObject::Create("Trigger", &root.transform());
  trigger.AddComponent<engine::CircleCollider2D>(EnemyTemplates::kEnemyTriggerRadius)
      .SetTrigger(true);

  engine::GameObject& label = engine::GameObject::Create("HealthText", &root.transform());
  auto& text = label.AddComponent<engine::TextRenderer>();
  text.SetSize(0.42f);
  text.SetBold(true);
  text.SetColor(engine::Color::kWhite);
  text.SetSortingOrder(kLabelOrder);
  return root;
}

engine::GameObject& BuildGhostText(engine::Transform* parent) {
  engine::GameObject& root =
      engine::GameObject::Create(std::string(EnemyTemplates::kGhostText), parent);
  root.AddComponent<GhostText>();
  engine::GameObject& label = engine::GameObject::Create("Text", &root.transform());
  auto& text = label.AddComponent<engine::TextRenderer>();
  text.SetSize(0.5f);
  text.SetBold(true);
  text.SetColor(engine::Color{1.0f, 0.93f, 0.55f, 1.0f});
  text.SetSortingOrder(kGhostOrder);
  return root;
}

}  // namespace

void EnemyTemplates::RegisterAssetTypes() {
  ScriptableAssets::RegisterType<ColorManager>("ColorManager");
}

void EnemyTemplates::Register(engine::PrefabRegistry& prefabs) {
  engine::Material::Library(kEnemyMaterial)->SetBaseColor(engine::Color::kWhite);
  engine::Material::Library(kFlashMaterial)->SetEmissionColor(engine::Color::kWhite);
  prefabs.Register(std::string(kEnemy), BuildEnemy);
  prefabs.Register(std::string(kGhostText), BuildGhostText);
}

std::vector<Pool> EnemyTemplates::Pools(const engine::PrefabRegistry& prefabs) {
  return {
      Pool{PoolType::Enemy1, prefabs.Get(kEnemy), kEnemyPoolSize},
      Pool{PoolType::GhostText, prefabs.Get(kGhostText), kGhostTextPoolSize},
  };
}
