/*
 * Simulates a pool of 2D particles and draws them as one triangle batch. Every LateUpdate runs
 * Simulate, which ages and moves the live particles, packs the survivors, and then lets EmitOver
 * add new ones for the elapsed time. EmitOne takes its random values from a single generator, and
 * Draw rebuilds the vertex and index buffers from the particles. Playing and living are separate
 * states: a stopped system keeps simulating until its last particle expires, unless it is cleared.
 */
#include "engine/particles/ParticleSystem.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/mat2x2.hpp>
#include <glm/matrix.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SaturatingCast.hpp"
#include "engine/core/Time.hpp"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Longest run of loops one step may wrap through (a near-zero duration must not spin).
constexpr int kMaxLoopsPerStep = 64;

glm::mat2 Linear(const glm::mat3& m) {
  return glm::mat2(glm::vec2(m[0]), glm::vec2(m[1]));
}

glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) {
  return glm::vec2(m * glm::vec3(p, 1.0f));
}

// Unit directions around a circle in `n` equal steps from +x, computed once per count, so drawing
// round particles costs no trigonometry per vertex.
const std::vector<glm::vec2>& UnitRing(int n) {
  // Indexed directly by the count, so slot 0 stays unused. The array never moves and a filled slot
  // is not changed again, so returned references stay valid. Counts above 32 yield just 32 points,
  // so callers must not index beyond that.
  static std::array<std::vector<glm::vec2>, 33> rings;
  std::vector<glm::vec2>& ring = rings[static_cast<std::size_t>(std::clamp(n, 1, 32))];
  if (ring.empty()) {
    const int count = std::clamp(n, 1, 32);
    for (int i = 0; i < count; ++i) {
      const float a = kTwoPi * static_cast<float>(i) / static_cast<float>(count);
      ring.emplace_back(std::cos(a), std::sin(a));
    }
  }
  return ring;
}

Rgba8 Faded(Rgba8 color, float alphaFactor) {
  color.a = static_cast<std::uint8_t>(std::lround(static_cast<float>(color.a) * alphaFactor));
  return color;
}

}  // namespace

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::Awake() {
  // A seed set explicitly beforehand survives, because SetRandomSeed switches autoSeed_ off.
  if (autoSeed_) {
    seed_ = static_cast<std::uint32_t>(Random::Range(0, std::numeric_limits<int>::max()));
    random_.Seed(seed_);
  }
  EnsureCapacity();
}

