/*
 * Checks when a shape's cached triangles are made again and whether their storage is reused. A
 * shared fixture supplies an engine with a headless renderer and a camera, and two parameterised
 * tests build on it. Both draw a shape, apply one change from a table, draw again and read the
 * mesh's build counter. The first then compares the kept vertices with those of a fresh shape
 * given the same settings, the second the address and capacity of the vertex storage. Counters are
 * read after frames have run, since drawing is what makes the triangles.
 */
#include "engine/render/ShapeRenderer.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/HeadlessBackend.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MaterialPropertyBlock.hpp"
#include "engine/render/RenderSystem.hpp"

namespace engine {
namespace {

// A 100x200 canvas, 10 pixels per world unit, the shape drawn every frame.
class ShapeMeshCache : public testing::Test {
 protected:
  // The orthographic size is half the visible height: 10 gives 20 world units over 200 pixels,
  // hence the 10 pixels per unit. The scaling cases depend on this ratio, because curves choose
  // their segments by on-screen size.
  ShapeMeshCache() {
    engine_.AddSystem<RenderSystem>(std::make_unique<HeadlessBackend>(glm::vec2(100, 200)));
    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<Camera>().SetOrthographicSize(10.0f);
  }

  ShapeRenderer& Make(ShapeRenderer::Kind kind) {
    auto& shape = GameObject::Create("Shape").AddComponent<ShapeRenderer>();
    shape.SetKind(kind);
    shape.SetSize({2.0f, 1.0f});
    shape.SetColor(Color::kRed);
    shape.SetPoints({{-1, -1}, {1, -1}, {0, 1}});
    return shape;
  }

