#pragma once

#include <memory>

#include "enemies/IEnemyInit.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"
#include "engine/render/MaterialPropertyBlock.hpp"

namespace engine {
class Material;
class ShapeRenderer;
}  // namespace engine

class ColorManager;
class MaterialManager;

// Colours an enemy's body by its health and flashes it on every hit.
//
// The colour goes through a per-renderer property block ("_BaseColor"), so every enemy shares one
// material; the flash swaps the renderer to the shared flash material for 0.07 s of game time
// (held while the game is paused), then restores the material captured at spawn and recolours by
// the health at the hit. Hits closer together than the flash restart it, so the colour is only
// refreshed when a flash ends: one routine runs per flash and a hit during it moves its end
// (a barrel under fire is hit many times a frame). The renderer and both managers are found
// once, at spawn.
class EnemyMeshController : public engine::Component, public IEnemyInit {
 public:
  static constexpr float kFlashSeconds = 0.07f;

  // The first shape renderer of this object or its descendants.
  engine::Handle<engine::ShapeRenderer> meshRenderer;
  // Registry assets of the scene load (they outlive it); nullptr when not authored.
  MaterialManager* materialManager = nullptr;
  ColorManager* colorManager = nullptr;
  std::shared_ptr<engine::Material> defaultMaterial;
  engine::RoutineId flashCr;
  float maxHealth = 0.0f;

  void OnEnemyInit(EnemyBase& enemy, float maxLevel) override;
  void SetColor(float health);
  void Flash(float currentHealth);

 private:
  engine::Routine FlashRoutine();
  // Puts the flash material on; false when the renderer is gone.
  bool ShowFlash();

  float flashHealth_ = 0.0f;  // the health of the last hit, shown when the flash ends
  double flashUntil_ = 0.0;   // game time at which the flash ends

  // Reused for every recolour: the block keeps its one entry, so a hit allocates nothing here.
  engine::MaterialPropertyBlock block_;
};
