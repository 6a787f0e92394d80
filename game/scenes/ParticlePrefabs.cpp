/*
 * Builds the particle effects entirely in code and hands the prefab registry one builder function
 * per effect name. A builder creates a root object under the given parent, puts its first particle
 * system on that root and adds further layers as child objects, so activating the root starts the
 * whole effect. The layers share a small set of helpers: OneShot sets the common defaults, the
 * builder then overrides what differs, and Burst, FadeOut, ColorRamp and SizeCurve fill in
 * emission and change over life. Register runs last and ties the names to the builders, wrapping
 * the two cannon effects so that they draw at a lower order.
 */
#include "scenes/ParticlePrefabs.hpp"

#include <string>

#include "core/types/ParticleType.hpp"
#include "engine/anim/AnimationCurve.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/Gradient.hpp"

namespace {

using engine::BlendMode;
using engine::Color;
using engine::GameObject;
using engine::Gradient;
using engine::ParticleBurst;
using engine::ParticleColor;
using engine::ParticleShape;
using engine::ParticleSystem;
using RenderShape = engine::ParticleSystem::RenderShape;

// The shared palette is fully opaque. Transparency comes from the alpha keys in FadeOut and
// ColorRamp, or from a colour written out in a builder, such as the halo's alpha of 0.55.
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kIce{0.75f, 0.92f, 1.0f, 1.0f};
const Color kCyan{0.35f, 0.85f, 1.0f, 1.0f};
const Color kBlue{0.25f, 0.50f, 1.0f, 1.0f};
const Color kDeepBlue{0.20f, 0.30f, 0.95f, 1.0f};
const Color kWood{0.62f, 0.40f, 0.20f, 1.0f};
const Color kDarkWood{0.42f, 0.26f, 0.13f, 1.0f};
const Color kSteel{0.62f, 0.66f, 0.72f, 1.0f};
const Color kFlame{1.0f, 0.55f, 0.15f, 1.0f};
const Color kEmber{1.0f, 0.85f, 0.35f, 1.0f};

// A one-shot system on `object`: plays when activated, world space, over the playfield.
ParticleSystem& OneShot(GameObject& object, float duration) {
  auto& system = object.AddComponent<ParticleSystem>();
  system.SetSortingOrder(ParticlePrefabs::kSortingOrder);
  system.main.duration = duration;
  system.main.looping = false;
  system.main.playOnAwake = true;
  system.main.simulationSpace = ParticleSystem::SimulationSpace::World;
  // A cap on live particles, not a target. The busiest one-shot system is the MagicBuffBlue
  // sparkles: 12 from the burst plus 30 per second for 1.2 seconds makes 48, which still fits.
  // Check this sum when raising a count or a rate.
  system.main.maxParticles = 64;
  // With no steady rate a system emits nothing until Burst is called on it or the builder sets a
  // rate afterwards.
  system.emission.rateOverTime = 0.0f;
  return system;
}

// Each extra layer needs an object of its own, with its own system. As a child of the root it is
// activated, moved and scaled together with the rest of the effect.
GameObject& Child(GameObject& parent, std::string name) {
  return GameObject::Create(std::move(name), &parent.transform());
}

// Appends rather than replaces, so several calls on one system stack up into waves. `time` counts
// in seconds from the start of the system and should stay inside its duration. Equal counts give a
// fixed number of particles, different ones a random number in that range.
void Burst(ParticleSystem& system, int minCount, int maxCount, float time = 0.0f) {
  system.emission.bursts.push_back({time, minCount, maxCount, 1, 0.01f});
}

// Colour kept, alpha held and then faded out over the last part of the life.
void FadeOut(ParticleSystem& system, float holdUntil = 0.5f) {
  // The white keys leave the start colour as it is, so just the alpha changes. With `holdUntil`
  // 0.5, a particle living 0.4 seconds stays solid for 0.2 seconds and fades over the other 0.2.
  // Keep `holdUntil` below 1 so that the keys stay in order.
  system.colorOverLifetime.enabled = true;
  system.colorOverLifetime.color =
      Gradient({{kWhite, 0.0f}, {kWhite, 1.0f}}, {{1.0f, 0.0f}, {1.0f, holdUntil}, {0.0f, 1.0f}});
}

// Colour blended from `from` to `to` over the life, fading out at the end.
void ColorRamp(ParticleSystem& system, const Color& from, const Color& to, float holdUntil = 0.4f) {
  // Writes the same gradient as FadeOut, so a system should use one or the other: the later call
  // replaces the earlier. Starting from white shows the particle's own start colour at birth and
  // tints it towards `to` as it ages.
  system.colorOverLifetime.enabled = true;
  system.colorOverLifetime.color =
      Gradient({{from, 0.0f}, {to, 1.0f}}, {{1.0f, 0.0f}, {1.0f, holdUntil}, {0.0f, 1.0f}});
}

// The curve runs over the particle's life from 0 to 1 and scales its start size. A start size of
// 2.0 with a curve from 0.6 to 1.4 therefore grows from 1.2 to 2.8.
void SizeCurve(ParticleSystem& system, engine::AnimationCurve curve) {
  system.sizeOverLifetime.enabled = true;
  system.sizeOverLifetime.size = std::move(curve);
}

// Grows in quickly, then shrinks to nothing: a sparkle.
engine::AnimationCurve Twinkle() {
  // Each key is time, value, incoming slope, outgoing slope. Reaching 1 at time 0.2 needs an
  // average slope of 5, so leaving at 6 and arriving at 0 makes a fast start that settles at the
  // peak. The way down averages -1.25 and ends at -1.5, so the sparkle is still shrinking when it
  // vanishes.
  return engine::AnimationCurve(
      {{0.0f, 0.0f, 0.0f, 6.0f}, {0.2f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, -1.5f, 0.0f}});
}

// The plainest effect: a single system with one burst, and no child layers. Drag slows the puff
// soon after it leaves the centre, and the last particle is gone after half a second.
GameObject& BuildDefault(engine::Transform* parent) {
  GameObject& root = GameObject::Create(ParticleTypeName(ParticleType::Default), parent);
  ParticleSystem& puff = OneShot(root, 0.5f);
  Burst(puff, 8, 10);
  puff.main.startLifetime = {0.3f, 0.5f};
  puff.main.startSpeed = {1.0f, 2.5f};
  puff.main.startSize = {0.10f, 0.20f};
  puff.main.drag = 2.0f;
  puff.main.startColor = kWhite;
  FadeOut(puff);
  return root;
}

GameObject& BuildChibiPop(engine::Transform* parent) {
  GameObject& root = GameObject::Create(ParticleTypeName(ParticleType::ChibiPopParticle), parent);
  // Pastel confetti dots with a couple of twinkling stars: a light, happy pop.
  const Gradient pastel({{{1.0f, 0.62f, 0.78f, 1.0f}, 0.0f},
                         {{1.0f, 0.90f, 0.45f, 1.0f}, 0.25f},
                         {{0.55f, 0.95f, 0.75f, 1.0f}, 0.5f},
                         {{0.55f, 0.80f, 1.0f, 1.0f}, 0.75f}},
                        {}, engine::GradientMode::Fixed);
  ParticleSystem& dots = OneShot(root, 0.6f);
  Burst(dots, 10, 14);
  dots.shape.kind = ParticleShape::Kind::Circle;
  dots.shape.radius = 0.1f;
  dots.main.startLifetime = {0.35f, 0.6f};
  dots.main.startSpeed = {2.0f, 4.0f};
  dots.main.startSize = {0.12f, 0.22f};
  dots.main.drag = 3.0f;
  // Every dot takes its colour at a random place along the gradient. Fixed mode does not blend
  // between keys, so a dot gets one of the listed pastels and never a muddy mix of two.
  dots.main.startColor = ParticleColor::RandomIn(pastel);
  // Linear takes start time, start value, end time and end value, so the dots go from full size to
  // nothing. That replaces a fade, which is why FadeOut is not called here.
  SizeCurve(dots, engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f));

