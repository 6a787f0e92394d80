/*
 * Builds the playing field of a level under one root: spawn points, side walls, ledges, the base
 * with its rampart and health bar, and the rope. FieldShape supplies what differs between fields,
 * while sizes and drawing orders common to them are the constants here. Colliders and drawn pieces
 * are sized separately, so the stone can reach past the part that physics uses. Most pieces are
 * placed in field coordinates, and children of turned or shifted parents undo that parent's
 * offset. BuildBarrelCounter is separate from Build and makes an interface plate under whatever
 * parent it is given.
 */
#include "scenes/DefenceField.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "combat/Wall.hpp"
#include "enemies/BarrelCounter.hpp"
#include "enemies/BaseHealthBar.hpp"
#include "enemies/BaseManager.hpp"
#include "enemies/BoneController.hpp"
#include "enemies/EdgeColliderController.hpp"
#include "enemies/EnemySpawner.hpp"
#include "enemies/RopeController.hpp"
#include "enemies/RopeTrigger.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/DistanceJoint2D.hpp"
#include "engine/physics/EdgeCollider2D.hpp"
#include "engine/physics/PolygonCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/Fill.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/render/TextRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "scenes/BrickWall.hpp"
#include "scenes/FieldLayout.hpp"
#include "scenes/RopeStrand.hpp"

