/*
 * Stores named colours and floats for shading, and keeps a process-wide library of materials
 * shared by name. Properties sit in small lists that are searched linearly, and setting one
 * replaces its value or appends a new entry. Library hands the same object to every caller using a
 * name, so a change made through one is seen by the others; Clone gives a separate copy.
 */
#include "engine/render/Material.hpp"

#include <map>

namespace engine {
namespace {

// The transparent comparator std::less<> lets find take a string_view without building a string.
std::map<std::string, std::shared_ptr<Material>, std::less<>>& LibraryMap() {
  static std::map<std::string, std::shared_ptr<Material>, std::less<>> library;
  return library;
}

}  // namespace

Material::Material(std::string name, const Color& baseColor) : name_(std::move(name)) {
  SetBaseColor(baseColor);
}

std::shared_ptr<Material> Material::Create(std::string name, const Color& baseColor) {
  return std::make_shared<Material>(std::move(name), baseColor);
}

// Creates and registers the material when the name is new; Find returns null in that case.
std::shared_ptr<Material> Material::Library(std::string_view name) {
  auto& library = LibraryMap();
  if (auto it = library.find(name); it != library.end()) return it->second;
  auto material = Create(std::string(name));
  library.emplace(std::string(name), material);
  return material;
}

std::shared_ptr<Material> Material::Find(std::string_view name) {
  const auto& library = LibraryMap();
  const auto it = library.find(name);
  return it == library.end() ? nullptr : it->second;
}

// Materials still held elsewhere stay alive through their shared_ptr, but a later Library call
// with the same name makes a new object.
void Material::ClearLibrary() {
  LibraryMap().clear();
}

std::shared_ptr<Material> Material::Clone() const {
  auto copy = std::make_shared<Material>(*this);
  copy->name_ = name_ + " (Instance)";
  return copy;
}

Color Material::GetColor(std::string_view property) const {
  for (const auto& [name, color] : colors_) {
    if (name == property) return color;
  }
  // Defaults that change nothing: black emission adds no light, and white leaves a multiplied
  // colour as it was.
  return property == kEmissionColor ? Color::kBlack : Color::kWhite;
}

void Material::SetColor(std::string_view property, const Color& color) {
  for (auto& [name, value] : colors_) {
    if (name == property) {
      value = color;
      return;
    }
  }
  colors_.emplace_back(std::string(property), color);
}

bool Material::HasColor(std::string_view property) const {
  for (const auto& entry : colors_) {
    if (entry.first == property) return true;
  }
  return false;
}

float Material::GetFloat(std::string_view property, float fallback) const {
  for (const auto& [name, value] : floats_) {
    if (name == property) return value;
  }
  return fallback;
}

void Material::SetFloat(std::string_view property, float value) {
  for (auto& entry : floats_) {
    if (entry.first == property) {
      entry.second = value;
      return;
    }
  }
  floats_.emplace_back(std::string(property), value);
}

}  // namespace engine