  ParticleSystem& stars = OneShot(Child(root, "Stars"), 0.6f);
  Burst(stars, 4, 6);
  stars.render.shape = RenderShape::Star;
  stars.main.startLifetime = {0.4f, 0.6f};
  stars.main.startSpeed = {1.0f, 2.5f};
  stars.main.startSize = {0.2f, 0.3f};
  // A fifth of a turn is enough: a five-pointed star looks the same again after 72 degrees, so a
  // wider range would add no new poses.
  stars.main.startRotation = {0.0f, 72.0f};
  stars.main.drag = 2.5f;
  stars.main.startColor = ParticleColor::Between(kWhite, {1.0f, 0.95f, 0.6f, 1.0f});
  stars.rotationOverLifetime.angularVelocity = {-240.0f, 240.0f};
  SizeCurve(stars, Twinkle());
  return root;
}

GameObject& BuildBulletExplosion(engine::Transform* parent) {
  GameObject& root =
      GameObject::Create(ParticleTypeName(ParticleType::BulletExplosionBlue), parent);
  // The flash: one bright glow that swells and fades in a quarter of a second.
  ParticleSystem& flash = OneShot(root, 0.5f);
  Burst(flash, 1, 1);
  flash.render.shape = RenderShape::Glow;
  flash.render.blend = BlendMode::Additive;
  flash.main.startLifetime = 0.28f;
  flash.main.startSpeed = 0.0f;
  flash.main.startSize = 2.0f;
  flash.main.startColor = kCyan;
  SizeCurve(flash, engine::AnimationCurve::Linear(0.0f, 0.6f, 1.0f, 1.4f));
  // The hold is short on purpose for a flash: 0.2 of 0.28 seconds is about 0.06 seconds at full
  // strength, and the rest is fading while the glow still swells.
  FadeOut(flash, 0.2f);

  // The barrel itself: tumbling staves and hoops thrown out and falling.
  const Gradient chunkColors({{kWood, 0.0f}, {kDarkWood, 0.35f}, {kSteel, 0.6f}, {kBlue, 0.8f}}, {},
                             engine::GradientMode::Fixed);
  ParticleSystem& chunks = OneShot(Child(root, "Chunks"), 0.5f);
  Burst(chunks, 14, 20);
  chunks.render.shape = RenderShape::Square;
  chunks.shape.kind = ParticleShape::Kind::Circle;
  chunks.shape.radius = 0.15f;
  chunks.main.startLifetime = {0.6f, 1.0f};
  chunks.main.startSpeed = {2.5f, 5.0f};
  chunks.main.startSize = {0.12f, 0.26f};
  chunks.main.startRotation = {0.0f, 360.0f};
  chunks.main.gravityModifier = 0.6f;
  chunks.main.drag = 1.2f;
  // The keys are unevenly spaced, so the four colours do not turn up equally often. Moving a key
  // changes the mix, not just a shade.
  chunks.main.startColor = ParticleColor::RandomIn(chunkColors);
  chunks.rotationOverLifetime.angularVelocity = {-540.0f, 540.0f};
  SizeCurve(chunks, engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.6f));
  FadeOut(chunks, 0.7f);

  // Fast streaks of blue light that slow down and die quickly.
  ParticleSystem& sparks = OneShot(Child(root, "Sparks"), 0.5f);
  Burst(sparks, 18, 26);
  sparks.render.shape = RenderShape::Spark;
  sparks.render.blend = BlendMode::Additive;
  // The two scales stretch a spark along its flight, one by a fixed factor and one by its speed,
  // so the heavy drag below shortens the streaks as they slow down.
  sparks.render.lengthScale = 3.0f;
  sparks.render.speedScale = 0.04f;
  sparks.main.startLifetime = {0.25f, 0.5f};
  sparks.main.startSpeed = {5.0f, 9.0f};
  sparks.main.startSize = {0.05f, 0.09f};
  sparks.main.drag = 5.0f;
  sparks.main.startColor = ParticleColor::Between(kIce, kCyan);
  ColorRamp(sparks, kWhite, kBlue);

  // A few soft embers that linger after the blast.
  ParticleSystem& embers = OneShot(Child(root, "Embers"), 0.5f);
  Burst(embers, 8, 12);
  embers.render.shape = RenderShape::Glow;
  embers.render.blend = BlendMode::Additive;
  embers.shape.kind = ParticleShape::Kind::Circle;
  embers.shape.radius = 0.3f;
  embers.main.startLifetime = {0.6f, 1.0f};
  embers.main.startSpeed = {0.5f, 1.5f};
  embers.main.startSize = {0.15f, 0.3f};
  // Negative gravity makes the embers drift upwards, while the chunks, at 0.6, fall.
  embers.main.gravityModifier = -0.05f;
  embers.main.startColor = ParticleColor::Between(kBlue, kCyan);
  FadeOut(embers, 0.3f);
  return root;
}