namespace {

using engine::Color;
using engine::GameObject;

// Thick enough that a bullet at 60 units per second (1.2 units per 0.02 s step) cannot pass a wall
// between two steps; all but its inner face lies outside the camera's view.
constexpr float kWallThickness = 2.4f;
// BuildWall centres the collider at y = 1, so it spans -11 to 13.
// CombatTemplates::kBulletParkHeight counts on that top of 13, so the two must change together.
constexpr float kWallHeight = 24.0f;
// The drawn walls reach past the collider, to the edge of the widest view (tablets) and past the
// top of the tallest one.
constexpr float kWallDrawnWidth = 3.2f;
constexpr float kWallDrawnBottom = -11.0f;
constexpr float kWallDrawnTop = 18.0f;
constexpr float kBaseThickness = 0.4f;
constexpr float kRampartBottom = -10.6f;
constexpr float kRopeAnchorBead = 0.46f;
constexpr float kBoneBead = 0.3f;
// Light bones: a rope of seven, for example, has a mass of 0.35 in all, its two fixed ends
// included.
constexpr float kBoneMass = 0.05f;
constexpr float kRopeStiffnessHz = 11.0f;
constexpr float kRopeDamping = 0.7f;
constexpr float kRopeRangeDepth = 2.6f;
constexpr float kPostWidth = 0.24f;
constexpr int kPostOrder = 3;
constexpr int kWallOrder = 4;
constexpr int kRopeOrder = 6;
// Above the cannon and its stacked parts, so the base's health stays readable wherever it is.
constexpr int kBarOrder = 26;

const Color kBarBack{0.05f, 0.05f, 0.07f, 0.92f};
const Color kBarFill{0.36f, 0.88f, 0.42f, 1.0f};
const Color kBarFillDark{0.16f, 0.60f, 0.26f, 1.0f};
const Color kIron{0.20f, 0.21f, 0.24f, 1.0f};
const Color kIronLight{0.55f, 0.57f, 0.62f, 1.0f};

engine::ShapeRenderer& Shape(GameObject& object, engine::ShapeRenderer::Kind kind, glm::vec2 size,
                             int order) {
  auto& shape = object.AddComponent<engine::ShapeRenderer>();
  shape.SetKind(kind);
  shape.SetSize(size);
  shape.SetSortingOrder(order);
  return shape;
}

// The x positions come from the given shape but the height from the current FieldLayout, so the
// right layout has to be current before Build is called. One point is made per x, in the same
// order, and an empty list leaves the spawner without points.
void BuildSpawner(engine::Transform& root, const FieldShape& shape) {
  GameObject& object = GameObject::Create("EnemySpawner", &root);
  auto& spawner = object.AddComponent<EnemySpawner>();
  spawner.randomOffset = shape.randomOffset;
  const float height = FieldLayout::Current().spawnHeight;
  for (std::size_t i = 0; i < shape.spawnXs.size(); ++i) {
    GameObject& point = GameObject::Create("SpawnPoint" + std::to_string(i), &object.transform());
    point.transform().SetPosition({shape.spawnXs[i], height, 0.0f});
    spawner.spawnPoints.emplace_back(point);
  }
}

// A wall whose parent's forward axis points into the field (the ricochet normal); the wall itself
// is turned back so its collider and shape stay upright in the field's plane.
void BuildWall(engine::Transform& root, const char* name, float side, const FieldShape& shape) {
  // The side is -1 for the left wall and 1 for the right. The collider's centre lies half its
  // thickness, 1.2, beyond the field's edge, so its inner face is exactly on that edge.
  GameObject& pivot = GameObject::Create(std::string(name) + "Normal", &root);
  pivot.transform().SetPosition(
      {side * (DefenceField::kFieldHalfWidth + 0.5f * kWallThickness), 1.0f, 0.0f});
  // On the right wall the pivot turns by -90 degrees and the wall inside it by +90, which cancel
  // out; on the left the signs swap. Changing one angle without the other would turn the collider
  // out of the field's plane.
  pivot.transform().SetEulerAngles({0.0f, -side * 90.0f, 0.0f});
  GameObject& wall = GameObject::Create(name, &pivot.transform());
  wall.transform().SetLocalEulerAngles({0.0f, side * 90.0f, 0.0f});
  wall.AddComponent<engine::BoxCollider2D>(glm::vec2{kWallThickness, kWallHeight})
      .SetFriction(0.1f);
  wall.AddComponent<Wall>();

  // The drawn wall hangs on the root, not on the turned pivot, so it needs no turning back. Its
  // centre is half of its own width beyond the edge, so the drawn inner face meets the collider's
  // although the masonry is wider. It spans -11 to 18, centred at 3.5.
  GameObject& masonry = GameObject::Create("Masonry", &root);
  masonry.transform().SetPosition({side * (DefenceField::kFieldHalfWidth + 0.5f * kWallDrawnWidth),
                                   0.5f * (kWallDrawnBottom + kWallDrawnTop), 0.2f});
  auto& bricks = masonry.AddComponent<BrickWall>();
  bricks.look = shape.wallStone;
  bricks.size = {kWallDrawnWidth, kWallDrawnTop - kWallDrawnBottom};
  // The lit side is the one facing the field: left on the right wall, right on the left wall.
  bricks.litSide = -side;
  bricks.SetSortingOrder(kWallOrder);
  bricks.SetStatic(true);
}

// A ledge: a static stone shelf on the obstacle layer, so barrels roll off it and nothing else
// notices it.
void BuildLedge(engine::Transform& root, int index, const std::vector<glm::vec2>& outline,
                const FieldShape& shape) {
  GameObject& ledge = GameObject::Create("Ledge" + std::to_string(index), &root);
  ledge.SetLayer(DefenceField::kObstacleLayer);
  // The outline serves as both the collider and the drawn shape, and the object stays at the
  // root's origin, so the points are in the root's coordinates. Friction is far below the rope's
  // 0.6, which lets things slide off a ledge.
  ledge.AddComponent<engine::PolygonCollider2D>(outline).SetFriction(0.05f);
  auto& stone = ledge.AddComponent<engine::ShapeRenderer>();
  stone.SetKind(engine::ShapeRenderer::Kind::Polygon);
  stone.SetPoints(outline);
  // The search starts from the first point, so the outline must not be empty. Its result makes the
  // gradient fit the ledge: for points between y = 1 and y = 2 the dark stone is at 1 and the
  // light at 2.
  float top = outline.front().y;
  float bottom = top;
  for (const glm::vec2& p : outline) {
    top = std::max(top, p.y);
    bottom = std::min(bottom, p.y);
  }
  stone.SetFill(engine::Fill::Linear(shape.wallStone.brickDark, shape.wallStone.brickLight,
                                     {0.0f, bottom}, {0.0f, top}));
  stone.SetOutline(0.06f, shape.wallStone.mortar);
  stone.SetSortingOrder(kWallOrder + 1);
  stone.SetStatic(true);
}

// Returns the object rather than the text, so a caller that wants to change the words fetches the
// TextRenderer from it.
GameObject& WorldText(engine::Transform& parent, float size, int order) {
  GameObject& label = GameObject::Create("Text", &parent);
  auto& text = label.AddComponent<engine::TextRenderer>();
  text.SetSize(size);
  text.SetBold(true);
  text.SetColor(Color::kWhite);
  text.SetSortingOrder(order);
  return label;
}

void BuildBase(engine::Transform& root, const FieldShape& shape) {
  GameObject& object = GameObject::Create("Base", &root);
  object.transform().SetPosition({0.0f, DefenceField::kBaseHeight, 0.0f});
  // A trigger reports what reaches the base line without blocking it. It is as wide as the field
  // between the side walls.
  object
      .AddComponent<engine::BoxCollider2D>(
          glm::vec2{2.0f * DefenceField::kFieldHalfWidth, kBaseThickness})
      .SetTrigger(true);

  // The rampart: a battlemented wall across the bottom whose walkway is the base line; the
  // cannon rolls along in front of it.
  constexpr float kRampartWidth = 2.0f * (DefenceField::kFieldHalfWidth + kWallDrawnWidth);
  // The wall's top edge is 0.05 above the base line and its bottom is fixed, so the height follows
  // kBaseHeight. A base line at -7, for instance, would give -7 + 0.05 + 10.6 = 3.65.
  const float rampartHeight = DefenceField::kBaseHeight + 0.05f - kRampartBottom;
  GameObject& rampart = GameObject::Create("Rampart", &object.transform());
  // The rampart is a child of the base, so subtracting kBaseHeight turns a height in the field
  // into one relative to that parent. The towers below do the same.
  rampart.transform().SetLocalPosition(
      {0.0f, kRampartBottom + 0.5f * rampartHeight - DefenceField::kBaseHeight, 0.2f});
  auto& wall = rampart.AddComponent<BrickWall>();
  wall.look = shape.baseStone;
  wall.size = {kRampartWidth, rampartHeight};
  wall.merlonSize = {0.55f, 0.32f};
  wall.merlonPitch = 1.0f;
  wall.SetSortingOrder(kWallOrder);
  wall.SetStatic(true);
  // Corner towers where the rampart meets the side walls.
  for (const float side : {-1.0f, 1.0f}) {
    GameObject& tower = GameObject::Create("Tower", &object.transform());
    // A tower starts at the same bottom as the rampart and rises 0.9 higher, so its centre has to
    // be worked out from its own height.
    const float towerHeight = rampartHeight + 0.9f;
    tower.transform().SetLocalPosition(
        {side * (DefenceField::kFieldHalfWidth + 0.55f),
         kRampartBottom + 0.5f * towerHeight - DefenceField::kBaseHeight, 0.1f});
    auto& block = tower.AddComponent<BrickWall>();
    block.look = shape.baseStone;
    // The look was copied by the line above, so the smaller bricks here do not change those of the
    // rampart.
    block.look.brickSize = {0.55f, 0.3f};
    block.size = {1.5f, towerHeight};
    block.merlonSize = {0.36f, 0.3f};
    block.merlonPitch = 0.57f;
    block.litSide = -side;
    block.SetSortingOrder(kWallOrder + 1);
    block.SetStatic(true);
  }

  // The walkway is the health bar: a dark slot across the field, its fill shrinking towards the
  // left end as the base loses points, and the number in a shield at that end.
  constexpr float kBarWidth = 2.0f * DefenceField::kFieldHalfWidth - 1.6f;
  constexpr float kBarHeight = 0.2f;
  GameObject& barRoot = GameObject::Create("HealthBar", &object.transform());
  // Moved to the right to make room for the shield, which hangs beyond the bar's left end.
  barRoot.transform().SetLocalPosition({0.3f, 0.0f, 0.0f});
  auto& bar = barRoot.AddComponent<BaseHealthBar>();
  auto& back = Shape(GameObject::Create("Back", &barRoot.transform()),
                     engine::ShapeRenderer::Kind::RoundedRectangle,
                     {kBarWidth + 0.14f, kBarHeight + 0.14f}, kBarOrder);
  back.SetCornerRadius(0.17f);
  back.SetColor(kBarBack);
  GameObject& fillPivot = GameObject::Create("Fill", &barRoot.transform());
  // The pivot sits at the bar's left end and the shape half a width to the right of it. Scaling
  // the pivot along x therefore keeps the left end in place: at 0.5 the fill ends in the middle of
  // the slot.
  fillPivot.transform().SetLocalPosition({-0.5f * kBarWidth, 0.0f, 0.0f});
  GameObject& fillShape = GameObject::Create("Shape", &fillPivot.transform());
  fillShape.transform().SetLocalPosition({0.5f * kBarWidth, 0.0f, 0.0f});
  auto& fill = Shape(fillShape, engine::ShapeRenderer::Kind::Rectangle, {kBarWidth, kBarHeight},
                     kBarOrder + 1);
  fill.SetFill(engine::Fill::Linear(kBarFillDark, kBarFill, {0.0f, -0.5f * kBarHeight},
                                    {0.0f, 0.5f * kBarHeight}));
  // The bar component gets the pivot, not the shape; scaling the shape itself would shrink the
  // fill towards its centre.
  bar.bar = &fillPivot;
  GameObject& badge = GameObject::Create("Badge", &barRoot.transform());
  // Wide enough for three digits.
  badge.transform().SetLocalPosition({-0.5f * kBarWidth - 0.46f, 0.05f, 0.0f});
  // The bar's layers stack up from 26: the slot, the fill at 27, this shield at 28 and the number
  // at 29.
  auto& shield = Shape(badge, engine::ShapeRenderer::Kind::Polygon, {1.0f, 0.8f}, kBarOrder + 2);
  shield.SetPoints(
      {{-0.48f, 0.34f}, {0.48f, 0.34f}, {0.48f, -0.05f}, {0.0f, -0.44f}, {-0.48f, -0.05f}});
  shield.SetFill(engine::Fill::Linear(kBarFillDark, kBarFill, {0.0f, -0.42f}, {0.0f, 0.34f}));
  shield.SetOutline(0.06f, kBarBack);
  bar.healthText =
      WorldText(badge.transform(), 0.30f, kBarOrder + 3).GetComponent<engine::TextRenderer>();
  // Last, so that its wake finds the bar even outside a construction scope.
  object.AddComponent<BaseManager>();
}

// Builds one link of the rope and returns its body, which BuildRope needs to join the next link to
// it. The position is given in field coordinates and set as a world position, because the rope
// object that holds the bones is itself turned.
engine::Rigidbody2D& BuildBone(engine::Transform& rope, int index, glm::vec2 at, bool anchor) {
  GameObject& bone = GameObject::Create("Bone" + std::to_string(index), &rope);
  bone.SetLayer(DefenceField::kRopeBoneLayer);
  bone.transform().SetPosition({at.x, at.y, 0.0f});
  auto& body = bone.AddComponent<engine::Rigidbody2D>();
  // The two end bones are static and hold the rope up; the ones between them move freely within
  // their joints.
  body.SetType(anchor ? engine::Rigidbody2D::BodyType::Static
                      : engine::Rigidbody2D::BodyType::Dynamic);
  body.SetMass(kBoneMass);
  // The rope starts with BoneController's gravity for an empty rope, so both classes use one value
  // for that state.
  body.SetGravityScale(BoneController::kEmptyGravity);
  body.SetLinearDrag(1.0f);
  body.SetFixedRotation(true);
  // A body without area gets no mass from the engine; a trigger bead gives the bone its mass
  // and touches nothing physically.
  bone.AddComponent<engine::CircleCollider2D>(0.5f * kBoneBead).SetTrigger(true);
  // Anchors get this controller too, so every entry in the rope's bone list has one.
  bone.AddComponent<BoneController>();
  if (anchor) {
    // An iron ring the rope is tied to.
    auto& ring = Shape(bone, engine::ShapeRenderer::Kind::Circle,
                       {kRopeAnchorBead, kRopeAnchorBead}, kRopeOrder + 1);
    ring.SetFill(engine::Fill::Radial(kIronLight, kIron, {-0.06f, 0.06f}, 0.25f));
    ring.SetOutline(0.05f, Color{0.06f, 0.06f, 0.08f, 1.0f});
  }
  return body;
}

// What holds a rope end: a bracket bolted into the wall, or a post standing on the rampart.
void BuildPost(engine::Transform& root, glm::vec2 anchor, const FieldShape& shape) {
  GameObject& post = GameObject::Create("RopePost", &root);
  // An end less than 0.5 from a side wall, or beyond it, gets a bracket; others get a post. With a
  // half width of 5.4 the limit is 4.9, so an anchor at x = 5.1 hangs on the wall and one at 4.6
  // stands on a post.
  const bool onWall = std::abs(anchor.x) > DefenceField::kFieldHalfWidth - 0.5f;
  if (onWall) {
    const float side = anchor.x > 0.0f ? 1.0f : -1.0f;
    // The bracket is placed at the wall's face rather than at the anchor's own x, so it sits flush
    // wherever in that half unit the rope ends.
    post.transform().SetPosition({side * (DefenceField::kFieldHalfWidth + 0.05f), anchor.y, 0.0f});
    auto& plate =
        Shape(post, engine::ShapeRenderer::Kind::RoundedRectangle, {0.5f, 0.8f}, kRopeOrder - 1);
    plate.SetCornerRadius(0.08f);
    plate.SetFill(engine::Fill::Linear(kIron, kIronLight, {-0.25f, 0.0f}, {0.25f, 0.0f}));
    plate.SetOutline(0.04f, Color{0.06f, 0.06f, 0.08f, 1.0f});
    plate.SetStatic(true);
    return;
  }
  // The post runs from 0.3 above the base line to 0.35 above the anchor. For an anchor 3 units
  // above the base line that is a height of 3.05. The anchor has to be above the base line, or the
  // height would not be positive.
  const float bottom = DefenceField::kBaseHeight + 0.3f;
  const float height = anchor.y + 0.35f - bottom;
  post.transform().SetPosition({anchor.x, bottom + 0.5f * height, 0.3f});
  auto& pole =
      Shape(post, engine::ShapeRenderer::Kind::Rectangle, {kPostWidth, height}, kPostOrder);
  pole.SetFill(engine::Fill::Linear(shape.postDark, shape.post, {-0.5f * kPostWidth, 0.0f},
                                    {0.5f * kPostWidth, 0.0f}));
  pole.SetOutline(0.03f, shape.postDark);
  pole.SetStatic(true);
  GameObject& cap = GameObject::Create("Cap", &post.transform());
  // The cap is centred on the pole's top end and the foot on its lower end, half the height up and
  // down from the post's centre.
  cap.transform().SetLocalPosition({0.0f, 0.5f * height, 0.0f});
  auto& top = Shape(cap, engine::ShapeRenderer::Kind::RoundedRectangle, {0.4f, 0.18f}, kPostOrder);
  top.SetCornerRadius(0.06f);
  top.SetColor(shape.postDark);
  top.SetStatic(true);
  // The post's foot on the walkway.
  GameObject& foot = GameObject::Create("Foot", &post.transform());
  foot.transform().SetLocalPosition({0.0f, -0.5f * height, 0.0f});
  auto& sole =
      Shape(foot, engine::ShapeRenderer::Kind::RoundedRectangle, {0.46f, 0.2f}, kPostOrder);
  sole.SetColor(shape.postDark);
  sole.SetStatic(true);
}

// Builds the posts, then a chain of bones from the left anchor to the right one, each joined to
// the bone before it. After that come the collider that carries weight on the rope and the trigger
// band around it. RopeController and RopeStrand receive the same bones.
void BuildRope(engine::Transform& root, const FieldShape& shape) {
  const glm::vec2 a = shape.ropeLeft;
  const glm::vec2 b = shape.ropeRight;
  const glm::vec2 middle = 0.5f * (a + b);

  BuildPost(root, a, shape);
  BuildPost(root, b, shape);

  GameObject& object = GameObject::Create("Rope", &root);
  object.transform().SetPosition({middle.x, middle.y, 0.0f});
  // Placed and turned before any child exists, because moving the parent later would carry the
  // bones along with it.
  object.transform().SetEulerAngles({0.0f, 0.0f, -90.0f});
  auto& rope = object.AddComponent<RopeController>();
  auto& strand = object.AddComponent<RopeStrand>();
  strand.cord = shape.ropeCord;
  strand.core = shape.ropeCore;
  strand.SetSortingOrder(kRopeOrder);

  engine::Rigidbody2D* previous = nullptr;
  // Three is the least that gives two fixed ends and one bone free to sag. It also keeps the
  // divisor n - 1 below from being zero.
  const int n = std::max(shape.ropeBones, 3);
  for (int i = 0; i < n; ++i) {
    // Spaces the bones evenly from one anchor to the other. Five bones get t = 0, 0.25, 0.5, 0.75
    // and 1, and the first and last become the anchors.
    const float t = static_cast<float>(i) / static_cast<float>(n - 1);
    engine::Rigidbody2D& body =
        BuildBone(object.transform(), i, a + t * (b - a), i == 0 || i == n - 1);
    // The first bone has nothing to its left, so n bones get n - 1 joints. Each joint sits on the
    // newer bone and points back to the previous one.
    if (previous != nullptr) {
      auto& joint = body.gameObject().AddComponent<engine::DistanceJoint2D>();
      joint.connectedBody = previous;
      // A frequency makes the joint a spring instead of a stiff rod. With damping below 1 the rope
      // gives under a load and swings a little before it settles.
      joint.frequencyHz = kRopeStiffnessHz;
      joint.dampingRatio = kRopeDamping;
    }
    // Both lists are filled in the same order, left to right, so the drawn cord runs through the
    // very bones the controller handles.
    rope.bones.emplace_back(body.gameObject());
    strand.bones.emplace_back(body.gameObject());
    previous = &body;
  }

  // Turned back to the field's frame; the controller places it at rope set-up.
  GameObject& edge = GameObject::Create("EdgeCollider", &object.transform());
  // On the ledges' layer, not the bones' one. The bones' beads are triggers and hold nothing, so
  // this edge is the part of the rope that can be rested on.
  edge.SetLayer(DefenceField::kObstacleLayer);
  edge.transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
  // No shape until the rope hands it the bones' points on its first frame.
  auto& collider = edge.AddComponent<engine::EdgeCollider2D>(std::vector<glm::vec2>{});
  collider.SetFriction(0.6f);
  edge.AddComponent<EdgeColliderController>();

  // The range: a band over the rope's span, deep enough to hold the rope at its heaviest sag.
  GameObject& range = GameObject::Create("RopeTrigger", &object.transform());
  range.SetLayer(DefenceField::kObstacleLayer);
  // Clears the turn inherited from the rope and moves the object to the world origin, so the
  // polygon's points below can be written directly in field coordinates.
  range.transform().SetEulerAngles({0.0f, 0.0f, 0.0f});
  range.transform().SetPosition({0.0f, 0.0f, 0.0f});
  // The band runs from 0.8 above each anchor to 2.6 below it, 3.4 deep in all. Each end follows
  // its own anchor, so a rope with ends at different heights gets a slanted band. The points go
  // round the outline in order, as a polygon needs.
  range
      .AddComponent<engine::PolygonCollider2D>(std::vector<glm::vec2>{
          {a.x, a.y + 0.8f},
          {b.x, b.y + 0.8f},
          {b.x, b.y - kRopeRangeDepth},
          {a.x, a.y - kRopeRangeDepth},
      })
      .SetTrigger(true);
  range.AddComponent<RopeTrigger>();
}

}  // namespace

