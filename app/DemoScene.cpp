/*
 * Builds a small showcase scene in code: bodies fall through a trigger zone onto a floor, and each
 * entry raises a counter and throws out particles. Register only hands over Build, which runs when
 * the scene is loaded. Build creates the zone before the particle system and the counter text, so
 * it fills in the zone's two pointers as those appear. DropBody serves both the first bodies and
 * the button.
 */
#include "DemoScene.hpp"

#include <string>

#include "engine/anim/TweenHandle.hpp"
#include "engine/anim/Tweens.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace {

using engine::Color;
using engine::GameObject;

// Pins both anchors to one point, so the size delta is the object's full size and the position is
// an offset from that point of the parent.
engine::RectTransform& Place(GameObject& object, glm::vec2 anchor, glm::vec2 position,
                             glm::vec2 size) {
  auto& rect = engine::RectTransform::Ensure(object);
  rect.SetAnchors(anchor, anchor);
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  return rect;
}

// Counts the bodies passing through it and bursts a few particles at each.
class DemoTriggerZone : public engine::Component {
 public:
  // Not owned: Build points these at components of the same scene, and a null one just skips its
  // effect.
  engine::Text* counter = nullptr;
  engine::ParticleSystem* burst = nullptr;
  // Counts entries, not bodies: it never goes down, and a body that comes back in is counted
  // again.
  int contacts = 0;

  void OnTriggerEnter2D(engine::Collider2D& other) override {
    ++contacts;
    if (counter != nullptr) counter->SetText("Contacts: " + std::to_string(contacts));
    if (burst != nullptr) {
      // One particle system serves every contact, so it moves to the body before emitting; the
      // other order would put the burst where the last contact was.
      burst->transform().SetPosition(other.transform().Position());
      burst->Emit(18);
    }
    if (auto* shape = other.gameObject().GetComponent<engine::ShapeRenderer>()) {
      shape->SetColor(Color::FromHex("#FFD23F").value_or(Color::kYellow));
    }
  }
};

// The index picks the look and must not be negative, as it selects from the colour table: 7 gives
// colour 7 % 5 = 2 and, being odd, a rounded box. Position and size are random.
GameObject& DropBody(int index) {
  static const char* const kColors[] = {"#EF476F", "#06D6A0", "#118AB2", "#F78C6B", "#C77DFF"};
  auto& body = GameObject::Create("Body " + std::to_string(index));
  body.transform().SetPosition(
      {engine::Random::Range(-4.0f, 4.0f), engine::Random::Range(6.0f, 9.0f), 0.0f});
  auto& rb = body.AddComponent<engine::Rigidbody2D>();
  rb.SetLinearDrag(0.3f);
  auto& shape = body.AddComponent<engine::ShapeRenderer>();
  shape.SetColor(Color::FromHex(kColors[index % 5]).value_or(Color::kWhite));
  shape.SetOutline(0.06f, Color{0.1f, 0.1f, 0.15f, 1.0f});
  const float size = engine::Random::Range(0.5f, 1.1f);
  if (index % 2 == 0) {
    shape.SetKind(engine::ShapeRenderer::Kind::Circle);
    shape.SetSize({size, size});
    // The size is a diameter and the collider wants a radius: a circle 0.8 wide gets 0.4, so it
    // touches where it is drawn.
    body.AddComponent<engine::CircleCollider2D>().SetRadius(size * 0.5f);
  } else {
    shape.SetKind(engine::ShapeRenderer::Kind::RoundedRectangle);
    shape.SetCornerRadius(0.15f);
    shape.SetSize({size, size});
    body.AddComponent<engine::BoxCollider2D>().SetSize({size, size});
  }
  return body;
}

