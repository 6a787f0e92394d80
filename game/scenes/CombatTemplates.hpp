#pragma once

#include <string_view>
#include <vector>

#include "core/pools/Pool.hpp"

namespace engine {
class PrefabRegistry;
}  // namespace engine

// The authored pieces of the player's cannon, as templates:
//
// "Canon": the cannon's tree. The root (kinematic 2D body, moved by its Transform) carries the
// controller, movement, fire and parts controllers and an animator whose "Fire" trigger kicks the
// barrel back; children: the body, the barrel with the muzzle "FirePoint" at its tip, two spoked
// wheels, the token trigger "Trigger" (CanonTrigger on a trigger box covering the cannon down to
// the floor), the parts stack origin "Parts" and two fire-rate flames behind the wheels. The
// cannon stands with its root at kCanonHeight; its drag is clamped to kXBorder.
//
// "Companion": the support cannon (Companion with the settings "Combat/CompanionSettings", a
// "Fire" animator, the turning "Wheel", the barrel's "FirePoint"), authored inactive.
// "CompanionBullet": its pooled bullet, in the companion's teal.
//
// "StandardBullet", "PierceBullet", "RicochetBullet": pooled bullets, each a dynamic body without
// gravity with a trigger circle, a trail and a "Visual" child in its own colours and shape. The
// trigger is larger than the drawn bullet: at 60 units per second a physics step of 0.02 s moves
// a bullet 1.2 units, and the circle must overlap a barrel for at least one step.
//
// "CanonPart": the pooled plate stacked on the cannon per new primary perk.
//
// Layers: bullets on kBulletLayer, the cannon on kCanonLayer (the scene keeps them from touching
// each other and the tokens).
class CombatTemplates {
 public:
  CombatTemplates() = delete;

  static constexpr std::string_view kCanon = "Canon";
  static constexpr std::string_view kStandardBullet = "StandardBullet";
  static constexpr std::string_view kPierceBullet = "PierceBullet";
  static constexpr std::string_view kRicochetBullet = "RicochetBullet";
  static constexpr std::string_view kCanonPart = "CanonPart";
  static constexpr std::string_view kCompanion = "Companion";
  static constexpr std::string_view kCompanionBullet = "CompanionBullet";
  static constexpr std::string_view kCompanionSettings = "Combat/CompanionSettings";
  // The companion rolls along the tops of the rampart's battlements, at 70 % of the cannon's size:
  // its wheel clears the base's health bar and the top of the bar's shield badge (-7.18), so it
  // never hides either, and its patrol stays between the corner towers (inner faces at +-5.2).
  // It is drawn over the cannon (whose top layer is 23), which would otherwise hide it behind the
  // stacked parts as they cross, and under the damage numbers (30): its layers from
  // kCompanionOrder up.
  static constexpr float kCompanionHeight = -6.62f;
  static constexpr float kCompanionScale = 0.7f;
  static constexpr float kCompanionPatrol = 4.6f;
  static constexpr int kCompanionOrder = 24;
  static constexpr int kCompanionPoolSize = 12;

  static constexpr int kBulletLayer = 8;
  static constexpr int kCanonLayer = 10;

  static constexpr float kCanonHeight = -8.85f;
  static constexpr float kXBorder = 4.7f;
  static constexpr float kBulletTriggerRadius = 0.3f;
  // Bullets heading up park above this (BulletBase::parkHeight): clear of the side walls, whose
  // tops (13) are the highest thing in the field, by more than a bullet's trigger.
  static constexpr float kBulletParkHeight = 14.0f;

  static constexpr int kStandardPoolSize = 40;
  static constexpr int kPiercePoolSize = 24;
  static constexpr int kRicochetPoolSize = 24;
  static constexpr int kCanonPartPoolSize = 8;

  static void Register(engine::PrefabRegistry& prefabs);
  // The three bullet pools and the part pool over the registered templates.
  static std::vector<Pool> Pools(const engine::PrefabRegistry& prefabs);
};
