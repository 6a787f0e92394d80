#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/render/Color.hpp"
#include "engine/render/LocalMesh.hpp"
#include "engine/render/Renderer.hpp"

// The ground of a level, drawn in one piece behind everything else: a vertical gradient from the
// far end of the field (top, darker) to the near end (bottom, lighter), lanes down the field with
// dashed dividers, a light repeating pattern, and darker bands along both walls, so the flat
// field reads with some depth. Centred on its object; world units.
class FieldBackdrop final : public engine::Renderer {
 public:
  enum class Pattern : std::uint8_t { Dots, Diamonds, Ripples, Plates, Sparkles };

  struct Look {
    engine::Color far{0.10f, 0.22f, 0.14f, 1.0f};
    engine::Color near{0.25f, 0.48f, 0.30f, 1.0f};
    // Alternate lanes are tinted with this (its alpha says how much).
    engine::Color lane{1.0f, 1.0f, 1.0f, 0.04f};
    engine::Color divider{1.0f, 1.0f, 1.0f, 0.10f};
    engine::Color pattern{1.0f, 1.0f, 1.0f, 0.06f};
    Pattern patternKind = Pattern::Dots;
    int lanes = 5;
    bool operator==(const Look&) const = default;
  };

  Look look;
  // Extents of the whole backdrop, and the half width of the field in it (lanes stay inside).
  glm::vec2 size{16.0f, 32.0f};
  float fieldHalfWidth = 5.4f;

  void Draw(engine::DrawList& list, const engine::RenderView& view) override;

 private:
  // Everything the drawing depends on: it is tessellated again only when one of these changes.
  struct MeshKey {
    Look look;
    glm::vec2 size{0.0f};
    float fieldHalfWidth = 0.0f;
    engine::Color base;
    engine::Color emission;
    bool operator==(const MeshKey&) const = default;
  };
  void Tessellate(engine::DrawList& list) const;

  engine::KeyedMesh<MeshKey> mesh_;
};
