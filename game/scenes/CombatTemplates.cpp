/*
 * Registers builder functions for the cannon, its bullets, its stacked parts and the companion,
 * and lists the pools that reuse the frequently spawned ones. Register only stores the builders
 * under their names; each object tree is made later, when a template is instantiated, by creating
 * a root, adding components and children, and wiring the children into the components' public
 * fields. BuildBullet is shared by the four bullet kinds, which differ in component type and look.
 * Pools looks its templates up in the same registry, so Register has to run on it first. Shape,
 * Child and BuildWheel are the drawing helpers under all of these builders.
 */
#include "scenes/CombatTemplates.hpp"

#include <cmath>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "combat/CanonController.hpp"
#include "combat/CanonFireController.hpp"
#include "combat/CanonMovementController.hpp"
#include "combat/CanonPart.hpp"
#include "combat/CanonPartsController.hpp"
#include "combat/CanonTrigger.hpp"
#include "combat/Companion.hpp"
#include "combat/CompanionBullet.hpp"
#include "combat/CompanionSettings.hpp"
#include "combat/PierceBullet.hpp"
#include "combat/RicochetBullet.hpp"
#include "combat/StandradBullet.hpp"
#include "core/registry/ScriptableAssets.hpp"
#include "engine/anim/AnimationCurve.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/Fill.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "scenes/ParticlePrefabs.hpp"

