#include "scenes/DefenceField.hpp"

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "enemies/BarrelCounter.hpp"
#include "enemies/BaseHealthBar.hpp"
#include "enemies/BaseManager.hpp"
#include "enemies/BoneController.hpp"
#include "enemies/BoneJoint.hpp"
#include "enemies/EdgeColliderController.hpp"
#include "enemies/EnemySpawner.hpp"
#include "enemies/RopeController.hpp"
#include "enemies/RopeTrigger.hpp"
#include "enemies/Wall.hpp"
#include "engine/BoxCollider2D.hpp"
#include "engine/CircleCollider2D.hpp"
#include "engine/Color.hpp"
#include "engine/EdgeCollider2D.hpp"
#include "engine/GameObject.hpp"
#include "engine/PolygonCollider2D.hpp"
#include "engine/Rigidbody2D.hpp"
#include "engine/ShapeRenderer.hpp"
#include "engine/TextRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace {

using engine::Color;
using engine::GameObject;

constexpr float kSpawnSpread = 2.6f;
// Thick enough that a bullet at 60 units per second (1.2 units per 0.02 s step) cannot pass a wall
// between two steps; all but its inner face lies outside the camera's view.
constexpr float kWallThickness = 2.4f;
constexpr float kWallHeight = 24.0f;
constexpr float kBaseThickness = 0.4f;
constexpr float kBoneBead = 0.3f;
constexpr float kRopeAnchorBead = 0.46f;
constexpr float kBoneMass = 0.05f;
constexpr float kRopeStiffnessHz = 11.0f;
constexpr float kRopeDamping = 0.7f;
constexpr int kRopeOrder = 6;
constexpr int kBarOrder = 15;

const Color kWallColor{0.12f, 0.13f, 0.17f, 1.0f};
const Color kRopeColor{0.82f, 0.68f, 0.44f, 1.0f};
const Color kRopeKnot{0.45f, 0.32f, 0.18f, 1.0f};
const Color kAnchorColor{0.30f, 0.30f, 0.34f, 1.0f};
const Color kBarBack{0.08f, 0.08f, 0.10f, 0.85f};
const Color kBarFill{0.32f, 0.82f, 0.40f, 1.0f};

void BuildSpawner(engine::Transform& root) {
  GameObject& object = GameObject::Create("EnemySpawner", &root);
  auto& spawner = object.AddComponent<EnemySpawner>();
  spawner.randomOffset = 2.0f;
  for (int i = 0; i < 3; ++i) {
    GameObject& point = GameObject::Create("SpawnPoint" + std::to_string(i), &object.transform());
    point.transform().SetPosition(
        {kSpawnSpread * static_cast<float>(i - 1), DefenceField::kSpawnHeight, 0.0f});
    spawner.spawnPoints.emplace_back(point);
  }
}

// A wall whose parent's forward axis points into the field (the ricochet normal); the wall itself
// is turned back so its collider and shape stay upright in the field's plane.
void BuildWall(engine::Transform& root, const char* name, float side) {
  GameObject& pivot = GameObject::Create(std::string(name) + "Normal", &root);
  pivot.transform().SetPosition(
      {side * (DefenceField::kFieldHalfWidth + 0.5f * kWallThickness), 1.0f, 0.0f});
  pivot.transform().SetEulerAngles({0.0f, -side * 90.0f, 0.0f});
  GameObject& wall = GameObject::Create(name, &pivot.transform());
  wall.transform().SetLocalEulerAngles({0.0f, side * 90.0f, 0.0f});
  wall.AddComponent<engine::BoxCollider2D>(glm::vec2{kWallThickness, kWallHeight})
      .SetFriction(0.1f);
  wall.AddComponent<Wall>();
  auto& shape = wall.AddComponent<engine::ShapeRenderer>();
  shape.SetSize({kWallThickness, kWallHeight});
  shape.SetColor(kWallColor);
}

GameObject& WorldText(engine::Transform& parent, float size, int order) {
  GameObject& label = GameObject::Create("Text", &parent);
  auto& text = label.AddComponent<engine::TextRenderer>();
  text.SetSize(size);
  text.SetBold(true);
  text.SetColor(Color::kWhite);
  text.SetSortingOrder(order);
  return label;
}

