#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/render/Renderer.hpp"

class PerkData;

// A decorative part stacked on the cannon for a newly taken primary perk (pool CanonPart). It
// stays on the cannon for the rest of the level.
class CanonPart final : public engine::Component {
 public:
  // The part's picture. Authored.
  engine::Handle<engine::Renderer> spriteRenderer;

  // Does nothing: every part looks the same whatever perk brought it.
  void Init(PerkData* /*perkData*/) {}
};