void ParticleSystem::OnEnable() {
  if (main.playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
  StopSelf(StopBehavior::StopEmittingAndClear);
}

void ParticleSystem::LateUpdate() {
  Simulate(main.useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

// Fixing the seed also makes PlaySelf restart the generator, so each new play repeats the same
// sequence. Automatically seeded systems carry on with theirs and differ from play to play.
void ParticleSystem::SetRandomSeed(std::uint32_t seed) {
  autoSeed_ = false;
  seed_ = seed;
  random_.Seed(seed);
}

void ParticleSystem::Play(bool withChildren) {
  if (!withChildren) {
    PlaySelf();
    return;
  }
  gameObject().ForEachComponentInChildren<ParticleSystem>(
      [](ParticleSystem& system) { system.PlaySelf(); }, true);
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
  if (!withChildren) {
    StopSelf(behavior);
    return;
  }
  gameObject().ForEachComponentInChildren<ParticleSystem>(
      [behavior](ParticleSystem& system) { system.StopSelf(behavior); }, true);
}

void ParticleSystem::Clear(bool withChildren) {
  if (!withChildren) {
    particles_.clear();
    return;
  }
  gameObject().ForEachComponentInChildren<ParticleSystem>(
      [](ParticleSystem& system) { system.particles_.clear(); }, true);
}

void ParticleSystem::PlaySelf() {
  // Playing an already playing system changes nothing; its clock and burst counts are not
  // restarted.
  if (playing_) return;
  playing_ = true;
  time_ = 0.0f;
  emitDebt_ = 0.0f;
  burstCycles_.assign(emission.bursts.size(), 0);
  if (!autoSeed_) random_.Seed(seed_);
  EnsureCapacity();
}

void ParticleSystem::StopSelf(StopBehavior behavior) {
  playing_ = false;
  // Without the clear, live particles age out normally, since Simulate keeps running while any
  // remain.
  if (behavior == StopBehavior::StopEmittingAndClear) particles_.clear();
}

bool ParticleSystem::IsEmitting() const {
  // A one-shot system past its duration stops emitting here, although playing_ stays set until its
  // last particle is gone.
  return playing_ && (main.looping || time_ < main.duration);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (IsEmitting() || !particles_.empty()) return true;
  if (!withChildren) return false;
  bool alive = false;
  gameObject().ForEachComponentInChildren<ParticleSystem>(
      [this, &alive](const ParticleSystem& system) {
        // The first check already found this system idle, so only the others matter.
        alive = alive || (&system != this && (system.IsEmitting() || !system.particles_.empty()));
      },
      true);
  return alive;
}

void ParticleSystem::EnsureCapacity() {
  const auto wanted = static_cast<std::size_t>(std::max(main.maxParticles, 0));
  // Reserving up front avoids reallocations while particles are added. Capacity is not given back
  // when the limit drops, and a negative limit counts as zero.
  if (particles_.capacity() < wanted) particles_.reserve(wanted);
}

// Works whether or not the system is playing, as Simulate runs for any live particle. The
// transform is split up once here and shared by the whole batch.
void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  EnsureCapacity();
  const glm::mat3 localToWorld = LocalToWorld2D();
  const glm::mat2 linear = Linear(localToWorld);
  // The square root of the area factor gives one uniform size scale: axis scales of 2 and 8 yield
  // 4.
  const float scale = std::sqrt(std::abs(glm::determinant(linear)));
  const float angle = std::atan2(linear[0].y, linear[0].x) / kDegToRad;
  for (int i = 0; i < count; ++i) EmitOne(localToWorld, scale, angle);
}

void ParticleSystem::EmitOne(const glm::mat3& localToWorld, float scale, float worldAngle) {
  // Particles over the limit are dropped, not queued, and consume no random values.
  if (particles_.size() >= static_cast<std::size_t>(std::max(main.maxParticles, 0))) return;
  // Draw order is fixed, so a seed always yields the same particles.
  const ParticleShape::Sample sample = shape.Emit(random_);
  const float speed = main.startSpeed.Pick(random_.Value());
  Particle p;
  // The floor keeps the lifetime positive even when the setting yields zero or less.
  p.lifetime = std::max(main.startLifetime.Pick(random_.Value()), 1e-4f);
  p.startSize = main.startSize.Pick(random_.Value());
  p.rotation = main.startRotation.Pick(random_.Value());
  p.angularVelocity = rotationOverLifetime.angularVelocity.Pick(random_.Value());
  p.startColor = main.startColor.Pick(random_.Value());
  // World particles take on the emitter's transform once, at birth, and no longer follow it. Local
  // ones stay in emitter space, and Draw applies the current transform.
  if (main.simulationSpace == SimulationSpace::World) {
    p.position = Apply(localToWorld, sample.position);
    p.velocity = Linear(localToWorld) * (sample.direction * speed);
    p.startSize *= scale;
    p.rotation += worldAngle;
  } else {
    p.position = sample.position;
    p.velocity = sample.direction * speed;
  }
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  // The negated test also rejects a NaN step, and a zero step leaves everything frozen.
  if (!(dt > 0.0f) || (particles_.empty() && !playing_)) return;
  const glm::mat3 localToWorld = LocalToWorld2D();

  glm::vec2 gravity(0.0f, -kGravity * main.gravityModifier);
  if (main.simulationSpace == SimulationSpace::Local && main.gravityModifier != 0.0f) {
    const glm::mat2 linear = Linear(localToWorld);
    // Gravity points down in the world, so for local particles it is carried back through the
    // inverse transform. A flattened transform has no inverse, and gravity is then left out.
    gravity = std::abs(glm::determinant(linear)) > 1e-12f ? glm::inverse(linear) * gravity
                                                          : glm::vec2(0.0f);
  }
  // Exponential decay makes the drag factor independent of frame rate: two half steps multiply to
  // the same value as one full step.
  const float damping = main.drag > 0.0f ? std::exp(-main.drag * dt) : 1.0f;

  // Compact in place: survivors keep their order, so overlapping particles do not swap.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < particles_.size(); ++i) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity = (p.velocity + gravity * dt) * damping;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
    // kept never exceeds i, so a copy overwrites only a slot that has already been processed.
    if (kept != i) particles_[kept] = p;
    ++kept;
  }
  particles_.resize(kept);

  // Emission comes after the movement pass, so new particles are not moved by the step that
  // creates them.
  if (playing_) EmitOver(dt);
  if (playing_ && !main.looping && time_ >= main.duration && particles_.empty()) playing_ = false;
}

// Splits dt at loop boundaries so that no emission time is lost at a wrap. With duration 1, time_
// 0.9 and dt 0.3, a looping system runs 0.1 to the end, wraps, and runs 0.2 more. If the loop cap
// is reached, the rest of dt is discarded.
void ParticleSystem::EmitOver(float dt) {
  const float duration = std::max(main.duration, 1e-3f);
  // Bursts may be added or removed during play; remaining slots keep their counts and new ones
  // start at zero.
  if (burstCycles_.size() != emission.bursts.size()) burstCycles_.resize(emission.bursts.size(), 0);
  const glm::mat3 localToWorld = LocalToWorld2D();
  const glm::mat2 linear = Linear(localToWorld);
  const float scale = std::sqrt(std::abs(glm::determinant(linear)));
  const float angle = std::atan2(linear[0].y, linear[0].x) / kDegToRad;

  float remaining = dt;
  for (int loops = 0; remaining > 0.0f && loops < kMaxLoopsPerStep;) {
    if (!main.looping && time_ >= duration) break;
    const bool reachesEnd = remaining >= duration - time_;
    const float step = reachesEnd ? duration - time_ : remaining;
    // Assigning the duration itself, not a sum, keeps rounding from leaving the clock just short
    // of the end.
    const float end = reachesEnd ? duration : time_ + step;
    if (emission.enabled) {
      emitDebt_ += std::max(emission.EffectiveRate(), 0.0f) * step;
      // Whole particles are emitted and the fraction carries over. A rate of 25 over 0.1 s adds
      // 2.5 to an empty debt: 2 are emitted and 0.5 waits.
      const int due = static_cast<int>(emitDebt_);
      emitDebt_ -= static_cast<float>(due);
      for (int i = 0; i < due; ++i) EmitOne(localToWorld, scale, angle);
      for (std::size_t b = 0; b < emission.bursts.size(); ++b) {
        const ParticleBurst& burst = emission.bursts[b];
        const int cycles = std::max(burst.cycles, 1);
        // Fires every repeat due before the end of this step, so a long step can fire several.
        // Time 0.5, interval 0.2 and 3 cycles give 0.5, 0.7 and 0.9. A repeat falling exactly on
        // the end waits for the next step.
        while (burstCycles_[b] < cycles &&
               burst.time + static_cast<float>(burstCycles_[b]) * burst.interval < end) {
          const int count = random_.RangeInclusive(burst.minCount, burst.maxCount);
          for (int i = 0; i < count; ++i) EmitOne(localToWorld, scale, angle);
          ++burstCycles_[b];
        }
      }
    }
    remaining -= step;
    time_ = end;
    if (reachesEnd && main.looping) {
      time_ = 0.0f;
      // Each loop fires its bursts afresh.
      std::fill(burstCycles_.begin(), burstCycles_.end(), 0);
      ++loops;
    }
  }
}

void ParticleSystem::Draw(DrawList& list, const RenderView&) {
  if (particles_.empty()) return;
  const bool local = main.simulationSpace == SimulationSpace::Local;
  // Must stay paired with the pop below, which comes after the triangles are added so that they
  // get this transform.
  if (local) list.PushTransform(LocalToWorld2D());
  list.SetBlendMode(render.blend);
  const float pixelsPerUnit = list.PixelsPerUnit();
  // Clearing keeps the allocated memory, so the buffers are reused from frame to frame.
  vertices_.clear();
  indices_.clear();
  for (const Particle& particle : particles_) AppendGeometry(particle, pixelsPerUnit);
  if (!indices_.empty()) list.AddTriangles(nullptr, vertices_, indices_);
  if (local) list.PopTransform();
}

void ParticleSystem::AppendGeometry(const Particle& p, float pixelsPerUnit) {
  const float t = p.NormalizedAge();
  const float size =
      p.startSize * (sizeOverLifetime.enabled ? sizeOverLifetime.size.Evaluate(t) : 1.0f);
  if (!(size > 0.0f)) return;
  Color color = p.startColor;
  if (colorOverLifetime.enabled) color = color * colorOverLifetime.color.Evaluate(t);
  const Rgba8 rgba = Rgba8::From(Shade(color));
  if (rgba.a == 0) return;

  const float radius = size * 0.5f;
  // Indices in this function count from the particle's own first vertex; base shifts them into the
  // shared buffer. After one square, the next particle starts at 4.
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  auto vertex = [&](glm::vec2 position, Rgba8 c) { vertices_.push_back({position, c, {}}); };
  auto triangle = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices_.push_back(base + a);
    indices_.push_back(base + b);
    indices_.push_back(base + c);
  };
  // A fan around the centre over `n` ring points, ring i at `ringRadius(i)`.
  auto fan = [&](int n, float startAngle, auto ringRadius, Rgba8 ringColor) {
    const std::vector<glm::vec2>& ring = UnitRing(n);
    const float c = std::cos(startAngle), s = std::sin(startAngle);
    vertex(p.position, rgba);
    for (int i = 0; i < n; ++i) {
      const glm::vec2 d = ring[static_cast<std::size_t>(i)];
      vertex(p.position + ringRadius(i) * glm::vec2(c * d.x - s * d.y, s * d.x + c * d.y),
             ringColor);
    }
    for (int i = 0; i < n; ++i) {
      // The modulo joins the last ring point back to the first and closes the shape.
      triangle(0, 1 + static_cast<std::uint32_t>(i), 1 + static_cast<std::uint32_t>((i + 1) % n));
    }
  };
  // Segments for a round shape: about one per 4 pixels of circumference.
  const int roundSegments =
      std::clamp(SaturatingCast<int>(kTwoPi * radius * pixelsPerUnit / 4.0f), 6, 32);

  switch (render.shape) {
    case RenderShape::Circle:
      fan(
          roundSegments, 0.0f, [radius](int) { return radius; }, rgba);
      break;
    case RenderShape::Star:
      // Ten points alternate between tip and notch, making five tips. Starting at 90 degrees
      // points the first one up when the rotation is zero.
      fan(
          10, (90.0f + p.rotation) * kDegToRad,
          [radius](int i) { return i % 2 == 0 ? radius : radius * 0.45f; }, rgba);
      break;
    case RenderShape::Square: {
      const float a = (45.0f + p.rotation) * kDegToRad;
      // Corners lie sqrt(2) times the half side from the centre, so the side equals size: for size
      // 2 the unrotated first corner is at (1, 1).
      const float r = radius * std::numbers::sqrt2_v<float>;
      for (int i = 0; i < 4; ++i) {
        const float corner = a + std::numbers::pi_v<float> * 0.5f * static_cast<float>(i);
        vertex(p.position + r * glm::vec2(std::cos(corner), std::sin(corner)), rgba);
      }
      triangle(0, 1, 2);
      triangle(0, 2, 3);
      break;
    }
    case RenderShape::Glow: {
      // Bright core fading to nothing at the rim: an inner ring at 40 % of the radius carries
      // half the alpha, which reads as a soft falloff rather than a flat disc.
      const int n = roundSegments;
      const Rgba8 middle = Faded(rgba, 0.5f);
      const Rgba8 rim = Faded(rgba, 0.0f);
      const std::vector<glm::vec2>& ring = UnitRing(n);
      vertex(p.position, rgba);
      for (int i = 0; i < n; ++i) {
        const glm::vec2 d = ring[static_cast<std::size_t>(i)];
        vertex(p.position + d * (radius * 0.4f), middle);
        vertex(p.position + d * radius, rim);
      }
      for (int i = 0; i < n; ++i) {
        const auto inner = 1 + 2 * static_cast<std::uint32_t>(i);
        // Ring point i stores its inner vertex at 1 + 2i and its rim vertex right after it. With n
        // = 6, the last inner index is 11 and the next wraps to 1.
        const auto nextInner = 1 + 2 * static_cast<std::uint32_t>((i + 1) % n);
        triangle(0, inner, nextInner);
        triangle(inner, inner + 1, nextInner + 1);
        triangle(inner, nextInner + 1, nextInner);
      }
      break;
    }
    case RenderShape::Spark: {
      const float speed = glm::length(p.velocity);
      // A nearly still particle has no usable heading, so its rotation supplies one and the
      // division by speed is avoided.
      const glm::vec2 dir = speed > 1e-4f ? p.velocity / speed
                                          : glm::vec2(std::cos(p.rotation * kDegToRad),
                                                      std::sin(p.rotation * kDegToRad));
      const glm::vec2 side(-dir.y, dir.x);
      // Faster particles stretch: size 0.2, length scale 1, speed 5 and speed scale 0.1 give 0.2 +
      // 0.5 = 0.7.
      const float length = size * render.lengthScale + speed * render.speedScale;
      // A diamond with its widest point near the head and a faded tail: a streak of light.
      vertex(p.position + dir * (length * 0.5f), rgba);
      vertex(p.position + dir * (length * 0.2f) + side * radius, rgba);
      vertex(p.position - dir * (length * 0.5f), Faded(rgba, 0.15f));
      vertex(p.position + dir * (length * 0.2f) - side * radius, rgba);
      triangle(0, 1, 2);
      triangle(0, 2, 3);
      break;
    }
  }
}

}  // namespace engine
