#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Particle effect ids. The effect template of a type is the one whose name equals
// ParticleTypeName(type).
enum class ParticleType : std::int32_t {
  Default = 0,
  ChibiPopParticle = 1,
  BulletExplosionBlue = 2,
  MagicBuffBlue = 3,
  MagicPillarBlastBlue = 4,
};

// The member's name, or an empty view for a value outside the enumeration.
inline std::string_view ParticleTypeMemberName(ParticleType type) {
  switch (type) {
    case ParticleType::Default:
      return "Default";
    case ParticleType::ChibiPopParticle:
      return "ChibiPopParticle";
    case ParticleType::BulletExplosionBlue:
      return "BulletExplosionBlue";
    case ParticleType::MagicBuffBlue:
      return "MagicBuffBlue";
    case ParticleType::MagicPillarBlastBlue:
      return "MagicPillarBlastBlue";
  }
  return {};
}

// The member's name; a value outside the enumeration gives its number in decimal.
inline std::string ParticleTypeName(ParticleType type) {
  const std::string_view member = ParticleTypeMemberName(type);
  return member.empty() ? std::to_string(static_cast<std::int32_t>(type)) : std::string(member);
}