void Build() {
  auto& cameraObject = GameObject::Create("Main Camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.transform().SetPosition({0, 0, -10});
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.SetOrthographicSize(9.6f);
  camera.SetBackgroundColor(Color::FromHex("#1B2A41").value_or(Color::kBlack));

  auto& floor = GameObject::Create("Floor");
  floor.transform().SetPosition({0, -8.5f, 0});
  // The top face is at -8.5 + 0.5 = -8, and the width reaches 5.4 to each side, past the edge of
  // the largest body dropped at x = 4 (4 + 0.55).
  floor.AddComponent<engine::BoxCollider2D>().SetSize({10.8f, 1.0f});
  auto& floorShape = floor.AddComponent<engine::ShapeRenderer>();
  floorShape.SetSize({10.8f, 1.0f});
  floorShape.SetFill(engine::Fill::Linear(Color::FromHex("#3A506B").value_or(Color::kGrey),
                                          Color::FromHex("#1C2541").value_or(Color::kBlack),
                                          {0, 0.5f}, {0, -0.5f}));

  auto& zone = GameObject::Create("Trigger zone");
  zone.transform().SetPosition({0, -2.0f, 0});
  zone.AddComponent<engine::BoxCollider2D>().SetSize({10.8f, 1.2f});
  // As a trigger, the band from y = -2.6 to -1.4 lets bodies through and reports them; a solid box
  // would catch them above the floor.
  zone.GetComponent<engine::BoxCollider2D>()->SetTrigger(true);
  auto& zoneShape = zone.AddComponent<engine::ShapeRenderer>();
  zoneShape.SetSize({10.8f, 1.2f});
  zoneShape.SetColor(Color{0.36f, 0.8f, 0.98f, 0.18f});
  auto& triggerZone = zone.AddComponent<DemoTriggerZone>();

  auto& burstObject = GameObject::Create("Burst");
  auto& burst = burstObject.AddComponent<engine::ParticleSystem>();
  burst.main.looping = false;
  burst.main.playOnAwake = true;
  burst.main.startLifetime = engine::ParticleRange(0.4f, 0.9f);
  burst.main.startSpeed = engine::ParticleRange(2.0f, 6.0f);
  burst.main.startSize = engine::ParticleRange(0.12f, 0.3f);
  burst.main.gravityModifier = 0.6f;
  // World space keeps particles already in flight where they are when the next contact moves the
  // system.
  burst.main.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
  burst.emission.rateOverTime = 0.0f;
  burst.render.shape = engine::ParticleSystem::RenderShape::Star;
  triggerZone.burst = &burst;

  // A marker swinging across the field on a yoyo tween.
  auto& marker = GameObject::Create("Marker");
  marker.transform().SetPosition({-4.0f, 4.0f, 0});
  auto& markerShape = marker.AddComponent<engine::ShapeRenderer>();
  markerShape.SetKind(engine::ShapeRenderer::Kind::Circle);
  markerShape.SetSize({0.6f, 0.6f});
  markerShape.SetFill(engine::Fill::Radial(Color::kWhite, Color{1, 0.8f, 0.2f, 1}, {0, 0}, 0.3f));
  // Starts at the x = -4 set above, reaches 4 after 1.5 seconds and returns, so a full swing takes
  // 3 seconds; -1 repeats it without end.
  engine::Tweens::MoveX(marker.transform(), 4.0f, 1.5f)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetEase(engine::Ease::InOutSine)
      .SetTarget(marker);

  for (int i = 0; i < 14; ++i) DropBody(i);

  auto& canvasObject = GameObject::Create("Canvas");
  canvasObject.AddComponent<engine::Canvas>();
  auto& title = GameObject::Create("Title", &canvasObject.transform());
  Place(title, {0.5f, 1.0f}, {0, -140}, {1000, 140});
  auto& titleText = title.AddComponent<engine::Text>();
  titleText.SetText(
      "<b>Engine demo</b>\n<size=44><color=#9AD1FF>bodies, triggers, tweens, "
      "particles</color></size>");
  titleText.SetFontSize(72);
  titleText.SetRichText(true);
  titleText.SetAlignment(engine::TextAlign::Center, engine::TextVerticalAlign::Middle);

  auto& counter = GameObject::Create("Counter", &canvasObject.transform());
  Place(counter, {0.5f, 1.0f}, {0, -300}, {900, 80});
  auto& counterText = counter.AddComponent<engine::Text>();
  counterText.SetText("Contacts: 0");
  counterText.SetFontSize(56);
  counterText.SetAlignment(engine::TextAlign::Center, engine::TextVerticalAlign::Middle);
  triggerZone.counter = &counterText;

  auto& button = GameObject::Create("Drop button", &canvasObject.transform());
  Place(button, {0.5f, 0.0f}, {0, 160}, {520, 150});
  auto& buttonImage = button.AddComponent<engine::Image>();
  buttonImage.SetShape(engine::ImageShape::RoundedRectangle);
  buttonImage.SetCornerRadius(40);
  buttonImage.SetGradient(Color::FromHex("#06D6A0").value_or(Color::kGreen),
                          Color::FromHex("#04A77D").value_or(Color::kGreen), true);
  buttonImage.SetRaycastTarget(true);
  auto& buttonLabel = GameObject::Create("Label", &button.transform());
  auto& labelRect = engine::RectTransform::Ensure(buttonLabel);
  // Anchors on opposite corners with no size delta stretch the label over the whole button, so it
  // follows the button's size.
  labelRect.SetAnchors({0, 0}, {1, 1});
  labelRect.SetSizeDelta({0, 0});
  auto& label = buttonLabel.AddComponent<engine::Text>();
  label.SetText("<b>DROP MORE</b>");
  label.SetRichText(true);
  label.SetFontSize(60);
  label.SetAlignment(engine::TextAlign::Center, engine::TextVerticalAlign::Middle);
  auto& clicks = button.AddComponent<engine::Button>();
  // The handler captures nothing, so it does not depend on Build's locals, which are gone by the
  // time of a click. Indices start at 0 again, so names repeat, and bodies 0 and 5 share a colour.
  clicks.OnClick().Add([] {
    for (int i = 0; i < 6; ++i) DropBody(i);
  });
}

}  // namespace

void DemoScene::Register(engine::Engine& engine) {
  engine.scenes().Register("Demo", kBuildIndex, Build);
}
