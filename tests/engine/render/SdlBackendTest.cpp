#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/HeadlessBackend.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/ShapeRenderer.hpp"

namespace engine {
namespace {

constexpr Color kBackground{0.0f, 0.0f, 1.0f, 1.0f};
const Color kGround{0.2f, 0.6f, 0.2f, 1.0f};
// Translucent, so the kept image must hold blending over the ground, as the screen would.
const Color kBand{1.0f, 1.0f, 1.0f, 0.3f};

// The kept base image of a headless back end (SDL's software renderer, which has render
// targets): a 100x200 canvas, 10 pixels per world unit, world origin at output (50, 100). The
// field is a static ground with a translucent band over it; a moving red square sorts above.
class BaseImage : public testing::Test {
 public:
  explicit BaseImage(glm::vec2 output = {0, 0}) {
    render_ = &engine_.AddSystem<RenderSystem>(
        std::make_unique<HeadlessBackend>(glm::vec2(100, 200), output));
    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.transform().SetPosition({0, 0, -10});
    camera_ = &cameraObject.AddComponent<Camera>();
    camera_->SetOrthographicSize(10.0f);
    camera_->SetBackgroundColor(kBackground);
  }

  ShapeRenderer& Shape(glm::vec3 position, glm::vec2 size, const Color& color, int order,
                       bool isStatic) {
    GameObject& object = GameObject::Create("Shape");
    object.transform().SetPosition(position);
    auto& shape = object.AddComponent<ShapeRenderer>();
    shape.SetSize(size);
    shape.SetColor(color);
    shape.SetSortingOrder(order);
    shape.SetStatic(isStatic);
    return shape;
  }

 protected:
  void BuildField() {
    ground_ = &Shape({0, 0, 0}, {8, 16}, kGround, 0, true);
    band_ = &Shape({0, -2, 0}, {8, 2}, kBand, 1, true);
    mover_ = &Shape({-3, 5, 0}, {1, 1}, Color::kRed, 5, false);
  }

  PixelImage Frame() {
    engine_.RunFrames(1);
    PixelImage image;
    EXPECT_TRUE(render_->Backend().ReadPixels(image));
    return image;
  }
  const RenderBackend& Backend() const { return render_->Backend(); }

  Engine engine_;
  RenderSystem* render_ = nullptr;
  Camera* camera_ = nullptr;
  ShapeRenderer* ground_ = nullptr;
  ShapeRenderer* band_ = nullptr;
  ShapeRenderer* mover_ = nullptr;
};

std::string Describe(Rgba8 p) {
  return "(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + "," +
         std::to_string(p.a) + ")";
}

// The first pixel where two frames differ, or "" when they are the same.
std::string FirstDifference(const PixelImage& a, const PixelImage& b) {
  if (a.width != b.width || a.height != b.height) return "sizes differ";
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      if (!(a.At(x, y) == b.At(x, y))) {
        return "at (" + std::to_string(x) + "," + std::to_string(y) + "): " + Describe(a.At(x, y)) +
               " vs " + Describe(b.At(x, y));
      }
    }
  }
  return "";
}

TEST_F(BaseImage, AnUnchangedFieldIsDrawnOnceAndCopiedAfterwardsWithTheSamePixels) {
  BuildField();
  const PixelImage direct = Frame();  // new content: drawn directly
  EXPECT_FALSE(Backend().LastFrameCopiedBase());
  EXPECT_EQ(Backend().BaseImageBuilds(), 0u);
  EXPECT_EQ(render_->LastFrame().renderersInBase, 2);
  const PixelImage baked = Frame();  // the same again: drawn into the image, then copied
  EXPECT_EQ(Backend().BaseImageBuilds(), 1u);
  EXPECT_TRUE(Backend().LastFrameCopiedBase());
  EXPECT_EQ(FirstDifference(direct, baked), "");
  // What moves does not touch the image; the picture follows it.
  mover_->transform().SetPosition({2, 5, 0});
  for (int i = 0; i < 3; ++i) {
    const PixelImage moved = Frame();
    EXPECT_TRUE(Backend().LastFrameCopiedBase());
    EXPECT_EQ(moved.At(70, 50), (Rgba8{255, 0, 0, 255})) << Describe(moved.At(70, 50));
    EXPECT_EQ(moved.At(20, 50), direct.At(30, 50));  // where the square was: ground again
  }
  EXPECT_EQ(Backend().BaseImageBuilds(), 1u);
}

// Every change to what the image holds shows at once (drawn directly that frame), and the image
// is made again from the next frame, giving the same pixels as the direct drawing.
struct FieldChange {
  const char* name;
  std::function<void(BaseImage&, ShapeRenderer& ground, ShapeRenderer& band, Camera& camera)> apply;
};

class BaseImageChange : public BaseImage, public testing::WithParamInterface<FieldChange> {};

TEST_P(BaseImageChange, IsDrawnAtOnceAndTheImageIsMadeAgain) {
  BuildField();
  Frame();
  const PixelImage before = Frame();
  ASSERT_EQ(Backend().BaseImageBuilds(), 1u);
  ASSERT_TRUE(Backend().LastFrameCopiedBase());

  GetParam().apply(*this, *ground_, *band_, *camera_);
  const PixelImage changed = Frame();
  EXPECT_FALSE(Backend().LastFrameCopiedBase());
  EXPECT_NE(FirstDifference(before, changed), "") << "the change does not show";
  const PixelImage copied = Frame();
  EXPECT_TRUE(Backend().LastFrameCopiedBase());
  EXPECT_EQ(Backend().BaseImageBuilds(), 2u);
  EXPECT_EQ(FirstDifference(changed, copied), "");
}

