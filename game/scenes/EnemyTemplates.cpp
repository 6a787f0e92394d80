/*
 * Builds the two templates the object pools copy on the enemy side, a barrel and a floating damage
 * number, entirely in code. Register files the builder functions under their names and colours the
 * two shared materials; Pools then looks the same names up, so Register has to run first. The
 * barrel splits its work between objects: the root carries the physics body and the scripts, while
 * children hold the drawing, the larger trigger circle and the number. What is drawn over what is
 * decided by the sorting orders, not by the order of creation.
 */
#include "scenes/EnemyTemplates.hpp"

#include <string>

#include <glm/vec2.hpp>

#include "core/registry/ScriptableAssets.hpp"
#include "enemies/ColorManager.hpp"
#include "enemies/EnemyBase.hpp"
#include "enemies/EnemyHealthText.hpp"
#include "enemies/EnemyMeshController.hpp"
#include "enemies/GhostText.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/render/TextRenderer.hpp"

namespace {

// From back to front a barrel uses 9 for its shadow, 10 for the lid, 11 for the ring, label and
// glint, and 12 for the number. Damage numbers at 30 stay above all of these.
constexpr int kBodyOrder = 10;
constexpr int kLabelOrder = 12;
constexpr int kGhostOrder = 30;

// Adds a filled ellipse under `parent`; `size` is the full width and height, not radii. The object
// is returned so that the caller can go on to outline or turn it.
engine::GameObject& Disc(engine::Transform& parent, const char* name, glm::vec2 at, glm::vec2 size,
                         int order, const engine::Color& color) {
  engine::GameObject& object = engine::GameObject::Create(name, &parent);
  object.transform().SetLocalPosition({at.x, at.y, 0.0f});
  auto& shape = object.AddComponent<engine::ShapeRenderer>();
  shape.SetKind(engine::ShapeRenderer::Kind::Circle);
  shape.SetSize(size);
  shape.SetColor(color);
  shape.SetSortingOrder(order);
  return object;
}

// Must keep the shape on "Body" the first one under the root, since that is how the mesh
// controller finds what to recolour. The shadow is therefore created later, although it is drawn
// behind.
engine::GameObject& BuildEnemy(engine::Transform* parent) {
  engine::GameObject& root =
      engine::GameObject::Create(std::string(EnemyTemplates::kEnemy), parent);
  root.SetLayer(EnemyTemplates::kEnemyLayer);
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

  // A barrel seen from above: the lid in the colour of its health (the first shape under the
  // root, which the mesh controller recolours and flashes), an iron hoop round it, an inner ring,
  // a dark label under the number and a glint of light; a soft shadow falls below and right.
  const float d = 2.0f * EnemyTemplates::kEnemyRadius;
  engine::GameObject& shell = engine::GameObject::Create("Body", &root.transform());
  auto& shape = shell.AddComponent<engine::ShapeRenderer>();
  shape.SetKind(engine::ShapeRenderer::Kind::Circle);
  shape.SetSize({d, d});
  shape.SetColor(engine::Color::kWhite);
  shape.SetOutline(0.09f, engine::Color{0.17f, 0.12f, 0.09f, 1.0f});
  // Shared by name with the material Register colours, so a change to it shows on every barrel; a
  // single barrel's colour must not be written here.
  shape.SetSharedMaterial(engine::Material::Library(EnemyTemplates::kEnemyMaterial));
  shape.SetSortingOrder(kBodyOrder);

  // The fill has zero alpha, so only the outline shows: a thin circle 0.63 across inside the 0.9
  // lid.
  engine::GameObject& ring = Disc(shell.transform(), "Ring", {0.0f, 0.0f}, {d * 0.7f, d * 0.7f},
                                  kBodyOrder + 1, engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
  ring.GetComponent<engine::ShapeRenderer>()->SetOutline(0.045f,
                                                         engine::Color{0.10f, 0.06f, 0.04f, 0.45f});
  Disc(shell.transform(), "Label", {0.0f, 0.0f}, {d * 0.56f, d * 0.46f}, kBodyOrder + 1,
       engine::Color{0.05f, 0.03f, 0.02f, 0.38f});
  engine::GameObject& glint = Disc(shell.transform(), "Glint", {-0.17f, 0.2f}, {0.26f, 0.12f},
                                   kBodyOrder + 1, engine::Color{1.0f, 1.0f, 1.0f, 0.38f});
  glint.transform().SetLocalEulerAngles({0.0f, 0.0f, 35.0f});
  Disc(root.transform(), "Shadow", {0.07f, -0.1f}, {d * 1.02f, d * 0.96f}, kBodyOrder - 1,
       engine::Color{0.0f, 0.0f, 0.0f, 0.32f});

  // A separate object because the trigger needs another layer than the solid circle on the root.
  // With radii of 0.5 and 0.45 it reaches 0.05 past the barrel's solid edge.
  engine::GameObject& trigger = engine::GameObject::Create("Trigger", &root.transform());
  trigger.SetLayer(EnemyTemplates::kEnemyReachLayer);
  trigger.AddComponent<engine::CircleCollider2D>(EnemyTemplates::kEnemyTriggerRadius)
      .SetTrigger(true);

  engine::GameObject& label = engine::GameObject::Create("HealthText", &root.transform());
  auto& text = label.AddComponent<engine::TextRenderer>();
  text.SetSize(0.4f);
  text.SetBold(true);
  text.SetColor(engine::Color::kWhite);
  text.SetSortingOrder(kLabelOrder);
  return root;
}

// The text sits on a child, apart from the script on the root; only its style is set here, not its
// content.
engine::GameObject& BuildGhostText(engine::Transform* parent) {
  engine::GameObject& root =
      engine::GameObject::Create(std::string(EnemyTemplates::kGhostText), parent);
  root.AddComponent<GhostText>();
  engine::GameObject& label = engine::GameObject::Create("Text", &root.transform());
  auto& text = label.AddComponent<engine::TextRenderer>();
  text.SetSize(0.5f);
  text.SetBold(true);
  text.SetColor(engine::Color{1.0f, 0.95f, 0.60f, 1.0f});
  text.SetSortingOrder(kGhostOrder);
  return root;
}

}  // namespace

void EnemyTemplates::RegisterAssetTypes() {
  ScriptableAssets::RegisterType<ColorManager>("ColorManager");
}

void EnemyTemplates::Register(engine::PrefabRegistry& prefabs) {
  // White leaves a barrel's own colour unchanged where the two are multiplied.
  engine::Material::Library(kEnemyMaterial)->SetBaseColor(engine::Color::kWhite);
  engine::Material::Library(kFlashMaterial)->SetEmissionColor(engine::Color::kWhite);
  prefabs.Register(std::string(kEnemy), BuildEnemy);
  prefabs.Register(std::string(kGhostText), BuildGhostText);
}

// Both names must already be registered in `prefabs` when this is called.
std::vector<Pool> EnemyTemplates::Pools(const engine::PrefabRegistry& prefabs) {
  return {
      Pool{PoolType::Enemy1, prefabs.Get(kEnemy), kEnemyPoolSize},
      Pool{PoolType::GhostText, prefabs.Get(kGhostText), kGhostTextPoolSize},
  };
}