GameObject& BuildMagicBuff(engine::Transform* parent) {
  GameObject& root = GameObject::Create(ParticleTypeName(ParticleType::MagicBuffBlue), parent);
  // Sparkles born on a ring around the cannon that float upwards while they twinkle.
  ParticleSystem& sparkles = OneShot(root, 1.2f);
  // Overrides the zero rate from OneShot: the burst fills the ring at once and the steady rate
  // keeps it alive for the 1.2 seconds. The last sparkle is born near 1.2 and lives at most 1.2
  // more, so the effect ends by about 2.4 seconds, the longest of the one-shots.
  sparkles.emission.rateOverTime = 30.0f;
  Burst(sparkles, 12, 12);
  sparkles.render.shape = RenderShape::Star;
  sparkles.render.blend = BlendMode::Additive;
  sparkles.shape.kind = ParticleShape::Kind::Circle;
  sparkles.shape.radius = 0.7f;
  sparkles.shape.radiusThickness = 0.2f;
  sparkles.main.startLifetime = {0.8f, 1.2f};
  sparkles.main.startSpeed = {0.3f, 0.8f};
  sparkles.main.startSize = {0.10f, 0.20f};
  sparkles.main.startRotation = {0.0f, 72.0f};
  sparkles.main.gravityModifier = -0.15f;
  sparkles.main.startColor = ParticleColor::Between(kIce, kCyan);
  sparkles.rotationOverLifetime.angularVelocity = {-180.0f, 180.0f};
  SizeCurve(sparkles, Twinkle());

  ParticleSystem& halo = OneShot(Child(root, "Halo"), 1.2f);
  Burst(halo, 1, 1);
  // The second glow starts at 0.5 while the first lives until 0.8, so the two overlap for 0.3
  // seconds and the halo pulses without going dark between them.
  Burst(halo, 1, 1, 0.5f);
  halo.render.shape = RenderShape::Glow;
  halo.render.blend = BlendMode::Additive;
  halo.main.startLifetime = 0.8f;
  halo.main.startSpeed = 0.0f;
  halo.main.startSize = 2.2f;
  halo.main.startColor = Color{0.3f, 0.55f, 1.0f, 0.55f};
  SizeCurve(halo, engine::AnimationCurve::EaseInOut(0.0f, 0.8f, 1.0f, 1.1f));
  FadeOut(halo, 0.3f);
  return root;
}