namespace {

using engine::Color;
using engine::GameObject;
using engine::ShapeRenderer;

// The cannon is drawn over the base's health bar (order 15), which runs across its row, and
// under the effects (order 20); bullets leave the muzzle over the barrel.
constexpr int kPartOrder = 16;
// A wheel takes three orders from here, 17 for the tyre, 18 for the spokes and 19 for the hub, so
// the whole wheel still lies under the barrel at 20. Adding a fourth wheel layer would collide
// with the barrel.
constexpr int kWheelOrder = 17;
constexpr int kBarrelOrder = 20;
constexpr int kBodyOrder = 22;
constexpr int kBulletOrder = 24;

const Color kSteelDark{0.20f, 0.23f, 0.30f, 1.0f};
const Color kSteelLight{0.46f, 0.52f, 0.62f, 1.0f};
const Color kOutline{0.07f, 0.08f, 0.11f, 1.0f};
const Color kTyre{0.12f, 0.12f, 0.14f, 1.0f};
const Color kRim{0.78f, 0.62f, 0.25f, 1.0f};

// Both the placement of the barrel child and the "Fire" clips use this height. The clips write an
// absolute local position, so a barrel placed at another height would jump on its first shot.
constexpr float kBarrelRest = 0.62f;
// The furthest the barrel moves down, in the root's local units: from 0.62 to 0.48 at the middle
// of the clip.
constexpr float kRecoil = 0.14f;
constexpr float kRecoilSeconds = 0.14f;

// Adds the renderer with the settings every drawn piece needs and returns it, so that the caller
// can chain the colour, fill or outline that differs.
ShapeRenderer& Shape(GameObject& object, ShapeRenderer::Kind kind, glm::vec2 size, int order) {
  auto& shape = object.AddComponent<ShapeRenderer>();
  shape.SetKind(kind);
  shape.SetSize(size);
  shape.SetSortingOrder(order);
  return shape;
}

// The position is local to the parent, so a child follows its parent's movement and scale. The
// name is taken by value and moved into the new object.
GameObject& Child(GameObject& parent, std::string name, glm::vec3 localPosition) {
  GameObject& child = GameObject::Create(std::move(name), &parent.transform());
  child.transform().SetLocalPosition(localPosition);
  return child;
}

// Builds a wheel centred 0.38 below the root, with a radius of 0.28 that puts its lower edge at
// -0.66 before the outline. The spokes and hub are children of the wheel, so turning the returned
// object turns them all.
GameObject& BuildWheel(GameObject& root, std::string name, float x) {
  GameObject& wheel = Child(root, std::move(name), {x, -0.38f, 0.0f});
  auto& tyre = Shape(wheel, ShapeRenderer::Kind::Circle, {0.56f, 0.56f}, kWheelOrder);
  tyre.SetColor(kTyre);
  tyre.SetOutline(0.05f, kOutline);
  // Two spokes, so the turning shows.
  for (const float angle : {0.0f, 90.0f}) {
    GameObject& spoke = Child(wheel, "Spoke", {0.0f, 0.0f, 0.0f});
    // Both spokes share the hub's centre, one flat and one upright, and form a cross. Their length
    // of 0.44 keeps them inside the 0.56 tyre.
    spoke.transform().SetLocalEulerAngles({0.0f, 0.0f, angle});
    Shape(spoke, ShapeRenderer::Kind::Rectangle, {0.44f, 0.07f}, kWheelOrder + 1).SetColor(kRim);
  }
  Shape(Child(wheel, "Hub", {0.0f, 0.0f, 0.0f}), ShapeRenderer::Kind::Circle, {0.16f, 0.16f},
        kWheelOrder + 2)
      .SetColor(kRim);
  return wheel;
}

// Builds the controllers first and fills in their references as the matching children come into
// being: the parts origin, the fire point, the wheels and the animator. The registry is needed
// because the cannon nests copies of the fire-rate flames template.
GameObject& BuildCanon(engine::PrefabRegistry& prefabs, engine::Transform* parent) {
  GameObject& root = GameObject::Create(std::string(CombatTemplates::kCanon), parent);
  root.SetLayer(CombatTemplates::kCanonLayer);
  root.AddComponent<CanonController>();
  auto& movement = root.AddComponent<CanonMovementController>();
  movement.xBorder = {-CombatTemplates::kXBorder, CombatTemplates::kXBorder};
  auto& fire = root.AddComponent<CanonFireController>();
  auto& parts = root.AddComponent<CanonPartsController>();
  auto& body = root.AddComponent<engine::Rigidbody2D>();
  // A kinematic body is not pushed by gravity or contacts, so the cannon stays where its movement
  // puts it.
  body.SetType(engine::Rigidbody2D::BodyType::Kinematic);

  GameObject& stack = Child(root, "Parts", {0.0f, 0.35f, 0.0f});
  parts.partsParent = &stack;

  GameObject& barrel = Child(root, "Barrel", {0.0f, kBarrelRest, 0.0f});
  auto& tube = Shape(barrel, ShapeRenderer::Kind::RoundedRectangle, {0.46f, 1.05f}, kBarrelOrder);
  tube.SetCornerRadius(0.08f);
  // Fill points are in the shape's own units around its centre. Here they are half the width of
  // 0.46 to each side, so the gradient runs exactly from edge to edge; a changed size needs
  // changed points.
  tube.SetFill(engine::Fill::Linear(kSteelDark, kSteelLight, {-0.23f, 0.0f}, {0.23f, 0.0f}));
  tube.SetOutline(0.05f, kOutline);
  // The barrel is 1.05 long, so its tip is 0.525 above its centre and this point lies just beyond
  // it. As a child of the barrel it also moves back with the recoil, by up to 0.14.
  GameObject& muzzle = Child(barrel, "FirePoint", {0.0f, 0.58f, 0.0f});
  auto& lip = Shape(Child(barrel, "Muzzle", {0.0f, 0.5f, 0.0f}), ShapeRenderer::Kind::Rectangle,
                    {0.56f, 0.12f}, kBarrelOrder + 1);
  lip.SetColor(kSteelDark);
  fire.firePoint = &muzzle;

  GameObject& hull = Child(root, "Body", {0.0f, 0.0f, 0.0f});
  auto& shell = Shape(hull, ShapeRenderer::Kind::RoundedRectangle, {1.4f, 0.72f}, kBodyOrder);
  shell.SetCornerRadius(0.3f);
  shell.SetFill(engine::Fill::Linear(kSteelDark, kSteelLight, {0.0f, -0.36f}, {0.0f, 0.36f}));
  shell.SetOutline(0.06f, kOutline);
  Shape(Child(hull, "Stripe", {0.0f, 0.05f, 0.0f}), ShapeRenderer::Kind::Rectangle, {1.1f, 0.08f},
        kBodyOrder + 1)
      .SetColor(kRim);

  // A braced list is evaluated from left to right, so the left wheel is created first and comes
  // first in the list.
  movement.tires = {&BuildWheel(root, "WheelLeft", -0.45f), &BuildWheel(root, "WheelRight", 0.45f)};

  GameObject& trigger = Child(root, "Trigger", {0.0f, -0.05f, 0.0f});
  trigger.SetLayer(CombatTemplates::kCanonLayer);
  // The box reaches from 0.8 below the root to 0.7 above it. With the root at -8.85 that is -9.65
  // to -8.15, which goes past the floor at -9.5, so a token lying on the floor is still inside it.
  trigger.AddComponent<engine::BoxCollider2D>(glm::vec2{1.6f, 1.5f}).SetTrigger(true);
  trigger.AddComponent<CanonTrigger>();

  // The fire-rate flames: their authored rates are the full-bar look, scaled by the bar.
  for (const float x : {-0.62f, 0.62f}) {
    // The lookup happens while a cannon is being built, not when the templates are registered, so
    // the flames may be registered after the cannon. If instantiating gives null, that side is
    // left without a flame and the build goes on.
    const engine::Prefab flames = prefabs.Get(ParticlePrefabs::kFireRate);
    if (GameObject* copy = flames.Instantiate(&root.transform())) {
      copy->transform().SetLocalPosition({x, -0.3f, 0.0f});
    }
  }

  // The barrel kicks back along its axis and returns.
  auto& animator = root.AddComponent<engine::Animator>();
  // The clip's callback lives on after this function returns, so it holds a handle rather than a
  // reference. Once the barrel is gone the handle yields null and the callback does nothing.
  const engine::GameObjectHandle barrelHandle(barrel);
  // This looping clip has no pose function, so it leaves the barrel alone. "Fire" plays once and
  // names "Idle" as the clip that follows it.
  animator.AddClip({"Idle", 1.0f, true});
  animator.AddClip({"Fire", kRecoilSeconds, false, "Idle", {}, [barrelHandle](float u) {
                      GameObject* tube = barrelHandle.Get();
                      if (tube == nullptr) return;
                      // With u running from 0 to 1 over the clip, the sine starts and ends at zero
                      // and peaks halfway. At u = 0.5 the kick is 0.14 and the barrel stands at
                      // 0.48; at both ends it is at 0.62, so it joins the resting pose without a
                      // jump.
                      const float kick = kRecoil * std::sin(3.14159265f * u);
                      tube->transform().SetLocalPosition({0.0f, kBarrelRest - kick, 0.0f});
                    }});
  // The trigger name is the fire controller's own constant, so the name that is fired and the name
  // listened for cannot drift apart.
  animator.AddTriggerTransition("", CanonFireController::kFireTrigger, "Fire");
  fire.canonAnimator = &animator;
  return root;
}

// The drawn side of a bullet only. The size also sets the trail's width, the polygon's points and
// the fill's radius, but not the trigger, which has the same radius for each kind.
struct BulletLook {
  ShapeRenderer::Kind kind;
  glm::vec2 size;
  Color core;
  Color rim;
  Color trailHead;
};

// Bullet must be a component with the public fields parkHeight and visual, since both are filled
// in here. Anything a single kind needs besides these is added by its own registration after this
// function returns.
template <typename Bullet>
GameObject& BuildBullet(std::string_view name, const BulletLook& look, engine::Transform* parent) {
  GameObject& root = GameObject::Create(std::string(name), parent);
  root.SetLayer(CombatTemplates::kBulletLayer);
  // First on the root: the pool talks to the root's first IPooledObject.
  auto& bullet = root.AddComponent<Bullet>();
  bullet.parkHeight = CombatTemplates::kBulletParkHeight;
  auto& body = root.AddComponent<engine::Rigidbody2D>();
  // Without gravity the bullet keeps a straight path, and with its rotation fixed, physics does
  // not turn it.
  body.SetGravityScale(0.0f);
  body.SetFixedRotation(true);
  body.SetMass(0.05f);
  // Bullets are most of the bodies in a busy field and only pass through what they meet: the
  // physics world sweeps them on their own instead of through Box2D's broad phase.
  body.SetProjectile(true);
  root.AddComponent<engine::CircleCollider2D>(CombatTemplates::kBulletTriggerRadius)
      .SetTrigger(true);

  auto& trail = root.AddComponent<engine::TrailRenderer>();
  // At 60 units per second, 0.05 s of trail is about 3 units long.
  trail.SetTime(0.05f);
  trail.SetMinVertexDistance(0.08f);
  trail.SetWidthCurve(engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f));
  // The curve falls from 1 to 0, so this is the width at the head and the trail ends in a point.
  // The standard bullet, 0.2 wide, gets a head of 0.16, a little narrower than the bullet itself.
  trail.SetWidthMultiplier(look.size.x * 0.8f);
  // The tail keeps the head's red, green and blue and drops only the alpha, so the trail fades out
  // without shifting towards black.
  trail.SetColors(look.trailHead, Color{look.trailHead.r, look.trailHead.g, look.trailHead.b, 0});
  trail.SetSortingOrder(kBulletOrder - 1);

