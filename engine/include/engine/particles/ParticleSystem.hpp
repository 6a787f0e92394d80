#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/anim/AnimationCurve.hpp"
#include "engine/particles/Particle.hpp"
#include "engine/particles/ParticleBurst.hpp"
#include "engine/particles/ParticleColor.hpp"
#include "engine/particles/ParticleRandom.hpp"
#include "engine/particles/ParticleRange.hpp"
#include "engine/particles/ParticleShape.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/Gradient.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

// A particle effect: emits, moves and draws many small shapes (circles, squares, stars, sparks
// stretched along their motion, soft glows) as one batch through the object's renderer settings
// (material colour and emission, sorting layer and order, visible flag).
//
// Settings are plain modules, changed freely at any time (`main`, `emission`, `shape`,
// `sizeOverLifetime`, `colorOverLifetime`, `rotationOverLifetime`, `render`); what they give a
// particle is picked when it is born, except the over-lifetime curves, which are read as it ages.
//
// Playback
//   Play starts a stopped system from the beginning of its duration (live particles stay);
//   a playing system is left alone. While playing, the system emits `rateOverTime` times
//   `rateOverTimeMultiplier` particles per second plus its bursts; a looping system starts a new
//   loop (bursts again) each `duration`, a non-looping one stops emitting at the end of it and is
//   stopped once its last particle has died. Stop ends emission at once and lets live particles
//   finish (or removes them with StopEmittingAndClear); Clear removes live particles and leaves
//   emission alone. The withChildren forms act on every ParticleSystem of the object's subtree
//   (inactive ones included), this one first.
//   With `playOnAwake`, the system plays whenever its object becomes active (templates are built
//   inside a construction scope, so their settings are in place by then). Deactivating the object
//   stops and clears it, so a pooled copy comes back empty.
//
// Simulation runs in LateUpdate (after the frame's movement), on game time by default (frozen at
// time scale 0) or on unscaled time with `useUnscaledTime`. Particles live in the object's local
// space, moving with it, or in world space, left behind where they were born. The object's scale
// scales the shape, the start speed and the start size (world space: taken at birth). Gravity
// pulls along world -y at 9.81 units/s^2 times `gravityModifier`; `drag` slows particles by that
// fraction per second (exponentially).
//
// Storage is a fixed-capacity array of `maxParticles` (re-reserved only when that setting grows);
// emission beyond it is dropped, and drawing reuses its buffers, so a running effect allocates
// nothing per frame. Random picks come from the system's own generator, seeded from the shared
// engine::Random when the component is created (or from SetRandomSeed, which also reseeds at
// every Play from stopped), so a run with a fixed seed replays the same effects.
//
// Main thread only.
class ParticleSystem : public Renderer {
 public:
  enum class SimulationSpace { Local, World };
  enum class StopBehavior { StopEmitting, StopEmittingAndClear };
  enum class RenderShape { Circle, Square, Star, Spark, Glow };

  struct MainModule {
    float duration = 5.0f;  // seconds of one loop
    bool looping = true;
    bool playOnAwake = true;
    ParticleRange startLifetime{5.0f};
    ParticleRange startSpeed{5.0f};     // world units per second along the shape's direction
    ParticleRange startSize{1.0f};      // full width in world units
    ParticleRange startRotation{0.0f};  // degrees
    ParticleColor startColor;
    float gravityModifier = 0.0f;
    float drag = 0.0f;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    bool useUnscaledTime = false;
    int maxParticles = 1000;
  };

  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;  // particles per second before the multiplier
    float rateOverTimeMultiplier = 1.0f;
    std::vector<ParticleBurst> bursts;

    float EffectiveRate() const { return rateOverTime * rateOverTimeMultiplier; }
  };

  // Start size times the curve at the particle's normalised age (0 at birth, 1 at death).
  struct SizeOverLifetimeModule {
    bool enabled = false;
    AnimationCurve size;
  };

  // Start colour times the gradient at the particle's normalised age.
  struct ColorOverLifetimeModule {
    bool enabled = false;
    Gradient color;
  };

  // Spin picked per particle, degrees per second (counter-clockwise positive).
  struct RotationOverLifetimeModule {
    ParticleRange angularVelocity{0.0f};
  };

  struct RenderModule {
    RenderShape shape = RenderShape::Circle;
    BlendMode blend = BlendMode::Alpha;
    // Sparks: length = size * lengthScale + speed * speedScale (seconds of travel), width = size.
    float lengthScale = 2.0f;
    float speedScale = 0.05f;
  };

  ParticleSystem();
  ~ParticleSystem() override;

  MainModule main;
  EmissionModule emission;
  ParticleShape shape;
  SizeOverLifetimeModule sizeOverLifetime;
  ColorOverLifetimeModule colorOverLifetime;
  RotationOverLifetimeModule rotationOverLifetime;
  RenderModule render;

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
  void Clear(bool withChildren = true);
  // Emits `count` particles now (within capacity), whether or not the system is playing.
  void Emit(int count);
  // Advances the system by `dt` seconds (what LateUpdate does with the frame's delta).
  void Simulate(float dt);

  // Play was called and the system has not stopped since.
  bool IsPlaying() const { return playing_; }
  // Playing and still inside its duration (or looping).
  bool IsEmitting() const;
  // Emitting, or some particle is still alive; with children, for any system of the subtree.
  bool IsAlive(bool withChildren = true) const;

  std::size_t ParticleCount() const { return particles_.size(); }
  std::span<const Particle> Particles() const { return particles_; }
  // Live particles the array holds without growing.
  std::size_t Capacity() const { return particles_.capacity(); }
  // Seconds into the current loop.
  float PlaybackTime() const { return time_; }

  // Fixes the generator's seed (replayed at every Play from stopped); the default takes a seed
  // from engine::Random once, at creation.
  void SetRandomSeed(std::uint32_t seed);
  bool UsesAutoRandomSeed() const { return autoSeed_; }

  void Draw(DrawList& list, const RenderView& view) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void PlaySelf();
  void StopSelf(StopBehavior behavior);
  void EnsureCapacity();
  void EmitOne(const glm::mat3& localToWorld, float scale, float worldAngle);
  void EmitOver(float dt);
  void AppendGeometry(const Particle& particle, float pixelsPerUnit);

  std::vector<Particle> particles_;
  ParticleRandom random_;
  std::uint32_t seed_ = 1;
  bool autoSeed_ = true;
  bool playing_ = false;
  float time_ = 0.0f;
  float emitDebt_ = 0.0f;         // fractional particles owed by the rate
  std::vector<int> burstCycles_;  // cycles fired in the current loop, per burst
  std::vector<DrawVertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace engine