// The field with FieldShape's default values.
void DefenceField::Build(engine::Transform& levelRoot) {
  Build(levelRoot, FieldShape{});
}

// The steps do not use each other's objects, only the shared root and shape. The shape is needed
// only during this call for the positions and sizes worked out here.
void DefenceField::Build(engine::Transform& levelRoot, const FieldShape& shape) {
  BuildSpawner(levelRoot, shape);
  BuildWall(levelRoot, "LeftWall", -1.0f, shape);
  BuildWall(levelRoot, "RightWall", 1.0f, shape);
  for (std::size_t i = 0; i < shape.ledges.size(); ++i) {
    BuildLedge(levelRoot, static_cast<int>(i), shape.ledges[i], shape);
  }
  BuildBase(levelRoot, shape);
  BuildRope(levelRoot, shape);
}

// Builds a plate with a barrel icon on the left and the number beside it, then hands the number's
// text to BarrelCounter.
void DefenceField::BuildBarrelCounter(engine::Transform& parent) {
  GameObject& plate = GameObject::Create("BarrelCounter", &parent);
  engine::RectTransform& rect = engine::RectTransform::Ensure(plate);
  rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.SetPivot({0.5f, 0.5f});
  // Anchored to the middle of the parent and 4 units below it, so it stays centred there whatever
  // the parent's size.
  rect.SetAnchoredPosition({0.0f, -4.0f});
  rect.SetSizeDelta({260.0f, 88.0f});
  auto& image = plate.AddComponent<engine::Image>();
  image.SetColor(Color{0.04f, 0.05f, 0.08f, 0.95f});
  image.SetShape(engine::ImageShape::RoundedRectangle);
  // Half of the plate's height of 88, which makes both ends full half circles.
  image.SetCornerRadius(44.0f);
  // The plate and its icon only show something, so none of these images takes presses.
  image.SetRaycastTarget(false);
  auto& counter = plate.AddComponent<BarrelCounter>();

  // A small barrel seen from above, in the colour of a tough one.
  GameObject& icon = GameObject::Create("BarrelIcon", &plate.transform());
  engine::RectTransform& iconRect = engine::RectTransform::Ensure(icon);
  iconRect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
  iconRect.SetPivot({0.5f, 0.5f});
  // Measured from the plate's left edge to the icon's centre. The icon is 64 wide, so it covers 14
  // to 78.
  iconRect.SetAnchoredPosition({46.0f, 0.0f});
  iconRect.SetSizeDelta({64.0f, 64.0f});
  auto& rim = icon.AddComponent<engine::Image>();
  rim.SetShape(engine::ImageShape::Circle);
  rim.SetColor(Color{0.22f, 0.13f, 0.07f, 1.0f});
  rim.SetRaycastTarget(false);
  GameObject& lid = GameObject::Create("Lid", &icon.transform());
  engine::RectTransform& lidRect = engine::RectTransform::Ensure(lid);
  lidRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  // With anchors stretched over the icon, the size is relative to it: 64 - 14 = 50. The darker
  // circle behind shows around it as the barrel's rim.
  lidRect.SetSizeDelta({-14.0f, -14.0f});
  auto& face = lid.AddComponent<engine::Image>();
  face.SetShape(engine::ImageShape::Circle);
  face.SetGradient(Color{0.85f, 0.35f, 0.20f, 1.0f}, Color{0.98f, 0.62f, 0.26f, 1.0f}, true);
  face.SetRaycastTarget(false);

  GameObject& number = GameObject::Create("BarrelCount", &plate.transform());
  engine::RectTransform& numberRect = engine::RectTransform::Ensure(number);
  numberRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  numberRect.SetAnchoredPosition({36.0f, 0.0f});
  // Also relative to its parent: 260 - 80 leaves 180 units of width, and the shift of 36 to the
  // right moves the centred number away from the icon.
  numberRect.SetSizeDelta({-80.0f, 0.0f});
  auto& text = number.AddComponent<engine::Text>();
  text.SetFontSize(52.0f);
  text.SetBold(true);
  text.SetColor(Color::kWhite);
  text.SetAlignment(engine::TextAlign::Center, engine::TextVerticalAlign::Middle);
  counter.barrelCount = &text;
}