  // The drawn shape sits on a child, apart from the body, trigger and trail on the root, so the
  // bullet component can handle its look through one object without disturbing the physics.
  GameObject& visual = GameObject::Create("Visual", &root.transform());
  auto& shape = Shape(visual, look.kind, look.size, kBulletOrder);
  // A kite with its widest point slightly below the middle. For the pierce bullet, 0.26 by 0.62,
  // the points are (0, 0.31), (0.13, -0.062), (0, -0.31) and (-0.13, -0.062). A circle needs no
  // extra step.
  if (look.kind == ShapeRenderer::Kind::Polygon) {
    const float w = look.size.x * 0.5f;
    const float h = look.size.y * 0.5f;
    shape.SetPoints({{0.0f, h}, {w, -h * 0.2f}, {0.0f, -h}, {-w, -h * 0.2f}});
  } else if (look.kind == ShapeRenderer::Kind::RoundedRectangle) {
    // Half the width as the radius rounds both ends fully: 0.1 for a bullet 0.2 wide.
    shape.SetCornerRadius(look.size.x * 0.5f);
  }
  // The radius is half the height, so a long bullet reaches the full rim colour only at its ends.
  // On the standard bullet the radius is 0.21 while the sides are only 0.1 from the centre, so
  // they stay nearer the core colour.
  shape.SetFill(engine::Fill::Radial(look.core, look.rim, {0.0f, 0.0f}, look.size.y * 0.5f));
  shape.SetOutline(0.03f, look.rim);
  bullet.visual = &visual;
  return root;
}