INSTANTIATE_TEST_SUITE_P(
    WhatTheFieldHolds, BaseImageChange,
    testing::Values(
        FieldChange{"GroundColour",
                    [](BaseImage&, ShapeRenderer& ground, ShapeRenderer&, Camera&) {
                      ground.SetColor({0.6f, 0.3f, 0.1f, 1.0f});
                    }},
        FieldChange{"BandMoved",
                    [](BaseImage&, ShapeRenderer&, ShapeRenderer& band, Camera&) {
                      band.transform().SetPosition({0, 3, 0});
                    }},
        FieldChange{"BandHidden", [](BaseImage&, ShapeRenderer&, ShapeRenderer& band,
                                     Camera&) { band.SetVisible(false); }},
        FieldChange{"StaticShapeAdded",
                    [](BaseImage& test, ShapeRenderer&, ShapeRenderer&, Camera&) {
                      test.Shape({2, 2, 0}, {1, 1}, Color::kYellow, 2, true);
                    }},
        FieldChange{"CameraMoved",  // a reserved strip moving the field, a shake
                    [](BaseImage&, ShapeRenderer&, ShapeRenderer&, Camera& camera) {
                      camera.transform().SetPosition({0, 1.5f, -10});
                    }},
        FieldChange{"CameraZoomed", [](BaseImage&, ShapeRenderer&, ShapeRenderer&,
                                       Camera& camera) { camera.SetOrthographicSize(12.0f); }},
        FieldChange{"Background", [](BaseImage&, ShapeRenderer&, ShapeRenderer&,
                                     Camera& camera) { camera.SetBackgroundColor(Color::kBlack); }},
        FieldChange{"BandNoLongerStatic",
                    [](BaseImage&, ShapeRenderer&, ShapeRenderer& band, Camera&) {
                      // It leaves the image for the camera's list, still over the ground.
                      band.SetStatic(false);
                      band.SetColor({1.0f, 0.0f, 0.0f, 0.3f});
                    }}),
    [](const testing::TestParamInfo<FieldChange>& info) { return std::string(info.param.name); });

// Only static renderers that sort before everything moving go into the image; one that sorts
// between moving ones stays in the camera's list, so what is drawn on top does not change.
struct OrderCase {
  const char* name;
  int lowerOrder;      // static, created first
  int movingOrder;     // moving, created second
  int upperOrder;      // static, created last
  int inBase;          // static renderers in the image
  Rgba8 whereAllMeet;  // output (50, 100), covered by all three
};

class BaseImageOrder : public BaseImage, public testing::WithParamInterface<OrderCase> {};

TEST_P(BaseImageOrder, WhatSortsAroundTheImageStaysInOrder) {
  const OrderCase& c = GetParam();
  Shape({0, 0, 0}, {6, 6}, Color::kGreen, c.lowerOrder, true);
  Shape({0, 0, 0}, {4, 4}, Color::kRed, c.movingOrder, false);
  Shape({0, 0, 0}, {2, 2}, Color::kWhite, c.upperOrder, true);
  Frame();
  const PixelImage image = Frame();
  EXPECT_EQ(render_->LastFrame().renderersInBase, c.inBase);
  EXPECT_EQ(Backend().LastFrameCopiedBase(), c.inBase > 0);
  EXPECT_EQ(image.At(50, 100), c.whereAllMeet) << Describe(image.At(50, 100));
  // Outside the moving square only the lower static one shows.
  EXPECT_EQ(image.At(50 - 25, 100), (Rgba8{0, 255, 0, 255})) << Describe(image.At(25, 100));
}

INSTANTIATE_TEST_SUITE_P(
    AroundTheImage, BaseImageOrder,
    testing::Values(
        // The upper static one sorts after the moving one: drawn live, on top.
        OrderCase{"StaticAboveMovingStaysLive", 0, 1, 2, 1, {255, 255, 255, 255}},
        // Both static ones sort first: both in the image, the moving one on top.
        OrderCase{"BothStaticBelow", 0, 3, 2, 2, {255, 0, 0, 255}},
        // Same order as the moving one and created after it: drawn after it, so not in the image.
        OrderCase{"TieCreatedLaterStaysLive", 0, 1, 1, 1, {255, 255, 255, 255}},
        // Same order and created before it: sorts before it, into the image.
        OrderCase{"TieCreatedEarlierIsKept", 1, 1, 0, 2, {255, 0, 0, 255}},
        // Nothing static sorts first: no image at all.
        OrderCase{"MovingBelowEverything", 1, 0, 2, 0, {255, 255, 255, 255}}),
    [](const testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

class LetterboxedBaseImage : public BaseImage {
 protected:
  LetterboxedBaseImage() : BaseImage({400, 200}) {}
};

TEST_F(LetterboxedBaseImage, TheCopyKeepsTheBarsBlack) {
  // The canvas is 100x200 scaled 1: centred at x 150..250 with black bars either side.
  BuildField();
  const PixelImage direct = Frame();
  const PixelImage copied = Frame();
  ASSERT_TRUE(Backend().LastFrameCopiedBase());
  EXPECT_EQ(copied.At(20, 100), (Rgba8{0, 0, 0, 255})) << Describe(copied.At(20, 100));
  EXPECT_EQ(copied.At(380, 100), (Rgba8{0, 0, 0, 255})) << Describe(copied.At(380, 100));
  EXPECT_EQ(FirstDifference(direct, copied), "");
}

}  // namespace
}  // namespace engine
