#include "scenes/LevelTemplates.hpp"

#include <array>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "core/flow/LevelController.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/render/Color.hpp"
#include "scenes/DefenceField.hpp"
#include "scenes/FieldBackdrop.hpp"
#include "scenes/FieldShape.hpp"

namespace {

using engine::Color;
using Pattern = FieldBackdrop::Pattern;

constexpr Color Hex(unsigned rgb, float alpha = 1.0f) {
  return Color{static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
               static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
               static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

// The bones of a rope of this span, about 0.3 apart.
int BonesFor(glm::vec2 a, glm::vec2 b) {
  return static_cast<int>(std::lround(glm::length(b - a) / 0.3f)) + 1;
}

// A shelf sticking out of a side wall at `y`, sloping down into the field, `reach` long.
std::vector<glm::vec2> Ledge(float side, float y, float reach) {
  const float wall = side * DefenceField::kFieldHalfWidth;
  const float tip = wall - side * reach;
  return {{wall, y + 0.5f}, {tip, y - 0.25f}, {tip, y - 0.55f}, {wall, y - 0.2f}};
}

struct LevelDesign {
  FieldBackdrop::Look backdrop;
  FieldShape field;
};

BrickWall::Look Stone(Color mortar, Color brick, Color dark, Color light, glm::vec2 size) {
  BrickWall::Look look;
  look.mortar = mortar;
  look.brick = brick;
  look.brickDark = dark;
  look.brickLight = light;
  look.brickSize = size;
  return look;
}

// 1 Meadow: a hemp rope slung from the left wall to a post right of the middle; three lanes of
// barrels; grey field stone.
LevelDesign Meadow() {
  LevelDesign d;
  d.backdrop = {Hex(0x16301F),
                Hex(0x3E7A45),
                Hex(0xFFFFFF, 0.035f),
                Hex(0xE8FFD0, 0.10f),
                Hex(0xD8FFB0, 0.07f),
                Pattern::Dots,
                5};
  d.field.wallStone =
      Stone(Hex(0x23262B), Hex(0x7B7F86), Hex(0x676B72), Hex(0x8E939A), {0.8f, 0.4f});
  d.field.baseStone =
      Stone(Hex(0x23262B), Hex(0x8A8174), Hex(0x74695C), Hex(0x9C9385), {0.9f, 0.38f});
  return d;
}

// 2 Dunes: the rope on the right this time, from a post left of the middle up to the right wall;
// a sandstone shelf on the left wall tips barrels back towards the middle.
LevelDesign Dunes() {
  LevelDesign d;
  d.backdrop = {Hex(0x4A2C16),
                Hex(0xC8914A),
                Hex(0xFFF0D0, 0.05f),
                Hex(0xFFF4DC, 0.12f),
                Hex(0x5A3414, 0.10f),
                Pattern::Ripples,
                4};
  d.field.ropeLeft = {-1.0f, 0.2f};
  d.field.ropeRight = {5.3f, 1.9f};
  d.field.ropeBones = BonesFor(d.field.ropeLeft, d.field.ropeRight);
  d.field.spawnXs = {-3.2f, -0.8f, 1.6f, 3.8f};
  d.field.randomOffset = 1.4f;
  d.field.ledges = {Ledge(-1.0f, -3.0f, 1.7f)};
  d.field.wallStone =
      Stone(Hex(0x5A3B1C), Hex(0xD6A865), Hex(0xC0904F), Hex(0xE6BE80), {1.0f, 0.45f});
  d.field.baseStone =
      Stone(Hex(0x5A3B1C), Hex(0xC99A58), Hex(0xB08246), Hex(0xDDB274), {1.1f, 0.42f});
  d.field.ropeCord = Hex(0x6B4A2A);
  d.field.ropeCore = Hex(0x2E1E10);
  return d;
}

// 3 Harbour: a long mooring line across the middle between two posts, open at both sides; barrels
// come from five points spread over the whole width; blue slate.
LevelDesign Harbour() {
  LevelDesign d;
  d.backdrop = {Hex(0x0A1E36),
                Hex(0x2A6A8C),
                Hex(0xC8ECFF, 0.05f),
                Hex(0xD0F0FF, 0.12f),
                Hex(0xCFF4FF, 0.09f),
                Pattern::Ripples,
                6};
  d.field.ropeLeft = {-3.7f, 2.3f};
  d.field.ropeRight = {3.7f, 2.3f};
  d.field.ropeBones = BonesFor(d.field.ropeLeft, d.field.ropeRight);
  d.field.spawnXs = {-4.3f, -2.15f, 0.0f, 2.15f, 4.3f};
  d.field.randomOffset = 0.8f;
  d.field.wallStone =
      Stone(Hex(0x111A24), Hex(0x4A6378), Hex(0x3C5366), Hex(0x5A768C), {0.7f, 0.35f});
  d.field.baseStone =
      Stone(Hex(0x111A24), Hex(0x56697A), Hex(0x465868), Hex(0x687C8E), {0.8f, 0.36f});
  d.field.ropeCord = Hex(0xEDEFF2);
  d.field.ropeCore = Hex(0x3A4654);
  d.field.post = Hex(0x6E5238);
  d.field.postDark = Hex(0x3E2C1C);
  return d;
}

// 4 Forge: a short chain high on the left, two iron-black shelves that funnel everything into
// the middle, and barrels from two close chutes; basalt with glowing joints.
LevelDesign Forge() {
  LevelDesign d;
  d.backdrop = {Hex(0x1C0A08),
                Hex(0x5E2216),
                Hex(0xFF9A50, 0.04f),
                Hex(0xFFB070, 0.10f),
                Hex(0xFF8A40, 0.07f),
                Pattern::Plates,
                3};
  d.field.ropeLeft = {-5.3f, 4.4f};
  d.field.ropeRight = {0.8f, 3.2f};
  d.field.ropeBones = BonesFor(d.field.ropeLeft, d.field.ropeRight);
  d.field.spawnXs = {-1.3f, 1.3f};
  d.field.randomOffset = 1.6f;
  d.field.ledges = {Ledge(-1.0f, -1.8f, 2.0f), Ledge(1.0f, -1.8f, 2.0f)};
  d.field.wallStone =
      Stone(Hex(0xE0641C), Hex(0x2C2624), Hex(0x211C1B), Hex(0x3A3330), {0.75f, 0.42f});
  d.field.baseStone =
      Stone(Hex(0xC4561A), Hex(0x35302D), Hex(0x292422), Hex(0x453E3A), {0.9f, 0.4f});
  d.field.ropeCord = Hex(0x9AA0A8);
  d.field.ropeCore = Hex(0x2A2C30);
  d.field.post = Hex(0x4A4A50);
  d.field.postDark = Hex(0x222226);
  return d;
}

// 5 Crystal night: a long low rope on the right, shelves that zig-zag down both walls, four
// spawn points; violet crystal under a starry sky.
LevelDesign CrystalNight() {
  LevelDesign d;
  d.backdrop = {Hex(0x0B0920),
                Hex(0x3A2A6A),
                Hex(0xD8C8FF, 0.04f),
                Hex(0xE0D4FF, 0.10f),
                Hex(0xFFFFFF, 0.22f),
                Pattern::Sparkles,
                5};
  d.field.ropeLeft = {0.2f, -1.0f};
  d.field.ropeRight = {5.3f, 0.1f};
  d.field.ropeBones = BonesFor(d.field.ropeLeft, d.field.ropeRight);
  d.field.spawnXs = {-3.9f, -1.4f, 1.1f, 3.6f};
  d.field.randomOffset = 1.0f;
  d.field.ledges = {Ledge(-1.0f, 3.4f, 1.6f), Ledge(1.0f, 4.8f, 1.6f), Ledge(-1.0f, -3.6f, 1.4f)};
  d.field.wallStone =
      Stone(Hex(0x120C24), Hex(0x5B4394), Hex(0x4A357E), Hex(0x7058AE), {0.6f, 0.6f});
  d.field.baseStone =
      Stone(Hex(0x120C24), Hex(0x4E3C80), Hex(0x3F306C), Hex(0x624E98), {0.8f, 0.4f});
  d.field.ropeCord = Hex(0xB9F2FF);
  d.field.ropeCore = Hex(0x2C3C6A);
  d.field.post = Hex(0x5A4A8A);
  d.field.postDark = Hex(0x2A2050);
  return d;
}

LevelDesign Design(int number) {
  switch (number) {
    case 2:
      return Dunes();
    case 3:
      return Harbour();
    case 4:
      return Forge();
    case 5:
      return CrystalNight();
    default:
      return Meadow();
  }
}

engine::GameObject& BuildLevel(int number, engine::Transform* parent) {
  engine::GameObject& root = engine::GameObject::Create(LevelTemplates::Name(number), parent);
  root.AddComponent<LevelController>();
  const LevelDesign design = Design(number);

  // Behind everything, and big enough for the widest and the tallest view.
  engine::GameObject& field = engine::GameObject::Create("Field", &root.transform());
  field.transform().SetLocalPosition({0.0f, 3.0f, 1.0f});
  auto& ground = field.AddComponent<FieldBackdrop>();
  ground.look = design.backdrop;
  ground.size = {17.0f, 30.0f};
  ground.fieldHalfWidth = DefenceField::kFieldHalfWidth;
  ground.SetStatic(true);

  DefenceField::Build(root.transform(), design.field);
  return root;
}

}  // namespace

std::string LevelTemplates::Name(int number) {
  return "Level_" + std::to_string(number);
}

void LevelTemplates::Register(engine::PrefabRegistry& prefabs) {
  for (int number = 1; number <= kCount; ++number) {
    prefabs.Register(Name(number), [number](engine::Transform* parent) -> engine::GameObject& {
      return BuildLevel(number, parent);
    });
  }
}
