/*
 * Draws particle systems through the whole engine into an offscreen image and judges them by the
 * pixels. The fixture builds the render system and camera, Effect adds a motionless burst, and
 * Frame advances the engine one step and reads the picture back. AtWorld then turns a world
 * position into a pixel, which the tests compare with a tolerance. Since a burst is emitted during
 * the step that draws it, one Frame call after Effect is enough to see it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/HeadlessBackend.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/ShapeRenderer.hpp"

namespace engine {
namespace {

using RenderShape = ParticleSystem::RenderShape;

constexpr Rgba8 kBlack{0, 0, 0, 255};

std::string Describe(Rgba8 p) {
  return "(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + ")";
}

// Alpha is left out of the comparison. The tolerance applies to each colour channel separately,
// not to their sum.
bool Near(Rgba8 pixel, Rgba8 expected, int tolerance = 8) {
  return std::abs(pixel.r - expected.r) <= tolerance &&
         std::abs(pixel.g - expected.g) <= tolerance && std::abs(pixel.b - expected.b) <= tolerance;
}

// A 100x200 offscreen canvas seen by a camera 20 units tall over a black background: 10 pixels
// per world unit, the world origin at pixel (50, 100) counted from the bottom-left.
class ParticleDrawTest : public testing::Test {
 protected:
  ParticleDrawTest() {
    render_ =
        &engine_.AddSystem<RenderSystem>(std::make_unique<HeadlessBackend>(glm::vec2(100, 200)));
    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<Camera>();
    // The size is half the visible height: 10 gives 20 units over 200 pixels, hence 10 pixels per
    // unit.
    camera.SetOrthographicSize(10.0f);
    camera.SetBackgroundColor(Color::kBlack);
  }

  // One still particle system at `position`, bursting `count` particles at once; configured
  // before activation, as templates are.
  ParticleSystem& Effect(glm::vec3 position, int count,
                         const std::function<void(ParticleSystem&)>& configure = {}) {
    GameObject& object = GameObject::Create("Effect");
    object.transform().SetPosition(position);
    // Adding the component to an inactive object keeps the system from starting on its default
    // settings before the lines below have run.
    object.SetActive(false);
    auto& system = object.AddComponent<ParticleSystem>();
    // A fixed seed makes random birth positions the same on each run, so the pixel counts can be
    // compared with fixed limits.
    system.SetRandomSeed(1);
    system.main.startSpeed = 0.0f;
    system.main.startLifetime = 10.0f;
    system.main.startSize = 2.0f;
    // With no continuous rate the burst at time 0 is the only source, so the particle count is
    // known exactly.
    system.emission.rateOverTime = 0.0f;
    system.emission.bursts = {{0.0f, count, count, 1, 0.01f}};
    // Runs after the defaults so that a test can override them. The check is needed because
    // calling an empty std::function throws.
    if (configure) configure(system);
    object.SetActive(true);
    return system;
  }

  // The read is checked with EXPECT because ASSERT can only be used in functions that return void.
  PixelImage Frame(float dt = 1.0f / 60.0f) {
    engine_.RunFrames(1, dt);
    PixelImage image;
    EXPECT_TRUE(render_->Backend().ReadPixels(image));
    return image;
  }

  // The pixel at world (x, y).
  static Rgba8 AtWorld(const PixelImage& image, float x, float y) {
    // The cast drops the fraction. A coordinate of 0.05 lands on 50.5, the middle of pixel 50, so
    // a small rounding error cannot move the sample to a neighbour.
    const int px = static_cast<int>(50.0f + 10.0f * x);
    const int py = static_cast<int>(100.0f + 10.0f * y);
    // Image rows count from the top, so y is flipped. World (2, 3) is 70 across and 130 up, which
    // is row 200 - 1 - 130 = 69.
    return image.At(px, image.height - 1 - py);
  }

  static int LitPixels(const PixelImage& image) {
    int lit = 0;
    // A pixel within 8 of black on each channel sums to 24 at most, so whatever Near takes for
    // black by default is not counted as lit.
    for (const Rgba8& p : image.pixels) lit += (p.r + p.g + p.b) > 30 ? 1 : 0;
    return lit;
  }

  Engine engine_;
  RenderSystem* render_ = nullptr;
};

TEST_F(ParticleDrawTest, ABurstDrawsVisiblePixelsUntilCleared) {
  ParticleSystem& system = Effect({0, 0, 0}, 20, [](ParticleSystem& s) {
    s.shape.kind = ParticleShape::Kind::Circle;
    s.shape.radius = 2.0f;
    s.main.startColor = Color{1.0f, 0.8f, 0.2f, 1.0f};
  });
  const PixelImage burst = Frame();
  ASSERT_EQ(system.ParticleCount(), 20u) << "emitted in this frame, before it is drawn";
  // One disc of radius 10 pixels covers about 314, so the limit holds even if the discs overlap
  // heavily.
  EXPECT_GT(LitPixels(burst), 300) << "twenty 20-pixel discs around the origin";
  int litInside = 0;
  // Steps of 0.5 are exact in float, so both ends are included: 9 by 9 = 81 samples, of which more
  // than 20 must be lit.
  for (float x = -2.0f; x <= 2.0f; x += 0.5f) {
    for (float y = -2.0f; y <= 2.0f; y += 0.5f) {
      litInside += Near(AtWorld(burst, x, y), kBlack) ? 0 : 1;
    }
  }
  EXPECT_GT(litInside, 20) << "the discs cover the circle they were born in";
  EXPECT_TRUE(Near(AtWorld(burst, 0.0f, 8.0f), kBlack)) << "nothing far from the burst";

  // The burst is spent by now, so the next frame also shows that clearing does not set it off
  // again.
  system.Clear();
  EXPECT_EQ(LitPixels(Frame()), 0);
}

TEST_F(ParticleDrawTest, EveryShapeCoversItsCentreAndStaysInItsSize) {
  struct Case {
    RenderShape shape;
    BlendMode blend;
    int minCentre;  // green and blue at the centre; sparks fade towards their tail
    std::string what;
  };
  const std::vector<Case> cases = {
      {RenderShape::Circle, BlendMode::Alpha, 245, "circle"},
      {RenderShape::Square, BlendMode::Alpha, 245, "square"},
      {RenderShape::Star, BlendMode::Alpha, 245, "star"},
      {RenderShape::Spark, BlendMode::Additive, 100, "spark"},
      {RenderShape::Glow, BlendMode::Additive, 225, "glow"},
  };
  for (const Case& c : cases) {
    // The position differs in x and y, so swapped or mirrored axes would miss the centre. Cyan has
    // no red, which lets the red channel check the tint while green and blue check the coverage.
    ParticleSystem& system = Effect({2, 3, 0}, 1, [&](ParticleSystem& s) {
      s.render.shape = c.shape;
      s.render.blend = c.blend;
      s.main.startColor = Color::kCyan;
    });
    const PixelImage image = Frame();
    const Rgba8 centre = AtWorld(image, 2.0f, 3.0f);
    EXPECT_LE(centre.r, 10) << c.what << " centre " << Describe(centre);
    EXPECT_GE(centre.g, c.minCentre) << c.what << " centre " << Describe(centre);
    EXPECT_GE(centre.b, c.minCentre) << c.what << " centre " << Describe(centre);
    // Size 2: nothing beyond the particle's own reach (a still spark is 4 long along +x).
    EXPECT_TRUE(Near(AtWorld(image, 2.0f, 3.0f + 2.5f), kBlack)) << c.what;
    EXPECT_TRUE(Near(AtWorld(image, 2.0f - 2.5f, 3.0f), kBlack)) << c.what;
    EXPECT_GT(LitPixels(image), 20) << c.what;
    // Each case draws at the same place, so the previous particle has to be gone before the next
    // frame or it would show through.
    engine_.world().DestroyImmediate(system.gameObject());
  }
}

TEST_F(ParticleDrawTest, AGlowFadesFromItsCoreToItsRim) {
  Effect({0, 0, 0}, 1, [](ParticleSystem& s) {
    s.render.shape = RenderShape::Glow;
    s.render.blend = BlendMode::Additive;
    s.main.startSize = 6.0f;
  });
  const PixelImage image = Frame();
  // The radius is 3, so the samples lie near the centre, at half the radius and at about 93
  // percent of it. The particle is white on black, so one channel is enough to measure brightness.
  const int core = AtWorld(image, 0.05f, 0.05f).g;
  const int middle = AtWorld(image, 1.5f, 0.05f).g;
  const int rim = AtWorld(image, 2.8f, 0.05f).g;
  EXPECT_GT(core, 240);
  EXPECT_LT(middle, core);
  EXPECT_GT(middle, rim);
  EXPECT_LT(rim, 40);
}

TEST_F(ParticleDrawTest, SortingOrderPutsParticlesOverOrUnderOtherRenderers) {
  GameObject& block = GameObject::Create("Block");
  auto& shape = block.AddComponent<ShapeRenderer>();
  shape.SetSize({4, 4});
  shape.SetColor(Color::kRed);
  ParticleSystem& system =
      Effect({0, 0, 0}, 1, [](ParticleSystem& s) { s.main.startColor = Color::kBlue; });
  const Rgba8 red{255, 0, 0, 255}, blue{0, 0, 255, 255};

  // The block keeps its default order, which has to lie between -5 and 5 for both halves of the
  // test. The new order takes effect on a system that is already running.
  system.SetSortingOrder(5);
  const PixelImage over = Frame();
  EXPECT_TRUE(Near(AtWorld(over, 0.05f, 0.05f), blue)) << Describe(AtWorld(over, 0.05f, 0.05f));
  system.SetSortingOrder(-5);
  const PixelImage under = Frame();
  EXPECT_TRUE(Near(AtWorld(under, 0.05f, 0.05f), red)) << Describe(AtWorld(under, 0.05f, 0.05f));
}

TEST_F(ParticleDrawTest, TheRenderersMaterialShadesTheParticles) {
  ParticleSystem& system = Effect({0, 0, 0}, 1);  // white particles
  const std::shared_ptr<Material> own = system.InstanceMaterial();
  // White times green is green. Adding red emission below gives red plus green, which is yellow.
  own->SetBaseColor(Color{0.0f, 1.0f, 0.0f, 1.0f});
  const PixelImage tinted = Frame();
  EXPECT_TRUE(Near(AtWorld(tinted, 0.05f, 0.05f), {0, 255, 0, 255}))
      << "main colour " << Describe(AtWorld(tinted, 0.05f, 0.05f));
  // The pointer still refers to the material the renderer draws with, so the edit shows without
  // setting it again.
  own->SetEmissionColor(Color{1.0f, 0.0f, 0.0f, 1.0f});
  const PixelImage glowing = Frame();
  EXPECT_TRUE(Near(AtWorld(glowing, 0.05f, 0.05f), {255, 255, 0, 255}))
      << "plus emission " << Describe(AtWorld(glowing, 0.05f, 0.05f));
}

TEST_F(ParticleDrawTest, SizeAndColourFollowTheLifetimeCurves) {
  Effect({0, 0, 0}, 1, [](ParticleSystem& s) {
    s.main.startLifetime = 1.0f;
    s.main.startSize = 8.0f;
    s.sizeOverLifetime.enabled = true;
    s.sizeOverLifetime.size = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    s.colorOverLifetime.enabled = true;
    s.colorOverLifetime.color = Gradient({{Color::kRed, 0.0f}, {Color::kBlue, 1.0f}}, {});
  });
  // A step of 1/64 is exact in binary, so 48 steps add up to exactly 0.75. After one step the
  // colour has moved only about 4 of 255 towards blue, inside the tolerance of Near.
  const PixelImage young = Frame(1.0f / 64.0f);
  EXPECT_TRUE(Near(AtWorld(young, 3.0f, 0.05f), {255, 0, 0, 255}))
      << "radius 4 at birth, red " << Describe(AtWorld(young, 3.0f, 0.05f));
  engine_.RunFrames(47, 1.0f / 64.0f);  // age 0.75: radius 1, three quarters blue
  const PixelImage old = Frame(1.0f / 64.0f);
  EXPECT_TRUE(Near(AtWorld(old, 3.0f, 0.05f), kBlack)) << "shrunk below 3 units";
  const Rgba8 centre = AtWorld(old, 0.05f, 0.05f);
  // Three quarters of the way from red to blue is about 191 blue and 64 red, so both limits leave
  // room for one more step of ageing.
  EXPECT_GT(centre.b, 150) << Describe(centre);
  EXPECT_LT(centre.r, 100) << Describe(centre);
}

}  // namespace
}  // namespace engine