GameObject& BuildMagicPillarBlast(engine::Transform* parent) {
  GameObject& root =
      GameObject::Create(ParticleTypeName(ParticleType::MagicPillarBlastBlue), parent);
  // The foot of the pillar: two wide glows that swell at the base.
  ParticleSystem& base = OneShot(root, 0.6f);
  Burst(base, 1, 1);
  Burst(base, 1, 1, 0.12f);
  base.render.shape = RenderShape::Glow;
  base.render.blend = BlendMode::Additive;
  base.main.startLifetime = 0.5f;
  base.main.startSpeed = 0.0f;
  base.main.startSize = 1.6f;
  base.main.startColor = kCyan;
  SizeCurve(base, engine::AnimationCurve::Linear(0.0f, 0.5f, 1.0f, 1.2f));
  FadeOut(base, 0.3f);

  // The column: streaks of light shot straight up in three quick waves.
  ParticleSystem& pillar = OneShot(Child(root, "Pillar"), 0.6f);
  // The waves are 0.08 seconds apart and thin out from 20 to 14 to 10. Together they make 44
  // particles, within the cap of 64, and the last streak dies by 0.76 seconds.
  Burst(pillar, 20, 20);
  Burst(pillar, 14, 14, 0.08f);
  Burst(pillar, 10, 10, 0.16f);
  pillar.render.shape = RenderShape::Spark;
  pillar.render.blend = BlendMode::Additive;
  pillar.render.lengthScale = 3.0f;
  pillar.render.speedScale = 0.09f;
  pillar.shape.kind = ParticleShape::Kind::Edge;
  pillar.shape.radius = 0.35f;
  // Just a trace of scatter keeps the streaks parallel, so they read as a column. The dust below
  // uses the same kind of shape with 0.6 and spreads out sideways instead.
  pillar.shape.randomizeDirection = 0.04f;
  pillar.main.startLifetime = {0.35f, 0.6f};
  pillar.main.startSpeed = {6.0f, 11.0f};
  pillar.main.startSize = {0.04f, 0.08f};
  pillar.main.drag = 2.0f;
  pillar.main.startColor = ParticleColor::Between(kWhite, kIce);
  ColorRamp(pillar, kWhite, kDeepBlue, 0.3f);

  // Stars thrown up out of the column.
  ParticleSystem& stars = OneShot(Child(root, "Stars"), 0.6f);
  Burst(stars, 10, 10, 0.05f);
  stars.render.shape = RenderShape::Star;
  stars.shape.kind = ParticleShape::Kind::Cone;
  stars.shape.radius = 0.3f;
  stars.shape.angle = 20.0f;
  stars.main.startLifetime = {0.6f, 1.0f};
  stars.main.startSpeed = {2.0f, 4.0f};
  stars.main.startSize = {0.12f, 0.22f};
  stars.main.startRotation = {0.0f, 72.0f};
  stars.main.drag = 1.5f;
  stars.main.startColor = ParticleColor::Between(kWhite, kCyan);
  stars.rotationOverLifetime.angularVelocity = {90.0f, 270.0f};
  SizeCurve(stars, Twinkle());

  // Dust kicked up sideways along the ground.
  ParticleSystem& dust = OneShot(Child(root, "Dust"), 0.6f);
  Burst(dust, 10, 14);
  dust.shape.kind = ParticleShape::Kind::Edge;
  dust.shape.radius = 0.6f;
  dust.shape.randomizeDirection = 0.6f;
  dust.main.startLifetime = {0.4f, 0.7f};
  dust.main.startSpeed = {0.5f, 1.2f};
  dust.main.startSize = {0.10f, 0.20f};
  dust.main.drag = 2.0f;
  dust.main.startColor = Color{0.45f, 0.6f, 1.0f, 0.6f};
  FadeOut(dust, 0.3f);
  return root;
}

