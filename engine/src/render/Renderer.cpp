/*
 * Base for everything drawable: it registers each instance in a global list that RenderSystem
 * walks, and resolves the colours and the 2D transform that drawing uses. A colour is looked up in
 * the property block first, then in the material, then falls back to a default.
 */
#include "engine/render/Renderer.hpp"

#include <cassert>

#include <glm/common.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/Transform.hpp"
#include "engine/render/Material.hpp"

namespace engine {
namespace {

std::vector<Renderer*>& Registry() {
  static std::vector<Renderer*> renderers;
  return renderers;
}

}  // namespace

Renderer::Renderer() {
  registryIndex_ = Registry().size();
  Registry().push_back(this);
}

// Removes itself in constant time by moving the last entry into its slot. Destroying A in [A, B,
// C] leaves [C, B] with C's index set to 0. It also works when this is the last entry, which is
// then simply popped.
Renderer::~Renderer() {
  auto& registry = Registry();
  assert(registryIndex_ < registry.size() && registry[registryIndex_] == this);
  Renderer* last = registry.back();
  registry[registryIndex_] = last;
  last->registryIndex_ = registryIndex_;
  registry.pop_back();
}

const std::vector<Renderer*>& Renderer::All() {
  return Registry();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  material_ = std::move(material);
  materialIsInstance_ = false;
}

// The first call replaces the material with a private clone, so changes do not reach other
// renderers sharing it. Later calls return that same clone until SetSharedMaterial resets the
// flag.
std::shared_ptr<Material> Renderer::InstanceMaterial() {
  if (!materialIsInstance_) {
    material_ = material_ ? material_->Clone() : Material::Create("Default (Instance)");
    materialIsInstance_ = true;
  }
  return material_;
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
  block_ = block;
}

Color Renderer::BaseColor() const {
  if (auto color = block_.GetColor(Material::kBaseColor)) return *color;
  return material_ ? material_->BaseColor() : Color::kWhite;
}

Color Renderer::EmissionColor() const {
  if (auto color = block_.GetColor(Material::kEmissionColor)) return *color;
  return material_ ? material_->EmissionColor() : Color::kBlack;
}

Color Renderer::Shade(const Color& own) const {
  const Color emission = EmissionColor();
  // Emission is added after the multiplication and with zero alpha, so it brightens the colour
  // without making it more opaque.
  return own * BaseColor() + Color{emission.r, emission.g, emission.b, 0.0f};
}

Fill Renderer::Shade(const Fill& own) const {
  Fill fill = own;
  fill.from = Shade(own.from);
  fill.to = Shade(own.to);
  return fill;
}

// False means the bounds are unknown, and RenderSystem then never culls the renderer. Override it
// to allow culling.
bool Renderer::WorldBounds(glm::vec2&, glm::vec2&) const {
  return false;
}

// Takes all four corners because rotation can turn any of them into the extreme one.
void Renderer::LocalBoxToWorld(glm::vec2 lo, glm::vec2 hi, glm::vec2& min, glm::vec2& max) const {
  const glm::mat3 m = LocalToWorld2D();
  const glm::vec2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  for (int i = 0; i < 4; ++i) {
    const glm::vec3 p = m * glm::vec3(corners[i], 1.0f);
    const glm::vec2 q{p.x, p.y};
    min = i == 0 ? q : glm::min(min, q);
    max = i == 0 ? q : glm::max(max, q);
  }
}

glm::mat3 Renderer::LocalToWorld2D() const {
  const glm::mat4& m = transform().LocalToWorld();
  // Keeps the x and y parts of the first two axes and the translation in column 3. Depth is
  // dropped here; RenderSystem reads it from the position for sorting.
  return glm::mat3(glm::vec3(m[0].x, m[0].y, 0.0f), glm::vec3(m[1].x, m[1].y, 0.0f),
                   glm::vec3(m[3].x, m[3].y, 1.0f));
}

}  // namespace engine
