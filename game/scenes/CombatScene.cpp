#include "scenes/CombatScene.hpp"

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "combat/Companion.hpp"
#include "combat/FireRateBar.hpp"
#include "combat/GameSpeedManager.hpp"
#include "combat/RayCastManager.hpp"
#include "combat/RewardedListener.hpp"
#include "combat/TimeScaleController.hpp"
#include "combat/TutorialManager.hpp"
#include "engine/anim/Easing.hpp"
#include "engine/anim/Tweens.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/PhysicsWorld2D.hpp"
#include "engine/physics/PlaneCollider3D.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/render/TextRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "progression/tokens/PickupHint.hpp"
#include "scenes/CombatTemplates.hpp"
#include "scenes/DefenceField.hpp"
#include "scenes/EnemyTemplates.hpp"
#include "scenes/SceneText.hpp"
#include "scenes/TokenTemplates.hpp"
#include "sdk/TextName.hpp"

namespace {

using engine::Color;
using engine::GameObject;

constexpr int kHintOrder = 25;
// The room for the hints' words: between the swipe arrows, and beside the gem and coin of the
// pickup hint (world units).
constexpr float kSwipeTextWidth = 4.6f;
constexpr float kPickupTextWidth = 6.8f;

void SetLayerRules() {
  engine::PhysicsWorld2D* physics = engine::PhysicsWorld2D::Current();
  if (physics == nullptr) return;
  const int bullets = CombatTemplates::kBulletLayer;
  const int tokens = TokenTemplates::kTokenLayer;
  const int obstacles = DefenceField::kObstacleLayer;
  physics->SetLayerCollision(bullets, bullets, false);
  physics->SetLayerCollision(bullets, tokens, false);
  physics->SetLayerCollision(bullets, CombatTemplates::kCanonLayer, false);
  physics->SetLayerCollision(bullets, obstacles, false);
  // Pickups fall past the barrels, the rope and the ledges (and through each other) to the
  // floor, where the cannon sweeps them up; they only bounce off the floor and the side walls.
  physics->SetLayerCollision(tokens, tokens, false);
  physics->SetLayerCollision(tokens, EnemyTemplates::kEnemyLayer, false);
  physics->SetLayerCollision(tokens, obstacles, false);
  // A barrel's reach circle is for the base (layer 0) and the rope's range (an obstacle).
  for (int layer = 0; layer < engine::PhysicsWorld2D::kLayerCount; ++layer) {
    physics->SetLayerCollision(EnemyTemplates::kEnemyReachLayer, layer,
                               layer == 0 || layer == obstacles);
  }
  // The pickup circle of a token is for the cannon's trigger only.
  for (int layer = 0; layer < engine::PhysicsWorld2D::kLayerCount; ++layer) {
    physics->SetLayerCollision(TokenTemplates::kPickupLayer, layer,
                               layer == CombatTemplates::kCanonLayer);
  }
  // A rope bone's bead is its mass and nothing else: it touches nothing, triggers included.
  for (int layer = 0; layer < engine::PhysicsWorld2D::kLayerCount; ++layer) {
    physics->SetLayerCollision(DefenceField::kRopeBoneLayer, layer, false);
  }
  // No continuous collision: Box2D's time-of-impact pass re-walks every contact of the world
  // once per impact, which made it the costliest part of a step while bullets were Box2D
  // bodies. Nothing here needs it: bullets are projectiles (swept on their own), barrels drift at a
  // few units a second, the side walls are thicker than anything moves in a step, and the floor is
  // made thick below (BuildGround) for the fastest falling token.
  physics->SetContinuousCollision(false);
}

void BuildGround() {
  // Tokens fall onto this and wait there for the cannon to slide over them. Its top is
  // kFloorThickness / 2 above kFloorHeight; the box reaches far below, so that a token falling
  // at its top speed (about 16 units a second, a third of a unit per step) is always pushed back
  // up out of it, without continuous collision.
  constexpr float kFloorThickness = 0.2f;
  constexpr float kFloorDepth = 2.0f;
  GameObject& floor = GameObject::Create("Floor");
  floor.transform().SetPosition(
      {0.0f, CombatScene::kFloorHeight + 0.5f * kFloorThickness - 0.5f * kFloorDepth, 0.0f});
  floor.AddComponent<engine::BoxCollider2D>(
      glm::vec2{2.0f * DefenceField::kFieldHalfWidth, kFloorDepth});

  GameObject& plane = GameObject::Create("RayPlane");
  plane.SetLayer(CombatScene::kRayLayer);
  plane.AddComponent<engine::PlaneCollider3D>(engine::PlaneCollider3D::NormalAxis::Forward);
  GameObject& rays = GameObject::Create("RayCastManager");
  rays.AddComponent<RayCastManager>().rayLayer = 1u << CombatScene::kRayLayer;
}

engine::ShapeRenderer& HintShape(GameObject& object, engine::ShapeRenderer::Kind kind,
                                 glm::vec2 size, const Color& color, int order) {
  auto& shape = object.AddComponent<engine::ShapeRenderer>();
  shape.SetKind(kind);
  shape.SetSize(size);
  shape.SetColor(color);
  shape.SetSortingOrder(order);
  return shape;
}

engine::TextRenderer& HintText(GameObject& object, std::string_view text, float size,
                               const Color& color) {
  auto& label = object.AddComponent<engine::TextRenderer>();
  label.SetText(text);
  label.SetSize(size);
  label.SetBold(true);
  label.SetColor(color);
  label.SetSortingOrder(kHintOrder + 1);
  return label;
}

// The one-time hint: a dark pill with "SWIPE TO MOVE" between two arrows, and a fingertip with a
// touch ring sliding from side to side under it.
void BuildSwipeHint() {
  GameObject& manager = GameObject::Create("TutorialManager");
  auto& tutorial = manager.AddComponent<TutorialManager>();

  GameObject& hint = GameObject::Create("SwipeTutorial", &manager.transform());
  hint.transform().SetPosition({0.0f, -5.2f, 0.0f});
  auto& pill = HintShape(GameObject::Create("Pill", &hint.transform()),
                         engine::ShapeRenderer::Kind::RoundedRectangle, {6.8f, 1.0f},
                         Color{0.03f, 0.04f, 0.08f, 0.62f}, kHintOrder);
  pill.SetCornerRadius(0.5f);
  GameObject& hintText = GameObject::Create("Text", &hint.transform());
  HintText(hintText, "", 0.5f, Color{1.0f, 1.0f, 1.0f, 0.95f});
  SceneText::Localize(hintText, TextName::SWIPE_TO_PLAY);
  SceneText::FitMeshes(hintText, kSwipeTextWidth);
  for (const float side : {-1.0f, 1.0f}) {
    GameObject& arrow = GameObject::Create("Arrow", &hint.transform());
    arrow.transform().SetLocalPosition({side * 2.8f, 0.0f, 0.0f});
    HintText(arrow, side < 0.0f ? "\u25C0" : "\u25B6", 0.5f, Color{1.0f, 0.82f, 0.3f, 1.0f});
  }

  GameObject& finger = GameObject::Create("Finger", &hint.transform());
  finger.transform().SetLocalPosition({-1.8f, -1.3f, 0.0f});
  auto& ring = HintShape(GameObject::Create("Ring", &finger.transform()),
                         engine::ShapeRenderer::Kind::Circle, {0.9f, 0.9f},
                         Color{1.0f, 1.0f, 1.0f, 0.0f}, kHintOrder);
  ring.SetOutline(0.06f, Color{1.0f, 1.0f, 1.0f, 0.55f});
  auto& tip = HintShape(finger, engine::ShapeRenderer::Kind::Circle, {0.5f, 0.5f},
                        Color{1.0f, 1.0f, 1.0f, 0.9f}, kHintOrder + 1);
  tip.SetOutline(0.05f, Color{0.2f, 0.2f, 0.2f, 0.8f});
  engine::Tweens::LocalMoveX(finger.transform(), 1.8f, 0.9f)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetPauseWhileInactive(true);
  hint.SetActive(false);
  tutorial.swipeTutorial = &hint;
}

// The one-time pickup hint: a dark pill over the cannon's row with the rule in two lines and a
// gem and a coin at its ends.
void BuildPickupHint() {
  GameObject& manager = GameObject::Create("PickupHint");
  auto& component = manager.AddComponent<PickupHint>();
  GameObject& hint = GameObject::Create("PickupHintPill", &manager.transform());
  hint.transform().SetPosition({0.0f, -3.4f, 0.0f});
  auto& pill = HintShape(GameObject::Create("Pill", &hint.transform()),
                         engine::ShapeRenderer::Kind::RoundedRectangle, {9.2f, 1.6f},
                         Color{0.03f, 0.04f, 0.08f, 0.70f}, kHintOrder);
  pill.SetCornerRadius(0.6f);
  GameObject& top = GameObject::Create("Line1", &hint.transform());
  top.transform().SetLocalPosition({0.0f, 0.3f, 0.0f});
  HintText(top, "", 0.42f, Color{1.0f, 1.0f, 1.0f, 0.95f});
  SceneText::Localize(top, TextName::PICKUP_HINT_LINE1);
  SceneText::FitMeshes(top, kPickupTextWidth);
  GameObject& bottom = GameObject::Create("Line2", &hint.transform());
  bottom.transform().SetLocalPosition({0.0f, -0.3f, 0.0f});
  HintText(bottom, "", 0.42f, Color{1.0f, 0.82f, 0.3f, 1.0f});
  SceneText::Localize(bottom, TextName::PICKUP_HINT_LINE2);
  SceneText::FitMeshes(bottom, kPickupTextWidth);
  GameObject& gem = GameObject::Create("Gem", &hint.transform());
  gem.transform().SetLocalPosition({-4.0f, 0.0f, 0.0f});
  gem.transform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
  HintShape(gem, engine::ShapeRenderer::Kind::Rectangle, {0.5f, 0.5f},
            Color{0.35f, 0.85f, 1.0f, 1.0f}, kHintOrder + 1);
  GameObject& coin = GameObject::Create("Coin", &hint.transform());
  coin.transform().SetLocalPosition({4.0f, 0.0f, 0.0f});
  HintShape(coin, engine::ShapeRenderer::Kind::Circle, {0.6f, 0.6f}, Color{1.0f, 0.78f, 0.2f, 1.0f},
            kHintOrder + 1)
      .SetOutline(0.08f, Color{0.75f, 0.5f, 0.1f, 1.0f});
  hint.SetActive(false);
  component.hint = &hint;
}

}  // namespace