  Engine engine_;
};

// One row of the first table: a shape of `kind` is drawn, `apply` runs, and a second build is
// expected only if `retessellates`. The name is also the key by which the test body recognises the
// outline case, so renaming that row breaks it.
struct Change {
  std::string name;
  ShapeRenderer::Kind kind;
  std::function<void(ShapeRenderer&)> apply;
  bool retessellates;
};

class ShapeMeshChanges : public ShapeMeshCache, public testing::WithParamInterface<Change> {};

// A change of what the triangles depend on makes them again, and the kept triangles are then
// those of a shape made with the new settings from the start; what the transform alone does
// (moving) reuses them.
TEST_P(ShapeMeshChanges, RetessellateExactlyWhenTheirInputsChange) {
  const Change& change = GetParam();
  ShapeRenderer& shape = Make(change.kind);
  // Two frames but one build: the first frame makes the triangles and the second has to reuse
  // them. With a single frame, a mesh rebuilt on every draw would go unnoticed.
  engine_.RunFrames(2);
  ASSERT_EQ(shape.Mesh().Builds(), 1u);
  ASSERT_FALSE(shape.Mesh().Empty());

  change.apply(shape);
  engine_.RunFrames(2);
  EXPECT_EQ(shape.Mesh().Builds(), change.retessellates ? 2u : 1u);

  // The same settings on a fresh shape, at the same place and scale.
  ShapeRenderer& fresh = Make(change.kind);
  // Needed although Make already took a kind: the "kind" case began as a rectangle and is a circle
  // by now.
  fresh.SetKind(shape.GetKind());
  fresh.SetSize(shape.Size());
  fresh.SetCornerRadius(shape.CornerRadius());
  fresh.SetSegments(shape.Segments());
  fresh.SetPoints(shape.Points());
  // The fill has to bring the colour along. In the "colour" case the fresh shape is still red from
  // Make, and its vertices must match blue ones.
  fresh.SetFill(shape.GetFill());
  fresh.SetSharedMaterial(shape.SharedMaterial());
  MaterialPropertyBlock block;
  shape.GetPropertyBlock(block);
  fresh.SetPropertyBlock(block);
  // Scale is copied, position is not. In the "moved" case one shape stands at (1, 2, 0) and the
  // other where it was created, yet their vertices must be equal, so the kept positions cannot
  // include the object's own.
  fresh.transform().SetLocalScale(shape.transform().LocalScale());
  // The outline has no getter: both get the same one when the change set one.
  if (change.name == "outline") fresh.SetOutline(0.2f, Color::kGreen);
  engine_.RunFrames(1);
  const auto kept = shape.Mesh().Vertices();
  const auto made = fresh.Mesh().Vertices();
  ASSERT_EQ(kept.size(), made.size());
  for (std::size_t i = 0; i < kept.size(); ++i) {
    EXPECT_EQ(kept[i].position, made[i].position) << "vertex " << i;
    EXPECT_EQ(kept[i].color, made[i].color) << "vertex " << i;
  }
}

// Three rows expect no rebuild: "nothing", "moved" and "rectangle scaled up". Each of the others
// alters something that the vertices are made from.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeMeshChanges,
    testing::Values(Change{"nothing", ShapeRenderer::Kind::Circle, [](ShapeRenderer&) {}, false},
                    Change{"moved", ShapeRenderer::Kind::Circle,
                           [](ShapeRenderer& s) {
                             s.transform().SetPosition({1, 2, 0});
                           },
                           false},
                    Change{"size", ShapeRenderer::Kind::Rectangle,
                           [](ShapeRenderer& s) {
                             s.SetSize({3.0f, 1.0f});
                           },
                           true},
                    Change{"colour", ShapeRenderer::Kind::Rectangle,
                           [](ShapeRenderer& s) { s.SetColor(Color::kBlue); }, true},
                    Change{"gradient", ShapeRenderer::Kind::Circle,
                           [](ShapeRenderer& s) {
                             s.SetFill(Fill::Linear(Color::kRed, Color::kBlue, {0, -1}, {0, 1}));
                           },
                           true},
                    Change{"kind", ShapeRenderer::Kind::Rectangle,
                           [](ShapeRenderer& s) { s.SetKind(ShapeRenderer::Kind::Circle); }, true},
                    Change{"corner radius", ShapeRenderer::Kind::RoundedRectangle,
                           [](ShapeRenderer& s) { s.SetCornerRadius(0.4f); }, true},
                    Change{"segments", ShapeRenderer::Kind::Circle,
                           [](ShapeRenderer& s) { s.SetSegments(5); }, true},
                    Change{"points", ShapeRenderer::Kind::Polygon,
                           [](ShapeRenderer& s) {
                             s.SetPoints({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
                           },
                           true},
                    Change{"outline", ShapeRenderer::Kind::Circle,
                           [](ShapeRenderer& s) { s.SetOutline(0.2f, Color::kGreen); }, true},
                    Change{"material colour", ShapeRenderer::Kind::Rectangle,
                           [](ShapeRenderer& s) {
                             s.InstanceMaterial()->SetBaseColor({0.5f, 0.5f, 0.5f, 1});
                           },
                           true},
                    Change{"property block", ShapeRenderer::Kind::Rectangle,
                           [](ShapeRenderer& s) {
                             MaterialPropertyBlock block;
                             block.SetColor(Material::kBaseColor, {1, 1, 1, 0.5f});
                             s.SetPropertyBlock(block);
                           },
                           true},
                    // Curves pick their segments by on-screen size: eight times larger needs more.
                    Change{"scaled up", ShapeRenderer::Kind::Circle,
                           [](ShapeRenderer& s) {
                             s.transform().SetLocalScale({8, 8, 1});
                           },
                           true},
                    // A rectangle has no curve: its triangles only scale.
                    Change{"rectangle scaled up", ShapeRenderer::Kind::Rectangle,
                           [](ShapeRenderer& s) {
                             // The kept vertices were made at scale 1 and the fresh ones at scale
                             // 8, so their equality also shows that the scale is not baked in.
                             s.transform().SetLocalScale({8, 8, 1});
                           },
                           false}),
    [](const testing::TestParamInfo<Change>& info) {
      std::string name = info.param.name;
      // GoogleTest allows only letters, digits and underscores in these names, so "corner radius"
      // becomes "corner_radius". Names must also stay unique within the table.
      for (char& c : name) c = c == ' ' ? '_' : c;
      return name;
    });

struct Growth {
  std::string name;
  ShapeRenderer::Kind kind;
  bool reservedAhead;  // ReserveMesh before the first draw, as a pool does for its copies
  std::function<void(ShapeRenderer&)> apply;
};

class ShapeMeshGrowth : public ShapeMeshCache, public testing::WithParamInterface<Growth> {};

// The kept storage is sized for the shape's largest form once (ahead of use or at its first
// tessellation), so growing curves, an outline or a new fill then reuse it: the vertex storage
// neither moves nor grows while the triangles are made again.
TEST_P(ShapeMeshGrowth, KeptStorageHoldsTheLargestFormFromTheStart) {
  const Growth& growth = GetParam();
  ShapeRenderer& shape = Make(growth.kind);
  if (growth.reservedAhead) {
    // Runs before `apply`, so the reservation cannot know which change is coming: in "rectangle
    // outlined" it has to leave room for an outline that has not been set yet.
    shape.ReserveMesh();
    ASSERT_GT(shape.Mesh().VertexCapacity(), 0u);
  }
  const std::size_t reserved = shape.Mesh().VertexCapacity();
  engine_.RunFrames(1);
  ASSERT_EQ(shape.Mesh().Builds(), 1u);
  // Held only to compare addresses. If a later build moved the vertices, this pointer would no
  // longer refer to them, so it must not be read through after that.
  const DrawVertex* storage = shape.Mesh().Vertices().data();
  const std::size_t capacity = shape.Mesh().VertexCapacity();
  if (growth.reservedAhead) {
    EXPECT_EQ(capacity, reserved);
  }
  const std::size_t before = shape.Mesh().VertexCount();

  growth.apply(shape);
  engine_.RunFrames(1);
  ASSERT_EQ(shape.Mesh().Builds(), 2u);
  // Unless the change really needs more vertices, unchanged storage would prove nothing.
  EXPECT_GT(shape.Mesh().VertexCount(), before);
  EXPECT_EQ(shape.Mesh().Vertices().data(), storage);
  EXPECT_EQ(shape.Mesh().VertexCapacity(), capacity);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeMeshGrowth,
    testing::Values(Growth{"circle scaled up", ShapeRenderer::Kind::Circle, false,
                           [](ShapeRenderer& s) {
                             s.transform().SetLocalScale({8, 8, 1});
                           }},
                    Growth{"circle scaled past the most segments", ShapeRenderer::Kind::Circle,
                           true,
                           [](ShapeRenderer& s) {
                             // The 2-unit width now covers 2 * 10 * 1000 = 20000 pixels. The
                             // segment count has to stop at its limit, or the storage reserved
                             // ahead would not be enough.
                             s.transform().SetLocalScale({1000, 1000, 1});
                           }},
                    Growth{"circle outlined", ShapeRenderer::Kind::Circle, true,
                           [](ShapeRenderer& s) { s.SetOutline(0.2f, Color::kGreen); }},
                    Growth{"rounded corners scaled up", ShapeRenderer::Kind::RoundedRectangle,
                           false,
                           [](ShapeRenderer& s) {
                             s.transform().SetLocalScale({50, 50, 1});
                           }},
                    Growth{"rectangle outlined", ShapeRenderer::Kind::Rectangle, true,
                           [](ShapeRenderer& s) { s.SetOutline(0.2f, Color::kGreen); }}),
    [](const testing::TestParamInfo<Growth>& info) {
      std::string name = info.param.name;
      for (char& c : name) c = c == ' ' ? '_' : c;
      return name;
    });

}  // namespace
}  // namespace engine