// A gun module: a steel block with a gold band and a short muzzle at each top corner, so the stack
// on the cannon reads as more and more firepower.
GameObject& BuildCanonPart(engine::Transform* parent) {
  GameObject& root = GameObject::Create(std::string(CombatTemplates::kCanonPart), parent);
  auto& part = root.AddComponent<CanonPart>();
  for (const float x : {-0.36f, 0.36f}) {
    // A muzzle spans 0.27 to 0.57 and the plate's top edge is at 0.33, so the two overlap by 0.06
    // and show no gap.
    auto& muzzle = Shape(Child(root, "Muzzle", {x, 0.42f, 0.0f}), ShapeRenderer::Kind::Rectangle,
                         {0.16f, 0.3f}, kPartOrder);
    muzzle.SetFill(engine::Fill::Linear(kSteelDark, kSteelLight, {-0.08f, 0.0f}, {0.08f, 0.0f}));
    muzzle.SetOutline(0.03f, kOutline);
  }
  auto& plate = Shape(root, ShapeRenderer::Kind::RoundedRectangle, {1.1f, 0.66f}, kPartOrder);
  plate.SetCornerRadius(0.16f);
  plate.SetFill(engine::Fill::Linear(kSteelDark, kSteelLight, {0.0f, -0.33f}, {0.0f, 0.33f}));
  plate.SetOutline(0.05f, kOutline);
  // Drawn one order above the plate, with the rivets one above that, so the part uses orders 16 to
  // 18.
  Shape(Child(root, "Band", {0.0f, -0.02f, 0.0f}), ShapeRenderer::Kind::Rectangle, {1.0f, 0.14f},
        kPartOrder + 1)
      .SetFill(engine::Fill::Linear(Color{0.62f, 0.46f, 0.14f, 1.0f}, kRim, {0.0f, -0.07f},
                                    {0.0f, 0.07f}));
  for (const float x : {-0.38f, 0.0f, 0.38f}) {
    Shape(Child(root, "Rivet", {x, -0.02f, 0.0f}), ShapeRenderer::Kind::Circle, {0.07f, 0.07f},
          kPartOrder + 2)
        .SetColor(kOutline);
  }
  // The component is given the plate alone; the band, rivets and muzzles are separate renderers it
  // has no reference to from here.
  part.spriteRenderer = &plate;
  return root;
}

