/*
 * Holds optional colour and float values by property name, with the same linear search for both
 * types. A property that was not set comes back as nullopt, which lets a caller such as
 * Renderer::BaseColor tell "no override" from an override that happens to be white or zero, and
 * fall back to the material.
 */
#include "engine/render/MaterialPropertyBlock.hpp"

#include <algorithm>

namespace engine {
namespace {

// Replaces the value in place if the name exists, so a name appears at most once in a list.
template <typename T>
void Set(std::vector<std::pair<std::string, T>>& list, std::string_view name, const T& value) {
  for (auto& entry : list) {
    if (entry.first == name) {
      entry.second = value;
      return;
    }
  }
  list.emplace_back(std::string(name), value);
}

template <typename T>
std::optional<T> Get(const std::vector<std::pair<std::string, T>>& list, std::string_view name) {
  for (const auto& entry : list) {
    if (entry.first == name) return entry.second;
  }
  return std::nullopt;
}

}  // namespace

void MaterialPropertyBlock::SetColor(std::string_view property, const Color& color) {
  Set(colors_, property, color);
}

std::optional<Color> MaterialPropertyBlock::GetColor(std::string_view property) const {
  return Get(colors_, property);
}

void MaterialPropertyBlock::SetFloat(std::string_view property, float value) {
  Set(floats_, property, value);
}

std::optional<float> MaterialPropertyBlock::GetFloat(std::string_view property) const {
  return Get(floats_, property);
}

void MaterialPropertyBlock::Clear() {
  colors_.clear();
  floats_.clear();
}

}  // namespace engine
