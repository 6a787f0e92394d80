/*
 * Builds the gem and the coin by one shared recipe and describes the object pools that hold them.
 * Register files a builder function under each token's name, and Pools looks the same names up
 * again, so Register must run first on the same registry. The two tokens differ only in their
 * component type and their TokenLook; body, colliders and layers are common.
 */
#include "scenes/TokenTemplates.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/Fill.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "progression/tokens/CoinToken.hpp"
#include "progression/tokens/ColliderSizeSetter.hpp"
#include "progression/tokens/ExperienceToken.hpp"

namespace {

// `size` is the full height of the gem or the diameter of the coin, and the colliders scale with
// it. The body shades from `fill` at the bottom to `light` at the top.
struct TokenLook {
  engine::ShapeRenderer::Kind kind;
  float size;
  engine::Color fill;
  engine::Color light;
  engine::Color outline;
};

// The glint is drawn one order higher, so it stays on top of its token.
constexpr int kTokenOrder = 8;

// The body, colliders and look shared by both tokens; the token component comes first so the
// pool finds it as the copy's IPooledObject. Heavy enough that the sideways hop of a drop
// carries a token a couple of units, and bouncy enough that it hops when it lands.
template <typename Token>
engine::GameObject& BuildToken(std::string_view name, const TokenLook& look,
                               engine::Transform* parent) {
  engine::GameObject& root = engine::GameObject::Create(std::string(name), parent);
  root.SetLayer(TokenTemplates::kTokenLayer);
  root.AddComponent<Token>();
  auto& body = root.AddComponent<engine::Rigidbody2D>();
  body.SetMass(TokenTemplates::kTokenMass);
  body.SetLinearDrag(0.6f);
  body.SetFixedRotation(true);
  auto& solid = root.AddComponent<engine::CircleCollider2D>(look.size * 0.5f);
  solid.SetBounciness(0.45f);
  solid.SetFriction(0.9f);
  root.AddComponent<ColliderSizeSetter>();

  auto& shape = root.AddComponent<engine::ShapeRenderer>();
  shape.SetKind(look.kind);
  shape.SetSize({look.size, look.size});
  const float h = look.size * 0.5f;
  if (look.kind == engine::ShapeRenderer::Kind::Polygon) {
    // A diamond three quarters as wide as it is high: for the gem's size of 0.44, h is 0.22 and
    // the corners lie at 0.22 up and down and 0.165 to each side.
    shape.SetPoints({{0.0f, h}, {h * 0.75f, 0.0f}, {0.0f, -h}, {-h * 0.75f, 0.0f}});
  }
  shape.SetFill(engine::Fill::Linear(look.fill, look.light, {0.0f, -h}, {0.0f, h}));
  shape.SetOutline(look.size * 0.09f, look.outline);
  shape.SetSortingOrder(kTokenOrder);

  // A glint: a facet on the gem, a shine on the coin.
  engine::GameObject& glint = engine::GameObject::Create("Glint", &root.transform());
  auto& shine = glint.AddComponent<engine::ShapeRenderer>();
  shine.SetSortingOrder(kTokenOrder + 1);
  if (look.kind == engine::ShapeRenderer::Kind::Polygon) {
    shine.SetKind(engine::ShapeRenderer::Kind::Polygon);
    // A triangle in the upper right half of the diamond, kept inside its edges.
    shine.SetPoints({{0.0f, h * 0.8f}, {h * 0.45f, h * 0.05f}, {0.0f, h * 0.05f}});
    shine.SetColor(engine::Color{1.0f, 1.0f, 1.0f, 0.6f});
  } else {
    shine.SetKind(engine::ShapeRenderer::Kind::Circle);
    shine.SetSize({look.size * 0.56f, look.size * 0.56f});
    // The disc itself is transparent, so only its outline shows, as a ring inside the coin.
    shine.SetColor(engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
    shine.SetOutline(look.size * 0.07f, engine::Color{1.0f, 0.95f, 0.7f, 0.8f});
  }

  engine::GameObject& pickup = engine::GameObject::Create("Pickup", &root.transform());
  pickup.SetLayer(TokenTemplates::kPickupLayer);
  // The radius is 0.9 of the size against 0.5 for the solid circle, so the coin is picked up
  // within 0.45 but collides at 0.25.
  pickup.AddComponent<engine::CircleCollider2D>(look.size * 0.9f).SetTrigger(true);
  return root;
}

}  // namespace

void TokenTemplates::Register(engine::PrefabRegistry& prefabs) {
  // The builders capture nothing, so they stay valid after this call, and each run makes a new
  // token under the parent it is given.
  prefabs.Register(
      std::string(kExperienceToken), [](engine::Transform* parent) -> engine::GameObject& {
        return BuildToken<ExperienceToken>(
            kExperienceToken,
            {engine::ShapeRenderer::Kind::Polygon, 0.44f, engine::Color{0.16f, 0.72f, 0.36f, 1.0f},
             engine::Color{0.55f, 1.0f, 0.62f, 1.0f}, engine::Color{0.05f, 0.32f, 0.14f, 1.0f}},
            parent);
      });
  prefabs.Register(std::string(kCoinToken), [](engine::Transform* parent) -> engine::GameObject& {
    return BuildToken<CoinToken>(
        kCoinToken,
        {engine::ShapeRenderer::Kind::Circle, 0.5f, engine::Color{0.95f, 0.66f, 0.10f, 1.0f},
         engine::Color{1.0f, 0.90f, 0.40f, 1.0f}, engine::Color{0.62f, 0.40f, 0.03f, 1.0f}},
        parent);
  });
}

std::vector<Pool> TokenTemplates::Pools(const engine::PrefabRegistry& prefabs) {
  return {
      Pool{PoolType::ExperienceToken, prefabs.Get(kExperienceToken), kExperiencePoolSize},
      Pool{PoolType::CoinToken, prefabs.Get(kCoinToken), kCoinPoolSize},
  };
}