GameObject& BuildFireRate(engine::Transform* parent) {
  GameObject& root = GameObject::Create(std::string(ParticlePrefabs::kFireRate), parent);
  // Looping flames licking upwards; the bar scales both systems' rate multipliers from 0 (empty)
  // to 1 (full, the rates authored here).
  auto& flames = root.AddComponent<ParticleSystem>();
  // Set up by hand instead of through OneShot because this system loops. At 40 particles per
  // second living at most 0.6 seconds, about 24 are alive at once on a full bar.
  flames.SetSortingOrder(ParticlePrefabs::kSortingOrder);
  flames.main.looping = true;
  flames.main.duration = 1.0f;
  flames.main.simulationSpace = ParticleSystem::SimulationSpace::World;
  flames.main.maxParticles = 64;
  flames.emission.rateOverTime = 40.0f;
  flames.render.shape = RenderShape::Glow;
  flames.render.blend = BlendMode::Additive;
  flames.shape.kind = ParticleShape::Kind::Cone;
  flames.shape.radius = 0.25f;
  flames.shape.angle = 15.0f;
  flames.main.startLifetime = {0.35f, 0.6f};
  flames.main.startSpeed = {1.5f, 3.0f};
  flames.main.startSize = {0.25f, 0.45f};
  flames.main.gravityModifier = -0.1f;
  flames.main.startColor = ParticleColor::Between(kFlame, kEmber);
  SizeCurve(flames, engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.2f));
  ColorRamp(flames, kWhite, Color{1.0f, 0.3f, 0.1f, 1.0f}, 0.3f);

  ParticleSystem& embers = OneShot(Child(root, "Embers"), 1.0f);
  // OneShot leaves looping off and the rate at zero. Both must be overridden here, or the embers
  // would emit nothing.
  embers.main.looping = true;
  embers.emission.rateOverTime = 16.0f;
  embers.render.shape = RenderShape::Spark;
  embers.render.blend = BlendMode::Additive;
  embers.shape.kind = ParticleShape::Kind::Cone;
  embers.shape.radius = 0.2f;
  embers.shape.angle = 25.0f;
  embers.main.startLifetime = {0.3f, 0.5f};
  embers.main.startSpeed = {2.5f, 4.5f};
  embers.main.startSize = {0.04f, 0.07f};
  embers.main.startColor = kEmber;
  ColorRamp(embers, kWhite, kFlame);
  return root;
}