// The companion: a small teal gun carriage on one big wheel, with a short barrel and a gold
// visor, unmistakably a helper beside the steel cannon.
GameObject& BuildCompanion(engine::Transform* parent) {
  const Color teal{0.12f, 0.62f, 0.58f, 1.0f};
  const Color tealDark{0.05f, 0.36f, 0.36f, 1.0f};
  GameObject& root = GameObject::Create(std::string(CombatTemplates::kCompanion), parent);
  // The scale covers the whole tree, so the sizes and offsets below are in unscaled units. The
  // dome of 0.95 is drawn 0.665 wide, and the barrel's kick of 0.14 comes out as 0.098.
  root.transform().SetLocalScale(glm::vec3(CombatTemplates::kCompanionScale));
  auto& companion = root.AddComponent<Companion>();
  // The same settings key is loaded for the companion's bullet, so the gun and its shots are tuned
  // in one asset.
  companion.companionSettings =
      ScriptableAssets::Load<CompanionSettings>(CombatTemplates::kCompanionSettings);
  companion.movementLimits = {-CombatTemplates::kCompanionPatrol,
                              CombatTemplates::kCompanionPatrol};

  GameObject& barrel = Child(root, "Barrel", {0.0f, kBarrelRest, 0.0f});
  auto& tube = Shape(barrel, ShapeRenderer::Kind::RoundedRectangle, {0.34f, 0.8f}, kBarrelOrder);
  tube.SetCornerRadius(0.1f);
  tube.SetFill(engine::Fill::Linear(tealDark, teal, {-0.17f, 0.0f}, {0.17f, 0.0f}));
  tube.SetOutline(0.05f, kOutline);
  // The barrel is 0.8 long, so this lies 0.05 beyond its tip, and it follows the recoil like the
  // cannon's fire point.
  companion.firePoint = &Child(barrel, "FirePoint", {0.0f, 0.45f, 0.0f});

  GameObject& hull = Child(root, "Body", {0.0f, 0.05f, 0.0f});
  auto& dome = Shape(hull, ShapeRenderer::Kind::Circle, {0.95f, 0.95f}, kBodyOrder);
  dome.SetFill(engine::Fill::Radial(teal, tealDark, {0.0f, 0.15f}, 0.5f));
  dome.SetOutline(0.06f, kOutline);
  Shape(Child(hull, "Visor", {0.0f, 0.12f, 0.0f}), ShapeRenderer::Kind::RoundedRectangle,
        {0.56f, 0.16f}, kBodyOrder + 1)
      .SetColor(kRim);

  GameObject& wheel = BuildWheel(root, "Wheel", 0.0f);
  // Overrides the height BuildWheel gives, which suits the cannon. The wheel's lower edge is now
  // 0.70 below the root, or 0.49 after scaling; with the root at -6.62 that is -7.11, just above
  // the shield badge's top at -7.18.
  wheel.transform().SetLocalPosition({0.0f, -0.42f, 0.0f});
  companion.companionWheel = &wheel;

  auto& animator = root.AddComponent<engine::Animator>();
  const engine::GameObjectHandle barrelHandle(barrel);
  animator.AddClip({"Idle", 1.0f, true});
  animator.AddClip({"Fire", kRecoilSeconds, false, "Idle", {}, [barrelHandle](float u) {
                      GameObject* gun = barrelHandle.Get();
                      if (gun == nullptr) return;
                      const float kick = kRecoil * std::sin(3.14159265f * u);
                      gun->transform().SetLocalPosition({0.0f, kBarrelRest - kick, 0.0f});
                    }});
  animator.AddTriggerTransition("", Companion::kFireTrigger, "Fire");
  companion.canonAnimator = &animator;
  // Its layers keep their order among themselves, packed from kCompanionOrder up.
  const std::vector<engine::Renderer*> layers =
      root.GetComponentsInChildren<engine::Renderer>(true);
  // Collects the distinct orders in ascending sequence, so this has to come after every child is
  // built. Here they are 17, 18, 19, 20, 22 and 23.
  std::set<int> orders;
  for (const engine::Renderer* layer : layers) orders.insert(layer->SortingOrder());
  for (engine::Renderer* layer : layers) {
    // The rank is the order's place in the set, so gaps close up and layers with equal orders,
    // such as the two spokes, stay equal. The tyre's 17 becomes 24, the body's 22 becomes 28 and
    // the visor's 23 becomes 29, still under the damage numbers at 30. The set is not changed in
    // this loop, so the lookup always finds its entry.
    const auto rank = std::distance(orders.begin(), orders.find(layer->SortingOrder()));
    layer->SetSortingOrder(CombatTemplates::kCompanionOrder + static_cast<int>(rank));
  }
  // Authored inactive: only Activate brings it into play.
  root.SetActive(false);
  return root;
}

}  // namespace

