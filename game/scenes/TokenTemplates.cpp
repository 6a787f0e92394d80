#include "scenes/TokenTemplates.hpp"

#include <string>

#include "engine/CircleCollider2D.hpp"
#include "engine/Color.hpp"
#include "engine/GameObject.hpp"
#include "engine/Prefab.hpp"
#include "engine/Rigidbody2D.hpp"
#include "engine/ShapeRenderer.hpp"
#include "progression/CoinToken.hpp"
#include "progression/ColliderSizeSetter.hpp"
#include "progression/ExperienceToken.hpp"

namespace {

struct TokenLook {
  engine::ShapeRenderer::Kind kind;
  float size;
  engine::Color fill;
  engine::Color outline;
};

// The body, colliders and look shared by both tokens; the token component comes first so the
// pool finds it as the copy's IPooledObject.
template <typename Token>
engine::GameObject& BuildToken(std::string_view name, const TokenLook& look,
                               engine::Transform* parent) {
  engine::GameObject& root = engine::GameObject::Create(std::string(name), parent);
  root.SetLayer(TokenTemplates::kTokenLayer);
  root.AddComponent<Token>();
  auto& body = root.AddComponent<engine::Rigidbody2D>();
  body.SetMass(0.2f);
  body.SetLinearDrag(0.6f);
  body.SetFixedRotation(true);
  root.AddComponent<engine::CircleCollider2D>(look.size * 0.5f);
  root.AddComponent<ColliderSizeSetter>();

  auto& shape = root.AddComponent<engine::ShapeRenderer>();
  shape.SetKind(look.kind);
  shape.SetSize({look.size, look.size});
  if (look.kind == engine::ShapeRenderer::Kind::Polygon) {
    const float h = look.size * 0.5f;
    shape.SetPoints({{0.0f, h}, {h * 0.75f, 0.0f}, {0.0f, -h}, {-h * 0.75f, 0.0f}});
  }
  shape.SetColor(look.fill);
  shape.SetOutline(look.size * 0.1f, look.outline);

  engine::GameObject& pickup = engine::GameObject::Create("Pickup", &root.transform());
  pickup.SetLayer(TokenTemplates::kTokenLayer);
  pickup.AddComponent<engine::CircleCollider2D>(look.size * 0.9f).SetTrigger(true);
  return root;
}

}  // namespace

void TokenTemplates::Register(engine::PrefabRegistry& prefabs) {
  prefabs.Register(
      std::string(kExperienceToken), [](engine::Transform* parent) -> engine::GameObject& {
        return BuildToken<ExperienceToken>(
            kExperienceToken,
            {engine::ShapeRenderer::Kind::Polygon, 0.42f, engine::Color{0.35f, 0.90f, 0.45f, 1.0f},
             engine::Color{0.10f, 0.45f, 0.20f, 1.0f}},
            parent);
      });
  prefabs.Register(std::string(kCoinToken), [](engine::Transform* parent) -> engine::GameObject& {
    return BuildToken<CoinToken>(
        kCoinToken,
        {engine::ShapeRenderer::Kind::Circle, 0.5f, engine::Color{1.0f, 0.80f, 0.20f, 1.0f},
         engine::Color{0.75f, 0.52f, 0.05f, 1.0f}},
        parent);
  });
}

std::vector<Pool> TokenTemplates::Pools(const engine::PrefabRegistry& prefabs) {
  return {
      Pool{PoolType::ExperienceToken, prefabs.Get(kExperienceToken), kExperiencePoolSize},
      Pool{PoolType::CoinToken, prefabs.Get(kCoinToken), kCoinPoolSize},
  };
}
