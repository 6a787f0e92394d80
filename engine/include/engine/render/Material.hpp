#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/Color.hpp"

namespace engine {

class Texture;

// Shared surface settings of renderers: colour properties (notably kBaseColor and
// kEmissionColor), float properties, and an optional texture. Renderers hold materials through
// shared_ptr; changing a shared material changes every renderer that uses it (use a
// MaterialPropertyBlock or Renderer::InstanceMaterial for one renderer).
//
// How renderers use it: a vertex colour is the renderer's own colour times the base colour,
// plus the emission colour (rgb, alpha kept). A white emission therefore turns a shape white
// whatever its base colour (the hit flash).
//
// The library maps names to shared materials for authored data ("Flash", "Enemy"): Library()
// returns the one material of a name, creating it white on first use. Main thread only.
class Material {
 public:
  static constexpr std::string_view kBaseColor = "_BaseColor";
  static constexpr std::string_view kEmissionColor = "_EmissionColor";

  explicit Material(std::string name, const Color& baseColor = Color::kWhite);

  static std::shared_ptr<Material> Create(std::string name, const Color& baseColor = Color::kWhite);
  // The library's material of that name, created (white) when absent.
  static std::shared_ptr<Material> Library(std::string_view name);
  // The library's material of that name, or nullptr.
  static std::shared_ptr<Material> Find(std::string_view name);
  // Forgets every library entry (tests, scene tear-down); renderers keep what they hold.
  static void ClearLibrary();

  // A copy with its own properties, named "<name> (Instance)".
  std::shared_ptr<Material> Clone() const;

  const std::string& Name() const { return name_; }

  // kBaseColor defaults to white and kEmissionColor to black when never set.
  Color GetColor(std::string_view property) const;
  void SetColor(std::string_view property, const Color& color);
  bool HasColor(std::string_view property) const;
  float GetFloat(std::string_view property, float fallback = 0.0f) const;
  void SetFloat(std::string_view property, float value);

  Color BaseColor() const { return GetColor(kBaseColor); }
  void SetBaseColor(const Color& color) { SetColor(kBaseColor, color); }
  Color EmissionColor() const { return GetColor(kEmissionColor); }
  void SetEmissionColor(const Color& color) { SetColor(kEmissionColor, color); }

  const std::shared_ptr<Texture>& MainTexture() const { return texture_; }
  void SetMainTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }

 private:
  std::string name_;
  std::vector<std::pair<std::string, Color>> colors_;
  std::vector<std::pair<std::string, float>> floats_;
  std::shared_ptr<Texture> texture_;
};

}  // namespace engine