void CombatTemplates::Register(engine::PrefabRegistry& prefabs) {
  // This builder keeps a reference to the registry, which must therefore stay in place for as long
  // as the template is used. The explicit return type matters on these lambdas: without it the
  // GameObject would be returned by value instead of by reference.
  prefabs.Register(std::string(kCanon), [&prefabs](engine::Transform* parent) -> GameObject& {
    return BuildCanon(prefabs, parent);
  });
  prefabs.Register(std::string(kStandardBullet), [](engine::Transform* parent) -> GameObject& {
    return BuildBullet<StandradBullet>(kStandardBullet,
                                       {ShapeRenderer::Kind::RoundedRectangle,
                                        {0.2f, 0.42f},
                                        Color{1.0f, 0.97f, 0.75f, 1.0f},
                                        Color{1.0f, 0.62f, 0.12f, 1.0f},
                                        Color{1.0f, 0.75f, 0.25f, 0.9f}},
                                       parent);
  });
  prefabs.Register(std::string(kPierceBullet), [](engine::Transform* parent) -> GameObject& {
    return BuildBullet<PierceBullet>(kPierceBullet,
                                     {ShapeRenderer::Kind::Polygon,
                                      {0.26f, 0.62f},
                                      Color{0.85f, 1.0f, 1.0f, 1.0f},
                                      Color{0.15f, 0.75f, 1.0f, 1.0f},
                                      Color{0.3f, 0.85f, 1.0f, 0.9f}},
                                     parent);
  });
  prefabs.Register(std::string(kRicochetBullet), [](engine::Transform* parent) -> GameObject& {
    return BuildBullet<RicochetBullet>(kRicochetBullet,
                                       {ShapeRenderer::Kind::Circle,
                                        {0.32f, 0.32f},
                                        Color{1.0f, 0.9f, 1.0f, 1.0f},
                                        Color{0.85f, 0.25f, 0.95f, 1.0f},
                                        Color{0.9f, 0.4f, 1.0f, 0.9f}},
                                       parent);
  });
  // These two builders already have the signature a template needs and use nothing else, so they
  // are passed as they are.
  prefabs.Register(std::string(kCanonPart), BuildCanonPart);
  prefabs.Register(std::string(kCompanion), BuildCompanion);
  prefabs.Register(std::string(kCompanionBullet), [](engine::Transform* parent) -> GameObject& {
    GameObject& bullet = BuildBullet<CompanionBullet>(kCompanionBullet,
                                                      {ShapeRenderer::Kind::Circle,
                                                       {0.24f, 0.24f},
                                                       Color{0.85f, 1.0f, 0.95f, 1.0f},
                                                       Color{0.1f, 0.75f, 0.65f, 1.0f},
                                                       Color{0.3f, 0.9f, 0.8f, 0.9f}},
                                                      parent);
    // Set here because BuildBullet knows only the fields common to all bullets. It is in place
    // before the template's object is handed out.
    bullet.GetComponent<CompanionBullet>()->companionSettings =
        ScriptableAssets::Load<CompanionSettings>(kCompanionSettings);
    return bullet;
  });
}

// Pairs each pool type with its template and size. The cannon and the companion themselves have no
// pool; only the bullets and the stacked parts do. A new pooled template needs both a registration
// above and an entry here.
std::vector<Pool> CombatTemplates::Pools(const engine::PrefabRegistry& prefabs) {
  return {
      Pool{PoolType::StandardBullet, prefabs.Get(kStandardBullet), kStandardPoolSize},
      Pool{PoolType::PierceBullet, prefabs.Get(kPierceBullet), kPiercePoolSize},
      Pool{PoolType::RicochetBullet, prefabs.Get(kRicochetBullet), kRicochetPoolSize},
      Pool{PoolType::CanonPart, prefabs.Get(kCanonPart), kCanonPartPoolSize},
      Pool{PoolType::CompanionBullet, prefabs.Get(kCompanionBullet), kCompanionPoolSize},
  };
}