void BuildBase(engine::Transform& root) {
  GameObject& object = GameObject::Create("Base", &root);
  object.transform().SetPosition({0.0f, DefenceField::kBaseHeight, 0.0f});
  object
      .AddComponent<engine::BoxCollider2D>(
          glm::vec2{2.0f * DefenceField::kFieldHalfWidth, kBaseThickness})
      .SetTrigger(true);

  // The base line is the health bar: a dark line across the field, its fill shrinking towards
  // the left end as the base loses points, and the number at that end, clear of the cannon.
  constexpr float kBarWidth = 2.0f * DefenceField::kFieldHalfWidth - 0.4f;
  constexpr float kBarHeight = 0.2f;
  GameObject& barRoot = GameObject::Create("HealthBar", &object.transform());
  auto& bar = barRoot.AddComponent<BaseHealthBar>();
  auto& back =
      GameObject::Create("Back", &barRoot.transform()).AddComponent<engine::ShapeRenderer>();
  back.SetKind(engine::ShapeRenderer::Kind::RoundedRectangle);
  back.SetSize({kBarWidth + 0.12f, kBarHeight + 0.12f});
  back.SetCornerRadius(0.16f);
  back.SetColor(kBarBack);
  back.SetSortingOrder(kBarOrder);
  GameObject& fillPivot = GameObject::Create("Fill", &barRoot.transform());
  fillPivot.transform().SetLocalPosition({-0.5f * kBarWidth, 0.0f, 0.0f});
  GameObject& fillShape = GameObject::Create("Shape", &fillPivot.transform());
  fillShape.transform().SetLocalPosition({0.5f * kBarWidth, 0.0f, 0.0f});
  auto& fill = fillShape.AddComponent<engine::ShapeRenderer>();
  fill.SetSize({kBarWidth, kBarHeight});
  fill.SetColor(kBarFill);
  fill.SetSortingOrder(kBarOrder + 1);
  bar.bar = &fillPivot;
  GameObject& badge = GameObject::Create("Badge", &barRoot.transform());
  badge.transform().SetLocalPosition({-0.5f * kBarWidth + 0.3f, 0.0f, 0.0f});
  auto& plate = badge.AddComponent<engine::ShapeRenderer>();
  plate.SetKind(engine::ShapeRenderer::Kind::Circle);
  plate.SetSize({0.56f, 0.56f});
  plate.SetColor(kBarBack);
  plate.SetOutline(0.05f, kBarFill);
  plate.SetSortingOrder(kBarOrder + 2);
  bar.healthText =
      WorldText(badge.transform(), 0.3f, kBarOrder + 3).GetComponent<engine::TextRenderer>();
  // Last, so that its wake finds the bar even outside a construction scope.
  object.AddComponent<BaseManager>();
}

engine::Rigidbody2D& BuildBone(engine::Transform& rope, int index, glm::vec2 at, bool anchor) {
  GameObject& bone = GameObject::Create("Bone" + std::to_string(index), &rope);
  bone.transform().SetPosition({at.x, at.y, 0.0f});
  auto& body = bone.AddComponent<engine::Rigidbody2D>();
  body.SetType(anchor ? engine::Rigidbody2D::BodyType::Static
                      : engine::Rigidbody2D::BodyType::Dynamic);
  body.SetMass(kBoneMass);
  body.SetGravityScale(BoneController::kEmptyGravity);
  body.SetLinearDrag(1.0f);
  body.SetFixedRotation(true);
  // A body without area gets no mass from the engine; a trigger bead gives the bone its mass
  // and touches nothing physically.
  bone.AddComponent<engine::CircleCollider2D>(0.5f * kBoneBead).SetTrigger(true);
  bone.AddComponent<BoneController>();
  auto& bead = bone.AddComponent<engine::ShapeRenderer>();
  bead.SetKind(engine::ShapeRenderer::Kind::Circle);
  const float size = anchor ? kRopeAnchorBead : kBoneBead;
  bead.SetSize({size, size});
  bead.SetColor(anchor ? kAnchorColor : kRopeColor);
  bead.SetOutline(0.03f, kRopeKnot);
  bead.SetSortingOrder(kRopeOrder);
  return body;
}

