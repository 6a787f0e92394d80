#pragma once

#include <cstdint>
#include <string>

// Pool ids of the scene's object pools. A pool's key (its dictionary key, its holder object's
// name and the prefix of every spawned copy's name) is the member's name, from PoolTypeName.
enum class PoolType : std::int32_t {
  Default = 0,
  StandardBullet = 101,
  PierceBullet = 102,
  RicochetBullet = 103,
  CompanionBullet = 104,
  Enemy1 = 201,
  CanonPart = 301,
  ExperienceToken = 400,
  CoinToken = 401,
  GhostText = 500,
};

// The member's name; a value outside the enumeration gives its number in decimal, so it never
// matches a pool key.
inline std::string PoolTypeName(PoolType type) {
  switch (type) {
    case PoolType::Default:
      return "Default";
    case PoolType::StandardBullet:
      return "StandardBullet";
    case PoolType::PierceBullet:
      return "PierceBullet";
    case PoolType::RicochetBullet:
      return "RicochetBullet";
    case PoolType::CompanionBullet:
      return "CompanionBullet";
    case PoolType::Enemy1:
      return "Enemy1";
    case PoolType::CanonPart:
      return "CanonPart";
    case PoolType::ExperienceToken:
      return "ExperienceToken";
    case PoolType::CoinToken:
      return "CoinToken";
    case PoolType::GhostText:
      return "GhostText";
  }
  return std::to_string(static_cast<std::int32_t>(type));
}
