#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace engine {

// A 128-bit identifier (random, version 4 layout). Equality is bytewise.
struct UniqueId {
  std::array<std::uint8_t, 16> bytes{};

  friend bool operator==(const UniqueId&, const UniqueId&) = default;
};

// The shared uniform generator every random draw of the game goes through, plus the source of
// unique identifiers.
//
// The generator is xoshiro128** with a fixed seeding procedure and float conversion done with
// IEEE single and double arithmetic only, so a seed gives the same sequence on every platform and
// library version. Until InitState is called the state comes from std::random_device.
//
// Unique ids come from an injectable source: non-deterministic by default, deterministic after
// UseSeededUniqueIds (runs started with a fixed seed) or a test's SetUniqueIdSource.
//
// Main thread only; no locking.
class Random {
 public:
  using UniqueIdSource = std::function<UniqueId()>;

  // Reseeds the generator: the same seed always produces the same sequence of draws.
  static void InitState(std::uint32_t seed);

  // Uniform in [min, max], both ends included. With min > max the bounds swap roles.
  static float Range(float min, float max);
  // Uniform in [min, max): min included, max excluded; returns min when max <= min.
  static int Range(int min, int max);
  // Uniform in [0, 1], both ends included.
  static float Value();

  static UniqueId NewUniqueId();
  // A 32-bit hash of an id: the XOR of its four little-endian 32-bit words.
  static std::int32_t UniqueIdHash(const UniqueId& id);

  // Replaces the id source; an empty function restores the default source.
  static void SetUniqueIdSource(UniqueIdSource source);
  // Installs a deterministic source: the same seed yields the same ids in the same order.
  static void UseSeededUniqueIds(std::uint64_t seed);

  // Restores the process-start state: default id source, generator seeded from the device.
  static void Reset();
};

}  // namespace engine