void BuildRope(engine::Transform& root) {
  const glm::vec2 a = DefenceField::kRopeLeftEnd;
  const glm::vec2 b = DefenceField::kRopeRightEnd;
  const glm::vec2 middle = 0.5f * (a + b);

  GameObject& object = GameObject::Create("Rope", &root);
  object.transform().SetPosition({middle.x, middle.y, 0.0f});
  object.transform().SetEulerAngles({0.0f, 0.0f, -90.0f});
  auto& rope = object.AddComponent<RopeController>();

  engine::Rigidbody2D* previous = nullptr;
  const int n = DefenceField::kRopeBoneCount;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n - 1);
    engine::Rigidbody2D& body =
        BuildBone(object.transform(), i, a + t * (b - a), i == 0 || i == n - 1);
    if (previous != nullptr) {
      auto& joint = body.gameObject().AddComponent<BoneJoint>();
      joint.connectedBody = previous;
      joint.frequencyHz = kRopeStiffnessHz;
      joint.dampingRatio = kRopeDamping;
    }
    rope.bones.emplace_back(body.gameObject());
    previous = &body;
  }

  // Turned back to the field's frame; the controller places it at rope set-up.
  GameObject& edge = GameObject::Create("EdgeCollider", &object.transform());
  edge.transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
  // No shape until the rope hands it the bones' points on its first frame.
  auto& collider = edge.AddComponent<engine::EdgeCollider2D>(std::vector<glm::vec2>{});
  collider.SetFriction(0.6f);
  edge.AddComponent<EdgeColliderController>();

  // The range: a band over the rope's span, deep enough to hold the rope at its heaviest sag.
  GameObject& range = GameObject::Create("RopeTrigger", &object.transform());
  range.transform().SetEulerAngles({0.0f, 0.0f, 0.0f});
  range.transform().SetPosition({0.0f, 0.0f, 0.0f});
  range
      .AddComponent<engine::PolygonCollider2D>(std::vector<glm::vec2>{
          {a.x, a.y + 0.8f},
          {b.x, b.y + 0.8f},
          {b.x, b.y - 2.2f},
          {a.x, a.y - 2.2f},
      })
      .SetTrigger(true);
  range.AddComponent<RopeTrigger>();
}

}  // namespace

void DefenceField::Build(engine::Transform& levelRoot) {
  BuildSpawner(levelRoot);
  BuildWall(levelRoot, "LeftWall", -1.0f);
  BuildWall(levelRoot, "RightWall", 1.0f);
  BuildBase(levelRoot);
  BuildRope(levelRoot);
}

void DefenceField::BuildBarrelCounter(engine::Transform& parent) {
  GameObject& plate = GameObject::Create("BarrelCounter", &parent);
  engine::RectTransform& rect = engine::RectTransform::Ensure(plate);
  rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetAnchoredPosition({0.0f, 0.0f});
  rect.SetSizeDelta({260.0f, 96.0f});
  auto& image = plate.AddComponent<engine::Image>();
  image.SetColor(Color{0.10f, 0.12f, 0.18f, 0.92f});
  image.SetShape(engine::ImageShape::RoundedRectangle);
  image.SetCornerRadius(48.0f);
  image.SetRaycastTarget(false);
  auto& counter = plate.AddComponent<BarrelCounter>();

  GameObject& number = GameObject::Create("BarrelCount", &plate.transform());
  engine::RectTransform& numberRect = engine::RectTransform::Ensure(number);
  numberRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  numberRect.SetSizeDelta({0.0f, 0.0f});
  auto& text = number.AddComponent<engine::Text>();
  text.SetFontSize(56.0f);
  text.SetBold(true);
  text.SetColor(Color::kWhite);
  text.SetAlignment(engine::TextAlign::Center, engine::TextVerticalAlign::Middle);
  counter.barrelCount = &text;
}