GameObject& CombatScene::BuildWorld() {
  SetLayerRules();
  GameObject::Create("TimeScaleController").AddComponent<TimeScaleController>();
  GameObject::Create("GameSpeedManager").AddComponent<GameSpeedManager>();
  BuildGround();
  BuildSwipeHint();
  BuildPickupHint();

  engine::Engine& engine = engine::Engine::Instance();
  GameObject* canon = engine.prefabs().Get(CombatTemplates::kCanon).Instantiate();
  if (canon == nullptr) canon = &GameObject::Create(std::string(CombatTemplates::kCanon));
  canon->transform().SetPosition({0.0f, CombatTemplates::kCanonHeight, 0.0f});

  auto& listener = GameObject::Create("RewardedListener").AddComponent<RewardedListener>();
  if (GameObject* companion = engine.prefabs().Get(CombatTemplates::kCompanion).Instantiate()) {
    companion->transform().SetPosition({-2.0f, CombatTemplates::kCompanionHeight, 0.0f});
    listener.companion = companion->GetComponent<Companion>();
  }
  return *canon;
}

void CombatScene::BuildInterface(engine::Transform& safeArea, GameObject& canon) {
  GameObject& bar = GameObject::Create("FireRateBar", &safeArea);
  engine::RectTransform& rect = engine::RectTransform::Ensure(bar);
  rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  rect.SetPivot({0.5f, 1.0f});
  rect.SetAnchoredPosition({0.0f, -198.0f});
  rect.SetSizeDelta({560.0f, 46.0f});
  auto& back = bar.AddComponent<engine::Image>();
  back.SetShape(engine::ImageShape::RoundedRectangle);
  back.SetCornerRadius(23.0f);
  back.SetColor(Color{0.05f, 0.06f, 0.10f, 0.85f});
  back.SetRaycastTarget(false);

  GameObject& fill = GameObject::Create("Fill", &bar.transform());
  engine::RectTransform& fillRect = engine::RectTransform::Ensure(fill);
  fillRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  fillRect.SetSizeDelta({0.0f, 0.0f});
  auto& fillImage = fill.AddComponent<engine::Image>();
  fillImage.SetShape(engine::ImageShape::RoundedRectangle);
  fillImage.SetCornerRadius(23.0f);
  fillImage.SetGradient(Color{1.0f, 0.75f, 0.2f, 1.0f}, Color{1.0f, 0.3f, 0.1f, 1.0f});
  fillImage.SetRaycastTarget(false);
  fillImage.SetFillAmount(0.0f);

  GameObject& label = GameObject::Create("Label", &bar.transform());
  engine::RectTransform& labelRect = engine::RectTransform::Ensure(label);
  labelRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  labelRect.SetSizeDelta({0.0f, 0.0f});
  auto& caption = label.AddComponent<engine::Text>();
  // The bar shows the tap meter, which feeds the cannon's flames and nothing else.
  caption.SetWrap(false);
  caption.SetFontSize(32.0f);
  caption.SetBold(true);
  caption.SetColor(Color{1.0f, 1.0f, 1.0f, 0.85f});
  caption.SetAlignment(engine::TextAlign::Center, engine::TextVerticalAlign::Middle);
  caption.SetRaycastTarget(false);
  SceneText::Localize(label, TextName::TAP_TO_FAN_FLAMES);

  auto& component = bar.AddComponent<FireRateBar>();
  component.fillImage = &fillImage;
  for (engine::ParticleSystem* flames :
       canon.GetComponentsInChildren<engine::ParticleSystem>(true)) {
    component.fireRateParticles.emplace_back(flames);
  }
}