// The cannon's own effects (level-up sparkles, the pillar of light) play behind the cannon, so
// the burst never hides it at the moment the player looks at it.
template <GameObject& (*Build)(engine::Transform*)>
GameObject& BehindCanon(engine::Transform* parent) {
  // The order is replaced after Build because OneShot has already set kSortingOrder on each layer.
  // The search has to cover the root, which carries the first system, as well as its children. The
  // builder is a template argument, so each instantiation is a plain function with the same
  // signature as the other builders and can be registered like them.
  GameObject& root = Build(parent);
  for (ParticleSystem* system : root.GetComponentsInChildren<ParticleSystem>(true)) {
    system->SetSortingOrder(ParticlePrefabs::kBehindCanonOrder);
  }
  return root;
}

}  // namespace

// The registered name and the name a builder gives its root come from the same source, so they
// cannot drift apart. A new ParticleType needs a builder and a line here before it can be found by
// name.
void ParticlePrefabs::Register(engine::PrefabRegistry& prefabs) {
  prefabs.Register(ParticleTypeName(ParticleType::Default), BuildDefault);
  prefabs.Register(ParticleTypeName(ParticleType::ChibiPopParticle), BuildChibiPop);
  prefabs.Register(ParticleTypeName(ParticleType::BulletExplosionBlue), BuildBulletExplosion);
  prefabs.Register(ParticleTypeName(ParticleType::MagicBuffBlue), BehindCanon<BuildMagicBuff>);
  prefabs.Register(ParticleTypeName(ParticleType::MagicPillarBlastBlue),
                   BehindCanon<BuildMagicPillarBlast>);
  prefabs.Register(std::string(kFireRate), BuildFireRate);
}
